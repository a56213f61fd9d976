/*
 * Traces Bullet collision objects back to colliders and bodies, and decides which pairs may meet.
 * The broadphase callback hands both objects to ShouldMeet(), which resolves their bodies and then
 * applies its tests in an order that matters.
 */
#include "engine/physics/internal/CollisionObjects.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider* ResolveCollider(const btCollisionObject& object, int childIndex) {
  if (Collider* collider = AsCollider(object)) return collider;
  if (Rigidbody* body = AsBody(object)) {
    const auto& colliders = body->GetSolidColliders();
    if (colliders.empty()) return nullptr;
    // The child index is used directly as a list index, so the body's solid colliders must be in
    // the order of its shape's children. A negative or too large index falls back to the first
    // collider.
    const size_t index = childIndex < 0 ? 0 : static_cast<size_t>(childIndex);
    return index < colliders.size() ? colliders[index] : colliders.front();
  }
  return nullptr;
}

Rigidbody* ResolveBody(const btCollisionObject& object) {
  if (Rigidbody* body = AsBody(object)) return body;
  // A trigger riding on a body resolves to that body, a static collider to null.
  if (Collider* collider = AsCollider(object)) return collider->GetAttachedRigidbody();
  return nullptr;
}

bool CollisionFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  const auto* first = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
  const auto* second = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
  if (!first || !second) return false;
  return ShouldMeet(*first, *second);
}

bool CollisionFilter::ShouldMeet(const btCollisionObject& first, const btCollisionObject& second) {
  if (first.getUserIndex() == kUnknownObject || second.getUserIndex() == kUnknownObject) return true;  // queries
  Rigidbody* bodyA = ResolveBody(first);
  Rigidbody* bodyB = ResolveBody(second);
  if (bodyA == bodyB) return false;  // the same body, or two statics
  // A body without solid colliders has a placeholder shape that must meet nothing.
  if (AsBody(first) && !bodyA->GetSolidColliders().size()) return false;
  if (AsBody(second) && !bodyB->GetSolidColliders().size()) return false;
  const Collider* colliderA = AsCollider(first);
  const Collider* colliderB = AsCollider(second);
  // Decided before the movement and group tests, so a trigger also meets kinematic bodies and
  // bodies of its own group.
  if ((colliderA && colliderA->IsTrigger()) || (colliderB && colliderB->IsTrigger())) return true;
  const bool dynamicA = bodyA && !bodyA->IsKinematic();
  const bool dynamicB = bodyB && !bodyB->IsKinematic();
  // Solid pairs need at least one dynamic side; static and kinematic both count as not dynamic.
  if (!dynamicA && !dynamicB) return false;
  // Group 0 is exempt from these rules. Groups 3 and 3 never meet; 3 and 5 meet only if both
  // bodies allow other groups.
  if (bodyA && bodyB && bodyA->GetCollisionGroup() != 0 && bodyB->GetCollisionGroup() != 0) {
    if (bodyA->GetCollisionGroup() == bodyB->GetCollisionGroup()) return false;
    if (!bodyA->IsCollidingWithOtherGroups() || !bodyB->IsCollidingWithOtherGroups()) return false;
  }
  return true;
}

}  // namespace engine
