#pragma once
// Internal: what a Bullet collision object stands for. A body's object points at its Rigidbody; a static
// collider's or a trigger's own object points at its Collider.
#include <btBulletDynamicsCommon.h>

namespace engine {

class Collider;
class Rigidbody;

enum CollisionObjectKind : int { kUnknownObject = -1, kBodyObject = 1, kColliderObject = 2 };

inline void Tag(btCollisionObject& object, Rigidbody& body) {
  object.setUserIndex(kBodyObject);
  object.setUserPointer(&body);
}
inline void Tag(btCollisionObject& object, Collider& collider) {
  object.setUserIndex(kColliderObject);
  object.setUserPointer(&collider);
}
inline Rigidbody* AsBody(const btCollisionObject& object) {
  return object.getUserIndex() == kBodyObject ? static_cast<Rigidbody*>(object.getUserPointer()) : nullptr;
}
inline Collider* AsCollider(const btCollisionObject& object) {
  return object.getUserIndex() == kColliderObject ? static_cast<Collider*>(object.getUserPointer()) : nullptr;
}

// The collider behind a contact on the object: for a body, its solid collider at the compound child index.
Collider* ResolveCollider(const btCollisionObject& object, int childIndex);
// The body the object moves with: the body itself, or the body a trigger follows; null for statics.
Rigidbody* ResolveBody(const btCollisionObject& object);

// Decides which pairs Bullet may even consider (broadphase), so that:
// - nothing of one body meets itself (its triggers included), and two statics never meet;
// - a trigger meets everything else but statics of its own kind (triggers ignore collision groups);
// - solid pairs need a dynamic body on one side (kinematic and static bodies pass through each other);
// - collision groups (Rigidbody.h) keep the parts of divers apart.
// Kinematic switches and group changes re-add the body, since Bullet filters pairs only when they appear.
class CollisionFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
  static bool ShouldMeet(const btCollisionObject& first, const btCollisionObject& second);
};

}  // namespace engine
