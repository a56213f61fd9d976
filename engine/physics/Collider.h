#pragma once
// Base of the shapes that make an object solid (or a trigger volume) in the physics world. A collider belongs
// to the nearest Rigidbody on its object or above it; without one it is static (it never moves by itself, but
// follows its object if code moves it). A trigger collider never pushes anything: it only reports
// OnTriggerEnter/Stay/Exit. Sizes are in the object's local units and scale with the object's lossy scale,
// read when the collider is enabled or resized.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/physics/Pose.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool isTrigger);
  // Centre of the shape in the object's local space.
  glm::vec3 GetCenter() const { return center_; }
  void SetCenter(glm::vec3 center);

  // The body this collider moves with, or null for a static collider (or one not in a world).
  Rigidbody* GetAttachedRigidbody() const { return attachedBody_; }
  bool IsInWorld() const { return world_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // Subclasses call this after changing their size so the world rebuilds the shape.
  void NotifyShapeChanged();

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;

  // The shape centred on its own origin (the centre is applied by the world), scaled by the object's scale.
  virtual std::unique_ptr<btCollisionShape> CreateShape(glm::vec3 scale) const = 0;
  // Volume of the scaled shape (m^3): how a body's mass is shared between several colliders.
  virtual float GetVolume(glm::vec3 scale) const = 0;

  bool isTrigger_ = false;
  glm::vec3 center_{0.f};

  // World bookkeeping.
  PhysicsWorld* world_ = nullptr;
  Rigidbody* attachedBody_ = nullptr;
  // Static colliders and triggers are collision objects of their own (a trigger on a body follows the body);
  // solid colliders of a body are part of the body's shape instead and leave these empty.
  std::unique_ptr<btCollisionShape> ownShape_;
  std::unique_ptr<btCollisionObject> ownObject_;
  Pose offsetInBody_;  // shape frame in the attached body's object frame (a trigger following a body)
  Pose lastPose_;      // shape frame in the world the last time it was placed (statics: detects code moving it)
  std::uint64_t lastWorldChange_ = 0;  // the transform's change count then: an unmoved static is not re-posed
};

}  // namespace engine
