#pragma once
// A sphere collider. Under a non-uniform scale the radius follows the largest scale component.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  float GetRadius() const { return radius_; }
  void SetRadius(float radius);

 private:
  std::unique_ptr<btCollisionShape> CreateShape(glm::vec3 scale) const override;
  float GetVolume(glm::vec3 scale) const override;

  float radius_ = 0.5f;
};

}  // namespace engine
