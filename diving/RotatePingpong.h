#pragma once
// A swinging platform: each new jump tilts it further with the level and, on the first levels, swings it back
// and forth about Z; from level 3 on it stays tilted without swinging.
// The swing is worked out on the physics steps from the time since it began (not tweened on drawn frames), so a
// diver taking off from the board finds it at the same angle whatever the frame rate.
#include <vector>

#include "engine/core/Core.h"

class RotatePingpong : public engine::Component {
 public:
  static constexpr float kSwingLegSeconds = 1.f;
  static constexpr float kSwingDelay = 0.1f;

  float rotateAmount = 2.f;                         // degrees of tilt per level (plus one)
  std::vector<float> rotateList{0.011f, 0.022f, 0.033f};  // swing per level, in full turns

  // Replaces the running swing: tilt -(rotateAmount x (level + 1)) degrees, then swing for the first levels.
  void StartPingPongRotate(int level);

  void FixedUpdate() override;

  // The swing's share of its full turn `seconds` after it began: 0 to 1 over a leg, eased in and out, and back.
  static float SwingShare(double seconds);

 private:
  engine::Routine Swing(int level);
  engine::RoutineId swing_ = 0;
  float tilt_ = 0.f;            // degrees
  float swingDegrees_ = 0.f;    // 0: not swinging
  double swingSeconds_ = 0.0;   // since the swing began, counted in physics steps
};
