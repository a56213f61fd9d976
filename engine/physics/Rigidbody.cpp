/*
 * Holds a body's settings and turns them into state of the Bullet body that the world steps.
 * Setters store the value first and touch Bullet only while body_ exists, and changes to the
 * kinematic flag or collision filtering go through the world's ReAddBody. Velocities set without a
 * body wait in the pending fields, whereas forces and torques are then dropped. Bullet tracks the
 * centre of mass while the game sees the object's origin, so centerOfMass_ converts between the
 * two.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/BulletMath.h"

namespace engine {

using bullet::ToBt;
using bullet::ToGlm;

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  if (world_) world_->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
  if (auto* world = GetEngine().GetService<PhysicsWorld>()) world->AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->RemoveBody(*this);
}

void Rigidbody::OnDestroy() {
  if (world_) world_->RemoveBody(*this);
}

// The floor keeps the mass above zero, because Bullet gives a body of zero mass an infinite one
// that forces cannot move.
void Rigidbody::SetMass(float kg) {
  mass_ = std::max(kg, 1e-7f);
  if (body_) ApplyMassProperties();
}

void Rigidbody::SetDrag(float drag) { drag_ = std::max(0.f, drag); }
void Rigidbody::SetAngularDrag(float drag) { angularDrag_ = std::max(0.f, drag); }

void Rigidbody::SetUsingGravity(bool useGravity) {
  useGravity_ = useGravity;
  if (body_) ApplyGravityFlag();
}

// The flag changes before the world re-adds the body, since ApplyMassProperties chooses its branch
// by it.
void Rigidbody::SetKinematic(bool isKinematic) {
  if (isKinematic_ == isKinematic) return;
  isKinematic_ = isKinematic;
  if (!isKinematic) {
    SetVelocity(glm::vec3(0.f));
    SetAngularVelocity(glm::vec3(0.f));
  }
  if (world_) world_->ReAddBody(*this);
}

void Rigidbody::SetConstraints(unsigned constraints) {
  constraints_ = constraints;
  if (body_) ApplyFactors();
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) { maxAngularVelocity_ = std::max(0.f, radiansPerSecond); }

glm::vec3 Rigidbody::GetVelocity() const { return body_ ? ToGlm(body_->getLinearVelocity()) : pendingVelocity_; }

// Frozen axes are masked out here because Bullet's setter ignores the linear factor. The pending
// value is stored unmasked.
void Rigidbody::SetVelocity(glm::vec3 velocity) {
  if (!body_) {
    pendingVelocity_ = velocity;
    return;
  }
  body_->setLinearVelocity(ToBt(velocity) * body_->getLinearFactor());
  body_->activate(true);
}

glm::vec3 Rigidbody::GetAngularVelocity() const {
  return body_ ? ToGlm(body_->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(glm::vec3 radiansPerSecond) {
  if (!body_) {
    pendingAngularVelocity_ = radiansPerSecond;
    return;
  }
  body_->setAngularVelocity(ToBt(radiansPerSecond) * body_->getAngularFactor());
  body_->activate(true);
}

// Velocity of the centre plus angular velocity cross arm: spinning at (0, 0, 2), a point 1 m along
// x from the centre gains (0, 2, 0).
glm::vec3 Rigidbody::GetPointVelocity(glm::vec3 worldPoint) const {
  if (!body_) return pendingVelocity_ + glm::cross(pendingAngularVelocity_, worldPoint - GetWorldCenterOfMass());
  // Despite its name, Bullet's call takes an offset from the centre of mass in world axes.
  return ToGlm(body_->getVelocityInLocalPoint(ToBt(worldPoint) - body_->getCenterOfMassPosition()));
}

glm::vec3 Rigidbody::GetPosition() const { return body_ ? GetBodyPose().position : GetTransform().GetPosition(); }
glm::quat Rigidbody::GetRotation() const { return body_ ? GetBodyPose().rotation : GetTransform().GetRotation(); }

glm::vec3 Rigidbody::GetWorldCenterOfMass() const {
  if (body_) return ToGlm(body_->getCenterOfMassPosition());
  const Pose object{GetTransform().GetPosition(), GetTransform().GetRotation()};
  return object.TransformPoint(centerOfMass_.position);
}

// Force is accumulated for the step, while the other modes change the velocity at once.
// Acceleration adds one fixed step's worth: 10 m/s² at a step of 0.02 s gives 0.2 m/s, whatever
// the mass.
void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
  if (!body_ || isKinematic_) return;
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force: body_->applyCentralForce(f); break;
    case ForceMode::Impulse: body_->applyCentralImpulse(f); break;
    case ForceMode::Acceleration:
      body_->setLinearVelocity(body_->getLinearVelocity() + f * FixedDeltaTime() * body_->getLinearFactor());
      break;
    case ForceMode::VelocityChange:
      body_->setLinearVelocity(body_->getLinearVelocity() + f * body_->getLinearFactor());
      break;
  }
  body_->activate(true);
}

void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
  if (!body_ || isKinematic_) return;
  const btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force: body_->applyTorque(t); break;
    case ForceMode::Impulse: body_->applyTorqueImpulse(t); break;
    case ForceMode::Acceleration:  // over the next step's substeps (the world's pre-tick)
      // Calls within a step add up, and frozen axes are removed before the sum.
      pendingAngularAcceleration_ += ToGlm(t * body_->getAngularFactor());
      break;
    case ForceMode::VelocityChange:
      body_->setAngularVelocity(body_->getAngularVelocity() + t * body_->getAngularFactor());
      break;
  }
  body_->activate(true);
}

void Rigidbody::AddForceAtPosition(glm::vec3 force, glm::vec3 worldPosition, ForceMode mode) {
  if (!body_ || isKinematic_) return;
  const btVector3 f = ToBt(force);
  const btVector3 arm = ToBt(worldPosition) - body_->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force: body_->applyForce(f, arm); break;
    case ForceMode::Impulse: body_->applyImpulse(f, arm); break;
    case ForceMode::Acceleration:
    case ForceMode::VelocityChange: {
      // Mass-independent modes: the force a body of this mass would need for that change, applied at once.
      const float scale = mass_ * (mode == ForceMode::Acceleration ? FixedDeltaTime() : 1.f);
      // With mass 2, acceleration 10 and a step of 0.02 s the impulse is 0.4 N s, so the centre
      // gains 0.2 m/s. Mass cancels in the spin too, as the inertia is proportional to it.
      body_->applyImpulse(f * scale, arm);
      break;
    }
  }
  body_->activate(true);
}

// Only the transform changes here, so while a body exists GetPosition still reports the old
// physics pose until the world takes the new one in.
void Rigidbody::MovePosition(glm::vec3 worldPosition) {
  GetTransform().SetPosition(worldPosition);
  sweepPending_ = isKinematic_;
}

void Rigidbody::MoveRotation(glm::quat worldRotation) {
  GetTransform().SetRotation(worldRotation);
  sweepPending_ = isKinematic_;
}

void Rigidbody::SetCollisionGroup(int group) {
  if (collisionGroup_ == group) return;
  collisionGroup_ = group;
  if (world_) world_->ReAddBody(*this);
}

void Rigidbody::SetCollidesWithOtherGroups(bool collides) {
  if (collidesWithOtherGroups_ == collides) return;
  collidesWithOtherGroups_ = collides;
  if (world_) world_->ReAddBody(*this);
}

// Needs body_. The flags are read before setMassProps and written after it, which overrides the
// static flag Bullet sets for zero mass.
void Rigidbody::ApplyMassProperties() {
  int flags = body_->getCollisionFlags();
  if (isKinematic_) {
    body_->setMassProps(0.f, btVector3(0, 0, 0));
    // Bullet marks massless bodies static; a kinematic one is moved each step instead.
    flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
  } else {
    // localInertia_ is per kilogram, so a mass change needs no new shape computation: 0.4 at 5 kg
    // gives 2.
    body_->setMassProps(mass_, ToBt(localInertia_ * mass_));
    flags &= ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  }
  body_->setCollisionFlags(flags);
  body_->updateInertiaTensor();
  // Comes after the mass because Bullet's setGravity converts the acceleration to a force using
  // the current mass.
  ApplyGravityFlag();
}

// Bullet's factors filter later forces and impulses, not motion already present, so the velocities
// are masked as well: freezing Y turns (3, -2, 0) into (3, 0, 0).
void Rigidbody::ApplyFactors() {
  auto free = [&](unsigned flag) { return (constraints_ & flag) ? 0.f : 1.f; };
  const btVector3 linear(free(FreezePositionX), free(FreezePositionY), free(FreezePositionZ));
  const btVector3 angular(free(FreezeRotationX), free(FreezeRotationY), free(FreezeRotationZ));
  body_->setLinearFactor(linear);
  body_->setAngularFactor(angular);
  body_->setLinearVelocity(body_->getLinearVelocity() * linear);
  body_->setAngularVelocity(body_->getAngularVelocity() * angular);
}

// The disable flag stops Bullet from putting the world's gravity back when the body is added or
// the world's gravity changes.
void Rigidbody::ApplyGravityFlag() {
  int flags = body_->getFlags();
  if (useGravity_ && world_) {
    body_->setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(ToBt(world_->GetGravity()));
  } else {
    body_->setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(btVector3(0, 0, 0));
  }
}

float Rigidbody::FixedDeltaTime() const { return GetEngine().GetTime().GetFixedDeltaTime(); }

// The body transform is object pose times centre-of-mass frame, so the inverse recovers the
// object. Unrotated, with the centre at (0, 1, 0) and the body at (0, 5, 0), the object is at (0,
// 4, 0).
Pose Rigidbody::GetBodyPose() const { return bullet::ToPose(body_->getWorldTransform()) * centerOfMass_.Inverse(); }

}  // namespace engine
