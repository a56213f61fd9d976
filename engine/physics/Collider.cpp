/*
 * Enters a collider into the physics world on enable and takes it out on disable or destruction,
 * passing on shape changes while it is there.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/BulletMath.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
  // The derived part is already gone here, so the removal must not call this collider's
  // CreateShape() or GetVolume().
  if (world_) world_->RemoveCollider(*this);
}

void Collider::SetTrigger(bool isTrigger) {
  if (isTrigger_ == isTrigger) return;
  isTrigger_ = isTrigger;
  NotifyShapeChanged();
}

void Collider::SetCenter(glm::vec3 center) {
  center_ = center;
  NotifyShapeChanged();
}

void Collider::OnEnable() {
  if (auto* world = GetEngine().GetService<PhysicsWorld>()) world->AddCollider(*this);
}

void Collider::OnDisable() {
  if (world_) world_->RemoveCollider(*this);
}

void Collider::OnDestroy() {
  if (world_) world_->RemoveCollider(*this);
}

void Collider::NotifyShapeChanged() {
  if (world_) world_->OnColliderChanged(*this);
}

}  // namespace engine
