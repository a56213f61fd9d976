#pragma once
// Whether every trick a player can buy can also be landed where the runs get hard. At level 5 (the cone 25
// units closer, where it stays) on every stage of the chosen maps, with the simple stickman:
// - each trick's share of the bot's tuck timings that succeed;
// - its widest tuck window: for one length of tuck, the longest stretch of press moments (every 0.05 s) that
//   all succeed, so a player need not hit one exact frame;
// and, for every stickman, how far the tuck's timing lets it choose the rotation (the bot's rotation span at the
// entry: most minus least over its judged timings), the least over every stage. The simple stickman's span is
// taken over every trick that turns, the others' over the matrix tricks (Frontflip, Backflip, Gainer Backflip).
// splorna-sim --landable prints it; tests/app/LandabilityTest.cpp holds the targets on the hardest cases.
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim/JumpSim.h"

namespace app::sim {

inline constexpr int kLandableLevel = 5;
inline constexpr double kLeastLandableShare = 0.10;  // of the bot's timings
inline constexpr double kLeastTuckWindow = 0.1;      // s of press moments
inline constexpr float kLeastTuckSpan = 360.f;       // degrees: a whole turn more or less
inline constexpr double kWindowStep = 0.05;          // s between the press moments the window is measured on

// Tricks without rotation (Candle, Straight Dive, Bomb) choose no turns: they have no span target.
bool TurnsTheBody(int trick);

struct TrickLanding {
  int map = 0, stage = 0, trick = 0;
  int jumps = 0, successes = 0;
  double window = 0.0;  // s; 0 when only single press moments succeed (or none)
  float span = 0.f;     // degrees, the simple stickman's
  double GetShare() const { return jumps ? static_cast<double>(successes) / jumps : 0.0; }
};

struct StickmanSpan {
  int map = 0, stage = 0, stickman = 0, trick = 0;
  float span = 0.f;
};

struct LandabilityReport {
  std::vector<TrickLanding> tricks;
  std::vector<StickmanSpan> spans;  // stickmen other than the simple one (its spans are in `tricks`)
  // The table and a summary: least share, least window, least span per stickman, and what misses a target.
  nlohmann::ordered_json ToJson() const;
  // Reads the table of ToJson back (to merge reports made by several processes); nullopt when malformed.
  static std::optional<LandabilityReport> FromJson(const nlohmann::json& j);
  void Append(const LandabilityReport& other);
};

// The widest tuck window of a bot run made with keepTimings on `grid`: runs of successful press moments on the
// bot's grid, refined to kWindowStep around them (and checked between them) by flying the missing moments.
double WidestTuckWindow(JumpSim& sim, JumpOptions base, const BotResult& bot, const BotGrid& grid = {});

// One trick on one stage at kLandableLevel, simple stickman.
TrickLanding MeasureTrickLanding(JumpSim& sim, int map, int stage, int trick);
// One stickman's rotation span with one trick on one stage at kLandableLevel.
StickmanSpan MeasureStickmanSpan(JumpSim& sim, int map, int stage, int stickman, int trick);

// What RunLandability measures; by default everything.
struct LandabilityScope {
  std::optional<int> stage;  // only this stage of each map
  std::optional<int> trick;  // only this trick's landing (and no other stickman's span)
};

// Every stage of `maps`: every trick, and every other stickman with the matrix tricks.
LandabilityReport RunLandability(JumpSim& sim, const std::vector<int>& maps, const LandabilityScope& scope = {});

}  // namespace app::sim
