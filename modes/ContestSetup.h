#pragma once
// What the players chose on the two-player selection screen: a name, a stickman and a trick each, and the round
// length. The selection screen raises it; the round takes it when the contest starts.
#include <array>
#include <cstddef>
#include <string>

struct ContestSetup {
  static constexpr std::array<int, 4> kDurations = {30, 45, 60, 90};  // s, in the order the screen steps them

  // The round length after `current` (the first after the last); -1 when `current` is not one of them.
  static constexpr int NextDuration(int current) {
    for (size_t i = 0; i < kDurations.size(); ++i)
      if (kDurations[i] == current) return kDurations[(i + 1) % kDurations.size()];
    return -1;
  }

  std::array<std::string, 2> names;
  std::array<int, 2> stickIds{0, 0};
  std::array<int, 2> tuckIds{0, 0};
  int duration = 30;
};
