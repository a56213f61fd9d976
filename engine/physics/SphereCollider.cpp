/*
 * Builds Bullet's sphere and its volume from one radius multiplied by the largest absolute scale
 * component: radius 0.5 under scale (1, -3, 2) becomes 1.5.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/physics/internal/BulletMath.h"

namespace engine {

namespace {
float LargestComponent(glm::vec3 v) {
  v = glm::abs(v);
  return std::max({v.x, v.y, v.z});
}
}  // namespace

void SphereCollider::SetRadius(float radius) {
  radius_ = std::abs(radius);
  NotifyShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(glm::vec3 scale) const {
  // The floor keeps the shape's radius positive when the radius or scale is zero.
  return std::make_unique<btSphereShape>(std::max(1e-4f, radius_ * LargestComponent(scale)));
}

float SphereCollider::GetVolume(glm::vec3 scale) const {
  const float r = radius_ * LargestComponent(scale);
  return 4.f / 3.f * std::numbers::pi_v<float> * r * r * r;
}

}  // namespace engine
