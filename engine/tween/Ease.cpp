/*
 * Clamps the progress and maps it through the chosen curve; short formulas stand in the switch and
 * the three longer curves have helpers. The functions keep no state.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Four parabolas joined end to end. Since n equals d * d, the first reaches 1 at t = 1/d; there
// the second gives 0.25 + 0.75 = 1, so the curve has no jump.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.f / d) return n * t * t;
  if (t < 2.f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float OutBack(float t) {
  constexpr float c1 = 1.70158f;  // the classic 10 % overshoot
  constexpr float c3 = c1 + 1.f;
  const float u = t - 1.f;
  return 1.f + c3 * u * u * u + c1 * u * u;
}

float OutElastic(float t) {
  // The ends are returned exactly; at t = 1 the formula would give about 1.0005.
  if (t <= 0.f || t >= 1.f) return t;
  constexpr float c4 = 2.f * kPi / 3.f;
  return std::pow(2.f, -10.f * t) * std::sin((t * 10.f - 0.75f) * c4) + 1.f;
}

}  // namespace

float ApplyEase(Ease ease, float t) {
  t = std::clamp(t, 0.f, 1.f);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.f - (1.f - t) * (1.f - t);
    // The halves meet at 0.5: both formulas give 0.5 there.
    case Ease::InOutQuad: return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1.f - (1.f - t) * (1.f - t) * (1.f - t);
    case Ease::InOutCubic: return t < 0.5f ? 4.f * t * t * t : 1.f - 4.f * (1.f - t) * (1.f - t) * (1.f - t);
    case Ease::InSine: return 1.f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine: return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine: return 0.5f * (1.f - std::cos(t * kPi));
    case Ease::OutBack: return OutBack(t);
    case Ease::OutElastic: return OutElastic(t);
    case Ease::OutBounce: return OutBounce(t);
  }
  // Reached only for a value that is no enumerator; it then acts as Linear.
  return t;
}

}  // namespace engine
