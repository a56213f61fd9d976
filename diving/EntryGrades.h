#pragma once
// The grade table of an entry led by the head or the end of a limb: r is the Y of the torso's right axis at the
// entry (|r| the sine of the torso's tilt from the vertical), compared in single precision. The judgement grades
// by it and the replay explains an entry by the same lines, so the two can never disagree.
#include <array>
#include <optional>

#include "common/ResultCode.h"

struct EntryGrades {
  static constexpr float BELLYFLOP_BELOW = -0.9f;  // r under this: face down flat
  static constexpr float BACKFLOP_ABOVE = 0.9f;    // r over this: back down flat
  struct Line {
    float above;  // |r| over this
    ResultCode::Code code;
  };
  // Most tilted first; an entry more upright than the last line is UPRIGHT.
  static constexpr std::array<Line, 6> LINES = {{{0.65f, ResultCode::RIGHT_ON},
                                                 {0.55f, ResultCode::GOOD},
                                                 {0.45f, ResultCode::COOL},
                                                 {0.35f, ResultCode::AWESOME},
                                                 {0.25f, ResultCode::AMAZING},
                                                 {0.15f, ResultCode::PERFECT}}};
  static constexpr ResultCode::Code UPRIGHT = ResultCode::UNBELIEVABLE;

  static constexpr int ByTilt(float r) {
    if (r < BELLYFLOP_BELOW) return ResultCode::BELLYFLOP;
    if (r > BACKFLOP_ABOVE) return ResultCode::BACKFLOP;
    const float tilt = r < 0.f ? -r : r;
    for (const Line& line : LINES)
      if (tilt > line.above) return line.code;
    return UPRIGHT;
  }

  // For a code the table gives: the |r| under which the entry would have earned the next better grade, and
  // that grade. Nothing for the best grade and for codes the table does not give.
  struct Better {
    float under;
    ResultCode::Code code;
  };
  static constexpr std::optional<Better> NextBetter(int code) {
    if (code == ResultCode::BELLYFLOP) return Better{-BELLYFLOP_BELOW, LINES.front().code};
    if (code == ResultCode::BACKFLOP) return Better{BACKFLOP_ABOVE, LINES.front().code};
    for (std::size_t i = 0; i < LINES.size(); ++i)
      if (LINES[i].code == code) return Better{LINES[i].above, i + 1 < LINES.size() ? LINES[i + 1].code : UPRIGHT};
    return std::nullopt;
  }
};
