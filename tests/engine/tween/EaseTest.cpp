/*
 * Checks the easing curves by value: each listed curve must start at 0, end at 1 and pass a known
 * midpoint, progress is clamped to 0..1, and the in-out curves mirror around their middle.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using engine::ApplyEase;
using engine::Ease;

TEST(Ease, ValuesAtStartMiddleAndEnd) {
  struct Case {
    Ease ease;
    float atHalf;
  };
  // The midpoints follow from the usual formulas: InQuad is 0.5 * 0.5 = 0.25, OutQuad is 1 - 0.25
  // = 0.75. OutBack and OutElastic are above 1 here because they overshoot before settling.
  const Case cases[] = {
      {Ease::Linear, 0.5f},       {Ease::InQuad, 0.25f},      {Ease::OutQuad, 0.75f},
      {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},    {Ease::OutCubic, 0.875f},
      {Ease::InOutCubic, 0.5f},   {Ease::InSine, 0.2928932f}, {Ease::OutSine, 0.7071068f},
      {Ease::InOutSine, 0.5f},    {Ease::OutBack, 1.0876975f}, {Ease::OutElastic, 1.015625f},
      {Ease::OutBounce, 0.765625f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(ApplyEase(c.ease, 0.f), 0.f, 1e-6f);
    EXPECT_NEAR(ApplyEase(c.ease, 0.5f), c.atHalf, 1e-4f);
    EXPECT_NEAR(ApplyEase(c.ease, 1.f), 1.f, 1e-6f);
  }
}

TEST(Ease, ProgressOutsideTheRangeIsClamped) {
  EXPECT_FLOAT_EQ(ApplyEase(Ease::OutQuad, -1.f), 0.f);
  EXPECT_FLOAT_EQ(ApplyEase(Ease::OutQuad, 2.f), 1.f);
}

TEST(Ease, InOutCurvesAreSymmetric) {
  // Symmetry means f(t) + f(1 - t) = 1; for InOutQuad, 0.3 gives 0.18 and 0.7 gives 0.82.
  for (Ease e : {Ease::InOutQuad, Ease::InOutCubic, Ease::InOutSine})
    for (float t : {0.1f, 0.3f, 0.45f}) EXPECT_NEAR(ApplyEase(e, t) + ApplyEase(e, 1.f - t), 1.f, 1e-5f);
}
