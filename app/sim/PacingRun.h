#pragma once
// How soon a new player can afford things: a headless first session on one site, played by the bot's timings
// with a person's spread (every press, release and tuck moved by up to +-spread seconds), counting what each
// run pays (the flips' coins at the end of the run, the goals reached, the crates struck) and the minutes of
// play, until the three cheapest things the player does not own are affordable one after another.
//
// The session's clock is the game's own waits (the camera's glide before a press is taken, the next jump's
// delay after a success, the verdict and result screens after a failure) plus the jump itself, and a few
// seconds a person takes on the result card and the crate panel. The coins caught in flight and the videos'
// rewards are left out, so the minutes are an upper bound for a player who takes no video.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim/JumpSim.h"

namespace app::sim {

struct PacingOptions {
  int map = 0;
  double spread = 0.1;          // s, either way, on every timing of the bot's best
  double sessionMinutes = 30.0; // of play, at most
  uint32_t seed = 1;
  int64_t startCoins = 100;     // the first start's balance
  bool cratesPay = true;        // false: a struck crate pays nothing (to compare with a build where it did not)
};

struct PacingReport {
  struct Mark {
    std::string item;           // "trick 4", "stickman 2", "map 3"
    int64_t price = 0;
    int64_t cumulative = 0;     // the coins the purchases so far cost together
    bool reached = false;
    double minutes = 0.0;       // of play when the balance first covered the cumulative price
    int jumps = 0;              // jumps made by then
    int runs = 0;               // runs ended by then
  };
  std::vector<Mark> marks;      // the three cheapest purchases, cheapest first
  double minutesPlayed = 0.0;
  int runs = 0, jumps = 0, successes = 0;
  int64_t coinsFromRuns = 0, coinsFromGoals = 0, coinsFromCrates = 0;
  int goalsReached = 0;
  nlohmann::ordered_json ToJson() const;
};

// The cheapest `count` items of the catalogs that a new player does not own, cheapest first (ties by kind:
// tricks, stickmen, maps, then by id).
std::vector<PacingReport::Mark> CheapestPurchases(const engine::Resources& resources, int count);

PacingReport RunPacing(JumpSim& sim, const PacingOptions& options);

}  // namespace app::sim
