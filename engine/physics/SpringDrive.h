#pragma once
// The implicit spring of a hinge drive. An explicit spring (torque = k * error) blows up at the stiffnesses the
// game uses (5000, and 500000 as a lock) with limbs this light at a 0.02 s step; solved implicitly it cannot
// overshoot, whatever the stiffness:
//   v' = (m * v - dt * k * e) / (m + dt^2 * k + dt * c)
// with m the joint's effective inertia about its axis (kg m^2), v the relative angular velocity (rad/s),
// e the angle error wrapped to +-pi (rad), k the spring (N m / rad) and c the damper (N m s / rad).
#include <cmath>
#include <numbers>

namespace engine {

struct SpringDrive {
  // The relative angular velocity (rad/s) the joint should have at the end of a step of dt seconds.
  static float TargetVelocity(float inertia, float velocity, float error, float spring, float damper, float dt) {
    const float denominator = inertia + dt * dt * spring + dt * damper;
    if (!(denominator > 0.f)) return velocity;  // no inertia, no spring: nothing to drive
    return (inertia * velocity - dt * spring * error) / denominator;
  }

  // Wraps an angle in radians to [-pi, pi).
  static float WrapRadians(float angle) {
    constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;
    float a = std::fmod(angle + std::numbers::pi_v<float>, kTwoPi);
    if (a < 0.f) a += kTwoPi;
    return a - std::numbers::pi_v<float>;
  }

  // Wraps an angle in degrees to [-180, 180).
  static float WrapDegrees(float angle) {
    float a = std::fmod(angle + 180.f, 360.f);
    if (a < 0.f) a += 360.f;
    return a - 180.f;
  }
};

}  // namespace engine
