#pragma once
// A box collider: edge lengths along the object's local axes, around the centre.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  glm::vec3 GetSize() const { return size_; }
  void SetSize(glm::vec3 size);

 private:
  std::unique_ptr<btCollisionShape> CreateShape(glm::vec3 scale) const override;
  float GetVolume(glm::vec3 scale) const override;

  glm::vec3 size_{1.f};
};

}  // namespace engine
