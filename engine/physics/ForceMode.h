#pragma once
// How AddForce/AddTorque interpret their vector, and the per-axis freezes of a rigid body.
namespace engine {

// Force: continuous, over the next physics step, scaled by mass (inertia for torques).
// Impulse: an instant change of momentum (angular momentum), scaled by mass (inertia).
// Acceleration: continuous over the next step, ignores mass and inertia (v += a * dt).
// VelocityChange: instant, ignores mass and inertia (v += dv).
enum class ForceMode { Force, Impulse, Acceleration, VelocityChange };

// Bit flags for Rigidbody::SetConstraints, in world axes. Combine with |.
enum RigidbodyConstraints : unsigned {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};

}  // namespace engine
