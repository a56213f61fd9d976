#include "diving/WaterDetector.h"

#include "diving/Water.h"

#include <algorithm>
#include <cmath>
#include "engine/core/Core.h"
#include "engine/physics/Physics.h"

namespace {
constexpr float kSplashMomentumScale = 40.f;  // vertical momentum per unit of surface push
}

void WaterDetector::OnTriggerEnter(const engine::Collision& collision) {
  auto* collider = dynamic_cast<engine::Collider*>(collision.otherCollider);
  engine::Rigidbody* body = collider ? collider->GetAttachedRigidbody() : nullptr;
  if (!body && collision.other) body = collision.other->GetComponent<engine::Rigidbody>();
  if (!body) return;
  engine::Transform* parent = GetTransform().GetParent();
  Water* water = parent ? parent->GetGameObject().GetComponent<Water>() : nullptr;
  if (!water) return;
  // How flat the body meets the water: the horizontal share of its long axis (a limb or torso is long along
  // its local Y; a round body counts as half flat).
  const glm::vec3 up = body->GetTransform().GetUp();
  const float broadside = std::abs(up.x) / std::max(1e-6f, std::hypot(up.x, up.y));
  water->Splash(GetTransform().GetPosition().x, body->GetVelocity().y * body->GetMass() / kSplashMomentumScale,
                broadside);
}
