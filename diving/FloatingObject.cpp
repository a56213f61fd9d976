#include "diving/FloatingObject.h"

#include <glm/glm.hpp>

#include "engine/core/Core.h"

void FloatingObject::Start() {
  rBody = GetGameObject().GetComponent<engine::Rigidbody>();
  waterSurfacePos = -50.f;
}

void FloatingObject::OnTriggerStay(const engine::Collision& collision) {
  if (!rBody || !collision.other || !collision.other->CompareTag("Water")) return;
  const float depth = waterSurfacePos - GetTransform().GetPosition().y;
  if (depth <= 0.f) rBody->SetVelocity(glm::vec3(0.f, -0.1f, 0.f));
  else rBody->AddForce(glm::vec3(0.f, force * depth, 0.f), engine::ForceMode::Force);
}
