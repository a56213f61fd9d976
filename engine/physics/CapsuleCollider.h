#pragma once
// A capsule collider: a cylinder with hemispherical caps along one local axis. The height is the whole
// length, caps included (a height below twice the radius gives a sphere).
#include "engine/physics/Collider.h"

namespace engine {

enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };

class CapsuleCollider : public Collider {
 public:
  float GetRadius() const { return radius_; }
  void SetRadius(float radius);
  float GetHeight() const { return height_; }
  void SetHeight(float height);
  CapsuleDirection GetDirection() const { return direction_; }
  void SetDirection(CapsuleDirection direction);

 private:
  std::unique_ptr<btCollisionShape> CreateShape(glm::vec3 scale) const override;
  float GetVolume(glm::vec3 scale) const override;
  // Scaled radius and total height.
  float ScaledRadius(glm::vec3 scale) const;
  float ScaledHeight(glm::vec3 scale) const;

  float radius_ = 0.5f;
  float height_ = 2.f;
  CapsuleDirection direction_ = CapsuleDirection::Y;
};

}  // namespace engine
