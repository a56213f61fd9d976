/*
 * Plays the bot over every stage, level and (stickman, trick) pair of the given maps and gathers
 * the outcome as a table. RunBotMatrix takes the pairs from MatrixPairs, fills one cell per
 * combination from a RunBot call, then runs the bot again on each map's end stages for the shares.
 * ToJson turns the collected cells and shares into rows and a summary without playing anything.
 */
#include "app/sim/BotMatrix.h"

#include <algorithm>
#include <cmath>

#include "app/MapFactory.h"
#include "app/StickmanFactory.h"
#include "app/sim/JumpSim.h"
#include "app/sim/Rounded.h"

namespace app::sim {

namespace {
// Trick ids run from 0 to 21 in the second loop of MatrixPairs.
constexpr int kTrickCount = 22;
}  // namespace

std::vector<std::pair<int, int>> MatrixPairs() {
  std::vector<std::pair<int, int>> pairs;
  for (int stickman = 0; stickman < StickmanFactory::kStickmanCount; ++stickman)
    for (int trick : kMatrixTricks) pairs.emplace_back(stickman, trick);
  // Stickman 0 already has the three matrix tricks from the loop above, so only the other 19 are
  // added and no pair appears twice.
  for (int trick = 0; trick < kTrickCount; ++trick)
    if (std::find(std::begin(kMatrixTricks), std::end(kMatrixTricks), trick) == std::end(kMatrixTricks))
      pairs.emplace_back(0, trick);
  return pairs;
}

BotMatrix RunBotMatrix(JumpSim& sim, const std::vector<int>& maps) {
  BotMatrix matrix;
  for (int map : maps) {
    const auto mapTemplate = MapFactory::LoadTemplate(sim.GetResources(), map);
    // A map that does not load is passed over and leaves neither cells nor shares.
    if (!mapTemplate) continue;
    const int stages = static_cast<int>(mapTemplate->stages.size());
    for (int stage = 0; stage < stages; ++stage) {
      for (int level : kMatrixLevels) {
        for (auto [stickman, trick] : MatrixPairs()) {
          JumpOptions options;
          options.stickman = stickman;
          options.trick = trick;
          options.map = MapStage{map, stage, level};
          // Stopping at the first success makes bot.jumps the number of timings needed, which goes
          // into the cell as tried. Such a cut-off run says nothing about shares, hence the
          // separate runs below.
          const BotResult bot = RunBot(sim, options, {}, /*stopAtFirstSuccess=*/true);
          matrix.cells.push_back({map, stage, level, stickman, trick, bot.found, bot.jumps});
        }
      }
    }
    MapShares shares{map};
    for (int stage : {0, stages - 1}) {
      JumpOptions options;
      options.map = MapStage{map, stage, 0};
      const double share = RunBot(sim, options).GetShare();
      (stage == 0 ? shares.firstShare : shares.lastShare) = share;
    }
    matrix.shares.push_back(shares);
  }
  return matrix;
}

nlohmann::ordered_json BotMatrix::ToJson() const {
  nlohmann::ordered_json j;
  j["columns"] = {"map", "stage", "level", "stickman", "trick", "found", "tried"};
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  nlohmann::ordered_json missing = nlohmann::ordered_json::array();
  int found = 0;
  for (const MatrixCell& c : cells) {
    rows.push_back({c.map, c.stage, c.level, c.stickman, c.trick, c.found, c.tried});
    if (c.found) ++found;
    else missing.push_back({{"map", c.map}, {"stage", c.stage}, {"level", c.level}, {"stickman", c.stickman}, {"trick", c.trick}});
  }
  nlohmann::ordered_json perMap = nlohmann::ordered_json::array();
  bool harder = true;
  for (const MapShares& s : shares) {
    perMap.push_back({{"map", s.map}, {"firstShare", Rounded(s.firstShare, 1000.0)}, {"lastShare", Rounded(s.lastShare, 1000.0)}});
    // The comparison is strict, so one map with equal shares on both stages already turns the flag
    // false.
    harder = harder && s.lastShare < s.firstShare;
  }
  j["summary"] = {{"cells", cells.size()}, {"found", found}, {"missing", missing}, {"shares", perMap},
                  {"lastStageHarderOnEveryMap", harder}};
  j["rows"] = rows;
  return j;
}

}  // namespace app::sim
