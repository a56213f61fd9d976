#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include "engine/physics/internal/BulletMath.h"

namespace engine {

void BoxCollider::SetSize(glm::vec3 size) {
  size_ = glm::abs(size);
  NotifyShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(glm::vec3 scale) const {
  const glm::vec3 half = glm::max(glm::abs(size_ * scale) * 0.5f, glm::vec3(1e-4f));
  auto shape = std::make_unique<btBoxShape>(bullet::ToBt(half));
  // Bullet rounds boxes by their margin, which must stay well inside thin limbs and planks.
  shape->setMargin(std::min(0.04f, 0.25f * std::min({half.x, half.y, half.z})));
  return shape;
}

float BoxCollider::GetVolume(glm::vec3 scale) const {
  const glm::vec3 s = glm::abs(size_ * scale);
  return s.x * s.y * s.z;
}

}  // namespace engine
