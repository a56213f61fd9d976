#include "engine/physics/HingeJoint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringDrive.h"
#include "engine/physics/internal/BulletMath.h"

namespace engine {

namespace {
constexpr float kDegrees = 57.29577951308232f;
constexpr float kRadians = 1.f / kDegrees;

// The shortest turn that takes +Z onto the (unit) axis.
glm::quat RotationFromZ(glm::vec3 axis) {
  const glm::vec3 z(0.f, 0.f, 1.f);
  const float cosine = glm::dot(z, axis);
  if (cosine > 0.99999f) return glm::quat(1.f, 0.f, 0.f, 0.f);
  if (cosine < -0.99999f) return glm::angleAxis(3.14159265f, glm::vec3(1.f, 0.f, 0.f));
  return glm::angleAxis(std::acos(cosine), glm::normalize(glm::cross(z, axis)));
}
}  // namespace

void HingeJoint::SetAxis(glm::vec3 localAxis) {
  if (glm::length(localAxis) < 1e-6f) return;
  axis_ = glm::normalize(localAxis);
  Recapture();
}

void HingeJoint::SetUsingLimits(bool useLimits) {
  useLimits_ = useLimits;
  ApplyLimits();
}

void HingeJoint::SetLimits(JointLimits limits) {
  limits_ = {SpringDrive::WrapDegrees(limits.min), SpringDrive::WrapDegrees(limits.max)};
  if (limits.max >= 180.f) limits_.max = 180.f;  // 180 is a valid upper bound, not -180
  ApplyLimits();
}

Pose HingeJoint::GetLocalFrame() const {
  Pose frame = Joint::GetLocalFrame();
  // The frame's Z is the hinge axis.
  frame.rotation = RotationFromZ(axis_);
  return frame;
}

float HingeJoint::GetAngle() const {
  if (!HasFrames()) return 0.f;
  const glm::quat relative = glm::inverse(GetConnectedFrameWorld().rotation) * GetOwnFrameWorld().rotation;
  // Twist about the frame's Z: the part of the relative rotation that turns about the hinge axis.
  return SpringDrive::WrapDegrees(2.f * std::atan2(relative.z, relative.w) * kDegrees);
}

float HingeJoint::GetVelocity() const {
  const Rigidbody* own = GetOwnBody();
  if (!own || !HasFrames()) return 0.f;
  const glm::vec3 axis = GetOwnFrameWorld().rotation * glm::vec3(0.f, 0.f, 1.f);
  glm::vec3 relative = own->GetAngularVelocity();
  if (const Rigidbody* connected = GetConnectedBody()) relative -= connected->GetAngularVelocity();
  return glm::dot(relative, axis) * kDegrees;
}

std::unique_ptr<btTypedConstraint> HingeJoint::CreateConstraint(btRigidBody& own, btRigidBody& connected,
                                                                const btTransform& ownFrame,
                                                                const btTransform& connectedFrame) {
  // Own body first: Bullet's hinge angle is then body A's turn relative to body B, our convention.
  return std::make_unique<btHingeConstraint>(own, connected, ownFrame, connectedFrame, false);
}

void HingeJoint::OnConstraintCreated() { ApplyLimits(); }

void HingeJoint::ApplyLimits() {
  auto* hinge = static_cast<btHingeConstraint*>(GetConstraint());
  if (!hinge) return;
  if (useLimits_) hinge->setLimit(limits_.min * kRadians, limits_.max * kRadians, 0.9f, 0.3f, 1.f);
  else hinge->setLimit(1.f, -1.f);  // a lower bound above the upper one frees the hinge
}

float HingeJoint::ClampedTargetRadians() const {
  float target = SpringDrive::WrapDegrees(spring_.targetPosition);
  if (useLimits_) target = std::clamp(target, std::min(limits_.min, limits_.max), std::max(limits_.min, limits_.max));
  return target * kRadians;
}

void HingeJoint::PreStep(float dt) {
  auto* hinge = static_cast<btHingeConstraint*>(GetConstraint());
  if (!hinge) return;
  if (!useSpring_) {
    hinge->enableMotor(false);
    return;
  }
  btRigidBody& a = hinge->getRigidBodyA();
  btRigidBody& b = hinge->getRigidBodyB();
  const btVector3 axis = a.getWorldTransform().getBasis() * hinge->getAFrame().getBasis().getColumn(2);
  // Effective inertia of the pair about the axis: how much spin one unit of angular impulse buys.
  const btScalar inverse = axis.dot(a.getInvInertiaTensorWorld() * axis * a.getAngularFactor()) +
                           axis.dot(b.getInvInertiaTensorWorld() * axis * b.getAngularFactor());
  if (!(inverse > 0.f)) {
    hinge->enableMotor(false);
    return;
  }
  const float inertia = 1.f / inverse;
  const float velocity = axis.dot(a.getAngularVelocity() - b.getAngularVelocity());
  const float error = SpringDrive::WrapRadians(hinge->getHingeAngle() - ClampedTargetRadians());
  // The drive's speed is limited relative to the parent, not to the part's own angular speed cap: with that
  // cap a torso already spinning at it held every joint that must turn the same way at zero relative speed,
  // and the poses never formed. The substeps keep the joints together when the cap takes back spin the drive
  // gave. The limit tames the legs unfolding from the crouch against the platform at the take-off (without
  // it they throw the body 6 units higher, and the gainer's kick slams a thigh into the board).
  const float target = std::clamp(
      SpringDrive::TargetVelocity(inertia, velocity, error, spring_.spring, spring_.damper, dt), -kMaxDriveSpeed,
      kMaxDriveSpeed);
  const float maxImpulse = inertia * (std::abs(target - velocity) + kMotorHeadroom);
  hinge->enableAngularMotor(true, target, maxImpulse);
}

}  // namespace engine
