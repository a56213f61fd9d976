#pragma once
// Critically damped smoothing of a value toward a target (Game Programming Gems 4, "Critically Damped Ease-In/
// Ease-Out Smoothing"): no overshoot, arrives in about smoothTime seconds. velocity is the caller's state,
// carried from one call to the next.
#include <algorithm>
#include <limits>

namespace engine {

inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed = std::numeric_limits<float>::infinity()) {
  smoothTime = std::max(0.0001f, smoothTime);
  if (deltaTime <= 0.f) return current;
  const float omega = 2.f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float maxChange = maxSpeed * smoothTime;
  const float change = std::clamp(current - target, -maxChange, maxChange);
  const float clampedTarget = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = clampedTarget + (change + temp) * decay;
  // Never pass the real target.
  if ((target - current > 0.f) == (output > target)) {
    output = target;
    velocity = (output - target) / deltaTime;
  }
  return output;
}

}  // namespace engine
