#pragma once
// A body moved by the physics world: its shape is made of the colliders on its object (and on children that
// have no Rigidbody of their own), its centre of mass and inertia follow from them. After every physics step
// the world writes the body's pose to its object; code that moves the object's transform teleports the body.
//
// Units: mass kg, velocity m/s, angular velocity rad/s, forces N, torques N m.
// Drag works as on the phone engines the game was tuned on: every step v *= 1 / (1 + drag * dt) (angular
// likewise with the angular drag); Bullet's own damping is not used.
// Bodies never sleep: ragdoll limbs must keep answering their springs whatever their speed.
//
// Collision groups: bodies that share a non-zero group never touch each other, and a body with
// SetCollidesWithOtherGroups(false) touches no body of any other non-zero group either. The parts of a diver
// all take one group and refuse other groups, so a diver passes through itself and through other divers, and
// still lands on everything of group 0. Triggers ignore groups: they notify whatever enters them.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Pose.h"

class btRigidBody;
class btCollisionShape;

namespace engine {

class Collider;
class PhysicsWorld;

class Rigidbody : public Component {
 public:
  // The game was tuned against this angular speed cap (rad/s); every body starts with it.
  static constexpr float kDefaultMaxAngularVelocity = 7.f;
  static constexpr float kDefaultAngularDrag = 0.05f;

  Rigidbody();
  ~Rigidbody() override;

  float GetMass() const { return mass_; }
  void SetMass(float kg);
  float GetDrag() const { return drag_; }
  void SetDrag(float drag);
  float GetAngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool IsUsingGravity() const { return useGravity_; }
  void SetUsingGravity(bool useGravity);
  // A kinematic body is moved only by code (its transform, MovePosition), pushes dynamic bodies and is never
  // pushed. Switching resets the velocities of a body that becomes dynamic.
  bool IsKinematic() const { return isKinematic_; }
  void SetKinematic(bool isKinematic);
  // RigidbodyConstraints flags; frozen axes keep a velocity of zero.
  unsigned GetConstraints() const { return constraints_; }
  void SetConstraints(unsigned constraints);
  float GetMaxAngularVelocity() const { return maxAngularVelocity_; }
  void SetMaxAngularVelocity(float radiansPerSecond);

  glm::vec3 GetVelocity() const;
  void SetVelocity(glm::vec3 velocity);
  glm::vec3 GetAngularVelocity() const;
  void SetAngularVelocity(glm::vec3 radiansPerSecond);
  // Velocity of a world point moving with the body.
  glm::vec3 GetPointVelocity(glm::vec3 worldPoint) const;

  // The body's pose as the physics has it (the object's origin and rotation).
  glm::vec3 GetPosition() const;
  glm::quat GetRotation() const;
  glm::vec3 GetWorldCenterOfMass() const;

  void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(glm::vec3 force, glm::vec3 worldPosition, ForceMode mode = ForceMode::Force);
  // Moves the object there for the next step; a kinematic body sweeps there with the matching velocity.
  void MovePosition(glm::vec3 worldPosition);
  void MoveRotation(glm::quat worldRotation);
  // Bodies never sleep; kept for the game code that asks.
  void WakeUp() {}
  bool IsSleeping() const { return false; }

  int GetCollisionGroup() const { return collisionGroup_; }
  void SetCollisionGroup(int group);
  bool IsCollidingWithOtherGroups() const { return collidesWithOtherGroups_; }
  void SetCollidesWithOtherGroups(bool collides);

  bool IsInWorld() const { return world_ != nullptr; }
  // The colliders that make up the body's solid shape, in compound order.
  const std::vector<Collider*>& GetSolidColliders() const { return solidColliders_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class Joint;
  friend class HingeJoint;
  friend class FixedJoint;

  bool IsDynamic() const { return !isKinematic_; }
  void ApplyMassProperties();
  void ApplyFactors();
  void ApplyGravityFlag();
  float FixedDeltaTime() const;
  // Object pose from the body's centre-of-mass transform.
  Pose GetBodyPose() const;

  float mass_ = 1.f;
  float drag_ = 0.f;
  float angularDrag_ = kDefaultAngularDrag;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  unsigned constraints_ = RigidbodyConstraints::None;
  float maxAngularVelocity_ = kDefaultMaxAngularVelocity;
  int collisionGroup_ = 0;
  bool collidesWithOtherGroups_ = true;

  // World bookkeeping.
  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCollisionShape> shape_;
  std::vector<std::unique_ptr<btCollisionShape>> childShapes_;
  std::vector<Collider*> solidColliders_;
  bool hasSolidShape_ = false;
  glm::vec3 localInertia_{1.f};
  Pose centerOfMass_;  // centre-of-mass frame in the object's frame
  Pose previousPose_, currentPose_;  // object poses after the last two steps, for interpolation
  glm::vec3 writtenPosition_{0.f};   // the object's pose as read back after the last write (moved by code if not)
  glm::quat writtenRotation_{1.f, 0.f, 0.f, 0.f};
  glm::vec3 preStepVelocity_{0.f}, preStepAngularVelocity_{0.f};  // at the start of the last step, for contacts
  glm::vec3 pendingVelocity_{0.f}, pendingAngularVelocity_{0.f};  // kept while the body is out of a world
  glm::vec3 pendingAngularAcceleration_{0.f};  // acceleration-mode torque of this step, spread over its substeps
  bool sweepPending_ = false;  // MovePosition/MoveRotation: a kinematic body sweeps to its new pose next step
};

}  // namespace engine
