#include "diving/FloatingObject.h"

#include <glm/glm.hpp>

#include "diving/World.h"
#include "engine/core/Core.h"

void FloatingObject::Start() {
  rBody = GetGameObject().GetComponent<engine::Rigidbody>();
  waterSurfacePos = World::WATER_SURFACE_Y;
}

// Runs while the prop overlaps a trigger tagged Water. At depth 0.5 the default lift is 40 x 0.5 =
// 20; at or above the surface the whole velocity is replaced, sideways drift included.
void FloatingObject::OnTriggerStay(const engine::Collision& collision) {
  if (!rBody || !collision.other || !collision.other->CompareTag("Water")) return;
  const float depth = waterSurfacePos - GetTransform().GetPosition().y;
  if (depth <= 0.f) rBody->SetVelocity(glm::vec3(0.f, -0.1f, 0.f));
  else rBody->AddForce(glm::vec3(0.f, force * depth, 0.f), engine::ForceMode::Force);
}
