#pragma once
// Parameters of a hinge's spring drive and of its angle limits (degrees).
namespace engine {

struct JointSpring {
  float spring = 0.f;          // stiffness, N m per radian of error
  float damper = 0.f;          // N m s per radian of relative angular velocity
  float targetPosition = 0.f;  // target angle in degrees, the joint's own convention (rest pose 0)
};

struct JointLimits {
  float min = 0.f;  // degrees, -180..180
  float max = 0.f;
};

}  // namespace engine
