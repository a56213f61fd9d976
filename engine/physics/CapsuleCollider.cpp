/*
 * Turns a radius, a total height and an axis into a Bullet capsule and its volume. Both results
 * use the same scaled measures and the same clamp, so the volume fits the shape.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/physics/internal/BulletMath.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
  radius_ = std::abs(radius);
  NotifyShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = std::abs(height);
  NotifyShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection direction) {
  direction_ = direction;
  NotifyShapeChanged();
}

// With radius 0.5 along Y, a scale of (2, 3, 1) gives 1.0; the 3 affects only the height. The
// floor keeps a zero scale from giving a zero radius.
float CapsuleCollider::ScaledRadius(glm::vec3 scale) const {
  scale = glm::abs(scale);
  // The radius follows the larger of the two axes across the capsule.
  const int axis = static_cast<int>(direction_);
  float across = 0.f;
  for (int i = 0; i < 3; ++i)
    if (i != axis) across = std::max(across, scale[i]);
  return std::max(1e-4f, radius_ * across);
}

float CapsuleCollider::ScaledHeight(glm::vec3 scale) const {
  return height_ * std::abs(scale[static_cast<int>(direction_)]);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(glm::vec3 scale) const {
  const float radius = ScaledRadius(scale);
  // Bullet's capsule height is the distance between the cap centres.
  const float cylinder = std::max(0.f, ScaledHeight(scale) - 2.f * radius);
  // Height 2 and radius 0.5 leave a cylinder of 1; height 0.8 would leave -0.2, is clamped to 0
  // and gives a sphere.
  switch (direction_) {
    case CapsuleDirection::X: return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case CapsuleDirection::Z: return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    case CapsuleDirection::Y: break;
  }
  return std::make_unique<btCapsuleShape>(radius, cylinder);
}

float CapsuleCollider::GetVolume(glm::vec3 scale) const {
  const float r = ScaledRadius(scale);
  const float cylinder = std::max(0.f, ScaledHeight(scale) - 2.f * r);
  constexpr float pi = std::numbers::pi_v<float>;
  // Cylinder plus two half spheres: radius 0.5 and cylinder 1 give about 0.785 + 0.524 = 1.309.
  return pi * r * r * cylinder + 4.f / 3.f * pi * r * r * r;
}

}  // namespace engine
