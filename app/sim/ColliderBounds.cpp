/*
 * Finds the world rectangle around a collider by placing its centre in the world and adding a half
 * extent worked out for its shape.
 */
#include "app/sim/ColliderBounds.h"

#include <algorithm>

#include "engine/core/Core.h"

namespace app::sim {

engine::Rect2D ColliderBounds(const engine::Collider& collider) {
  const engine::Transform& t = collider.GetTransform();
  const glm::vec3 centre = t.TransformPoint(collider.GetCenter());
  glm::vec2 half(0.f);
  if (auto* sphere = dynamic_cast<const engine::SphereCollider*>(&collider)) {
    half = glm::vec2(sphere->GetRadius());
  } else if (auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(&collider)) {
    glm::vec3 axis(0.f);
    axis[static_cast<int>(capsule->GetDirection())] = 1.f;
    // The distance from the centre to either end of the capsule's core; the radius is added after
    // turning. Height 2 and radius 0.5 give 0.5, so the half extent along the axis is 1.
    const glm::vec3 along = t.GetRotation() * axis * std::max(0.f, capsule->GetHeight() / 2.f - capsule->GetRadius());
    half = glm::abs(glm::vec2(along)) + glm::vec2(capsule->GetRadius());
  } else if (auto* box = dynamic_cast<const engine::BoxCollider*>(&collider)) {
    const glm::vec3 size = box->GetSize() / 2.f;
    // Each turned half axis adds its own reach in x and y. A square of side 2 turned by 45 degrees
    // gets 0.707 + 0.707 = 1.414 each way.
    for (int i = 0; i < 3; ++i) {
      glm::vec3 axis(0.f);
      axis[i] = size[i];
      half += glm::abs(glm::vec2(t.GetRotation() * axis));
    }
  }
  return {glm::vec2(centre) - half, glm::vec2(centre) + half};
}

}  // namespace app::sim
