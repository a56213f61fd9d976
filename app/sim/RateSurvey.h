#pragma once
// The same jumps at several frame rates: how often the half flips counted and the verdict (success or failure)
// differ between every pair of rates. A jump is defined by moments of game time, so any difference is the
// frame rate leaking into the physics or the judgement. splorna-sim --rates prints it as JSON.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim/JumpSim.h"

namespace app::sim {

inline constexpr int kSurveyRates[] = {30, 60, 90, 144};

// One jump's outcome at each rate, in kSurveyRates order.
struct RateOutcome {
  int trick = 0;
  JumpInput input;
  std::vector<int> halfFlips;
  std::vector<int> codes;  // 99: not judged
};

struct RatePair {
  int first = 0, second = 0;  // frames per second
  int halfFlips = 0;          // jumps whose half flips differ
  int verdicts = 0;           // jumps judged a success at one rate and a failure (or not judged) at the other
  int codes = 0;              // jumps whose result code differs
};

struct RateSurveyResult {
  int jumps = 0;
  std::vector<RatePair> pairs;        // every pair of kSurveyRates
  std::vector<RateOutcome> outcomes;  // every jump, in the order flown
  nlohmann::ordered_json ToJson(bool withJumps = false) const;
};

// The tuck timings every trick is flown with by the survey: presses inside and between frames and steps.
std::vector<JumpInput::Tuck> RateSurveyTucks();

// Flies `base` (its stage, stickman, crouch and release) with every given (trick, tuck) at every rate.
RateSurveyResult SurveyRates(JumpSim& sim, JumpOptions base, const std::vector<std::pair<int, JumpInput>>& jumps);
// Every trick with every tuck of RateSurveyTucks.
RateSurveyResult SurveyRates(JumpSim& sim, const JumpOptions& base);

}  // namespace app::sim
