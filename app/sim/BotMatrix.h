#pragma once
// The playability matrix: on every stage of the chosen maps, at levels 0 and 5, whether the bot finds a
// successful timing for every stickman with the Frontflip, the Backflip and the Gainer Backflip, and for the
// simple stickman with every trick; and how many timings succeed on each map's first and last stage (simple
// stickman, Frontflip, level 0). splorna-sim --matrix prints it as JSON.
#include <vector>

#include <nlohmann/json.hpp>

namespace app::sim {

class JumpSim;

struct MatrixCell {
  int map = 0, stage = 0, level = 0, stickman = 0, trick = 0;
  bool found = false;
  int tried = 0;  // timings tried until the first success (all of them when none succeeded)
};

struct MapShares {
  int map = 0;
  double firstShare = 0.0, lastShare = 0.0;
};

struct BotMatrix {
  std::vector<MatrixCell> cells;
  std::vector<MapShares> shares;
  nlohmann::ordered_json ToJson() const;  // the table, and a summary with the cells that failed
};

// The tricks every stickman is tried with, and the levels.
inline constexpr int kMatrixTricks[] = {0, 4, 14};  // Frontflip, Backflip, Gainer Backflip
inline constexpr int kMatrixLevels[] = {0, 5};

// The (stickman, trick) pairs of one stage: every stickman with kMatrixTricks, the simple one with every trick.
std::vector<std::pair<int, int>> MatrixPairs();

BotMatrix RunBotMatrix(JumpSim& sim, const std::vector<int>& maps);

}  // namespace app::sim
