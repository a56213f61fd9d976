#pragma once
// How much the timing of the tuck matters on a stage. The probe flies one tuck per pair of moments (press,
// release) on a grid over the plain jump's flight, and compares two players:
// - a random one, who presses and releases at two moments drawn at random from the flight (every pair of the
//   grid with the press before the release, equally likely; a release at the end of the flight holds the tuck
//   into the water);
// - an aiming one, who presses inside a 0.3 s window and releases inside another, both chosen where the grid
//   succeeds most (the best window the bot finds).
// The ratio random / aimed is the figure a stage's skill is judged by (lower: timing matters more).
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim/JumpSim.h"

namespace app::sim {

struct SkillGrid {
  double step = 0.1;    // s between grid moments
  double window = 0.3;  // s an aiming player's press and release each fall within
};

struct SkillResult {
  double flightTime = 0.0;    // s, of the plain (never tucked) jump: the grid spans it
  int pairs = 0;              // grid pairs flown
  double randomShare = 0.0;   // successes over all pairs
  double aimedShare = 0.0;    // successes inside the best window
  double windowPress = 0.0;   // s after the take-off where that window's press and release start
  double windowRelease = 0.0;
  // success[i][j]: press at moment i, release at moment j (j > i; the last moment holds to the entry).
  std::vector<double> moments;
  std::vector<std::vector<signed char>> success;
  std::vector<std::vector<float>> rotation;  // rotation at entry of the same pairs, degrees
  double GetRatio() const { return aimedShare > 0.0 ? randomShare / aimedShare : 1.0; }
  nlohmann::ordered_json ToJson(bool withGrid = false) const;
};

SkillResult ProbeSkill(JumpSim& sim, JumpOptions base, const SkillGrid& grid = {});

// The random/aimed ratio a stage may have at most, and the aimed share a map's first stage keeps at least
// (easy: an aimed tuck there nearly always succeeds).
inline constexpr double kSkillRatioLimit = 2.0 / 3.0;
inline constexpr double kFirstStageAimedShare = 0.9;

// The probe on the first `stages` stages of each map (simple stickman, Frontflip, level 0), and a summary.
nlohmann::ordered_json SkillSurvey(JumpSim& sim, const std::vector<int>& maps, int stages = 2, bool withGrid = false);

}  // namespace app::sim
