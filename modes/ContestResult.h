#pragma once
// The end of a two-player contest as the result screen shows it: each player's name, flips (in halves, successful
// jumps only), entry value and points, the coins picked up, what the round paid and who won. The rules that turn
// a seat's counters into these figures live here, so the round, the screen and the tests agree on them.
#include <array>
#include <cstdint>
#include <string>

struct ContestSeat {
  std::string name;
  float flips = 0.f;
  float entry = 0.f;   // judged jumps per successful jump; 0 before the first success
  float points = 0.f;  // (flips + entry) x 0.3
};

struct ContestResult {
  static constexpr float kPointsPerUnit = 0.3f;

  std::array<ContestSeat, 2> seats;
  int collected = 0;  // coins picked up in the round
  int64_t paid = 0;   // coins the round added to the balance

  // Judged jumps per successful jump, 0 while there is none (never a division by zero).
  static float EntryValue(int jumps, int successes);
  static float Points(float flips, float entry);
  // The coins of both players' points and the picked-up coins, rounded to the nearest whole coin with halves
  // going to the even neighbour; never negative.
  static int64_t Coins(float points1, float points2, int collected);
  // Fills a seat's figures from its counters.
  static ContestSeat Seat(const std::string& name, int jumps, int successes, float flips);
  // 0 or 1 for the player with more points, -1 for a tie (points compared as the screen shows them, to 0.1).
  int Winner() const;
};
