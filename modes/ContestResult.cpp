/*
 * Turns a diver's counters into points, a coin payout and a winner. Seat feeds EntryValue into
 * Points, while Coins and Winner work from points already computed.
 */
#include "modes/ContestResult.h"

#include <cmath>

float ContestResult::EntryValue(int jumps, int successes) {
  if (successes <= 0) return 0.f;
  return static_cast<float>(jumps) / static_cast<float>(successes);
}

float ContestResult::Points(float flips, float entry) { return (flips + entry) * kPointsPerUnit; }

int64_t ContestResult::Coins(float points1, float points2, int collected) {
  const double sum = static_cast<double>(points1) + static_cast<double>(points2) + collected;
  if (!(sum > 0.0)) return 0;  // negative or NaN: nothing to pay
  // Halves to the even neighbour, whatever the floating-point environment's rounding mode is.
  const double lower = std::floor(sum);
  const double rest = sum - lower;
  int64_t whole = static_cast<int64_t>(lower);
  // A sum of 2.5 leaves rest 0.5 over an even 2 and stays 2; 3.5 leaves it over an odd 3 and
  // becomes 4.
  if (rest > 0.5 || (rest == 0.5 && whole % 2 != 0)) ++whole;
  return whole;
}

ContestSeat ContestResult::Seat(const std::string& name, int jumps, int successes, float flips) {
  ContestSeat seat;
  seat.name = name;
  seat.flips = flips;
  seat.entry = EntryValue(jumps, successes);
  seat.points = Points(seat.flips, seat.entry);
  return seat;
}

int ContestResult::Winner() const {
  // Compared in whole tenths: 4.52 and 4.48 both become 45 and tie.
  const long long first = std::llround(seats[0].points * 10.0);
  const long long second = std::llround(seats[1].points * 10.0);
  if (first == second) return -1;
  return first > second ? 0 : 1;
}
