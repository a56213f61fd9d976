/*
 * Keeps a joint's two frames and ties its registration in the physics world to the component's
 * lifetime. Both frames are captured from one world pose, so they coincide at that moment and a
 * later difference is the joint's error or, for a hinge, its angle. The world builds and drops the
 * constraint itself.
 */
#include "engine/physics/Joint.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"

namespace engine {

namespace {
Pose ObjectPose(const GameObject& object) {
  return {object.GetTransform().GetPosition(), object.GetTransform().GetRotation()};
}
}  // namespace

Joint::Joint() = default;

Joint::~Joint() {
  if (world_) world_->RemoveJoint(*this);
}

void Joint::SetConnectedBody(Rigidbody* body) {
  connectedBody_ = body;
  // Remembers that a body was wanted, so a reference that later turns null means a lost body, not
  // a link to the world.
  hasConnectedBody_ = body != nullptr;
  Recapture();
}

void Joint::SetAnchor(glm::vec3 localAnchor) {
  anchor_ = localAnchor;
  Recapture();
}

void Joint::OnEnable() {
  if (auto* world = GetEngine().GetService<PhysicsWorld>()) world->AddJoint(*this);
}

void Joint::OnDisable() {
  if (world_) world_->RemoveJoint(*this);
}

void Joint::OnDestroy() {
  if (world_) world_->RemoveJoint(*this);
}

Pose Joint::GetLocalFrame() const { return {anchor_ * GetTransform().GetLossyScale(), glm::quat(1.f, 0.f, 0.f, 0.f)}; }

void Joint::Recapture() {
  if (world_) world_->RebuildJoint(*this);
  else hasFrames_ = false;  // taken when the joint is next enabled
}

Rigidbody* Joint::GetOwnBody() const { return GetGameObject().GetComponent<Rigidbody>(); }

Pose Joint::GetOwnFrameWorld() const { return ObjectPose(GetGameObject()) * ownFrame_; }

Pose Joint::GetConnectedFrameWorld() const {
  if (Rigidbody* connected = connectedBody_.Get()) return ObjectPose(connected->GetGameObject()) * connectedFrame_;
  return connectedFrame_;
}

void Joint::CaptureFrames() {
  ownFrame_ = GetLocalFrame();
  const Pose ownWorld = ObjectPose(GetGameObject()) * ownFrame_;
  Rigidbody* connected = connectedBody_.Get();
  // With the own frame at x = 5 and the connected object at x = 2, both unrotated, this stores x =
  // 3.
  connectedFrame_ = connected ? ObjectPose(connected->GetGameObject()).Inverse() * ownWorld : ownWorld;
  hasFrames_ = true;
}

bool Joint::ReferencesBody(const Rigidbody& body) const {
  // A live constraint is matched by the bodies it was built with, whatever connectedBody_ says by
  // now.
  if (constraint_) return linkedOwn_ == &body || linkedConnected_ == &body;
  return GetOwnBody() == &body || connectedBody_.Get() == &body;
}

}  // namespace engine
