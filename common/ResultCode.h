#pragma once
// The judgement of one water entry (Stickman::CheckWin): a code from -6 to 7, below 0 a failed jump. It sits at
// the bottom of the game's layers because the text tables and the voice cues, below the diver, are indexed by
// the same codes (each through a ResultTable).
#include <array>
#include <cstddef>
#include <optional>

struct ResultCode {
  // Plain integers, as the judgement raises and the tables store them.
  enum Code : int {
    STILL_TUCKING = -6,
    BELLYFLOP = -5,
    BACKFLOP = -4,
    NOT_TUCKED = -3,
    GOT_HIT = -2,
    MISSED_LANDING = -1,
    OK = 0,
    GOOD = 1,
    COOL = 2,
    AWESOME = 3,
    AMAZING = 4,
    PERFECT = 5,
    UNBELIEVABLE = 6,
    RIGHT_ON = 7,
  };

  static constexpr int LOWEST = STILL_TUCKING;
  static constexpr int HIGHEST = RIGHT_ON;
  static constexpr std::size_t COUNT = HIGHEST - LOWEST + 1;

  // Every code, lowest first: the order of every table by code.
  static constexpr std::array<Code, COUNT> ALL = {STILL_TUCKING,  BELLYFLOP, BACKFLOP,     NOT_TUCKED, GOT_HIT,
                                                  MISSED_LANDING, OK,        GOOD,         COOL,       AWESOME,
                                                  AMAZING,        PERFECT,   UNBELIEVABLE, RIGHT_ON};

  static constexpr bool IsSuccess(int code) { return code >= OK; }
  static constexpr bool IsValid(int code) { return code >= LOWEST && code <= HIGHEST; }
  // The code's place in ALL (and in every ResultTable); none for a number that is no code.
  static constexpr std::optional<std::size_t> Index(int code) {
    if (!IsValid(code)) return std::nullopt;
    return static_cast<std::size_t>(code - LOWEST);
  }
};

static_assert(ResultCode::ALL.front() == ResultCode::LOWEST && ResultCode::ALL.back() == ResultCode::HIGHEST);
