#pragma once
// The judgement of one water entry (Stickman::CheckWin): a code from -6 to 7, below 0 a failed jump. The text
// tables and the voice cues are indexed by the same numbers.
struct ResultCode {
  static constexpr int STILL_TUCKING = -6;
  static constexpr int BELLYFLOP = -5;
  static constexpr int BACKFLOP = -4;
  static constexpr int NOT_TUCKED = -3;
  static constexpr int GOT_HIT = -2;
  static constexpr int MISSED_LANDING = -1;
  static constexpr int OK = 0;
  static constexpr int GOOD = 1;
  static constexpr int COOL = 2;
  static constexpr int AWESOME = 3;
  static constexpr int AMAZING = 4;
  static constexpr int PERFECT = 5;
  static constexpr int UNBELIEVABLE = 6;
  static constexpr int RIGHT_ON = 7;

  static constexpr int LOWEST = STILL_TUCKING;
  static constexpr int HIGHEST = RIGHT_ON;

  static constexpr bool IsSuccess(int code) { return code >= OK; }
};
