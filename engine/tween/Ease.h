#pragma once
// Easing curves: map a progress t in 0..1 to an eased progress. Every curve gives 0 at t = 0 and 1 at t = 1;
// OutBack and OutElastic overshoot 1 on the way, which suits bouncy UI entrances.
namespace engine {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  OutBack,
  OutElastic,
  OutBounce,
};

// t is clamped to 0..1 first.
float ApplyEase(Ease ease, float t);

}  // namespace engine
