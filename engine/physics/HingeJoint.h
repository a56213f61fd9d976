#pragma once
// A hinge on the child part of a limb, turning about an axis of this object (Z by default) around the anchor,
// relative to the connected (parent) part.
//
// Angle convention: the angle is this part's rotation about the axis relative to its parent, in degrees from
// -180 to 180, counter-clockwise positive about +Z (X turning toward Y, as on screen), and 0 in the pose the
// parts had when the joint was created: the template's rest pose (standing straight, arms hanging, toes
// toward +X, facing the sea). So upper arms at 150 are raised overhead and forward, thighs at 90 lift the
// knees forward, shins at -90 fold the knees, feet at -45 point the toes.
//
// The spring drive pulls the angle toward spring.targetPosition. It is solved implicitly (see SpringDrive.h)
// and applied as a velocity motor each physics step, so the 500000 lock holds a limb still at the 0.02 s step.
// A target outside the limits is clamped to them.
#include "engine/physics/Joint.h"
#include "engine/physics/JointSpring.h"

namespace engine {

class HingeJoint : public Joint {
 public:
  glm::vec3 GetAxis() const { return axis_; }
  void SetAxis(glm::vec3 localAxis);

  bool IsUsingLimits() const { return useLimits_; }
  void SetUsingLimits(bool useLimits);
  JointLimits GetLimits() const { return limits_; }
  void SetLimits(JointLimits limits);

  bool IsUsingSpring() const { return useSpring_; }
  void SetUsingSpring(bool useSpring) { useSpring_ = useSpring; }
  JointSpring GetSpring() const { return spring_; }
  void SetSpring(JointSpring spring) { spring_ = spring; }

  // Current angle, degrees in [-180, 180), from the objects' transforms.
  float GetAngle() const;
  // Relative angular velocity about the axis, degrees per second, counter-clockwise positive.
  float GetVelocity() const;

  // How far the motor may change the joint's spin in one step, in rad/s of the effective inertia, beyond what
  // the spring itself asks: enough to hold a limb against gravity and its neighbours without sag.
  static constexpr float kMotorHeadroom = 1000.f;
  // The fastest the drive turns the joint, rad/s relative to the parent (about 690 degrees a second).
  static constexpr float kMaxDriveSpeed = 12.f;

 protected:
  Pose GetLocalFrame() const override;

 private:
  std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& own, btRigidBody& connected,
                                                      const btTransform& ownFrame,
                                                      const btTransform& connectedFrame) override;
  void OnConstraintCreated() override;
  void PreStep(float dt) override;
  void ApplyLimits();
  float ClampedTargetRadians() const;

  glm::vec3 axis_{0.f, 0.f, 1.f};
  bool useLimits_ = false;
  JointLimits limits_;
  bool useSpring_ = false;
  JointSpring spring_;
};

}  // namespace engine
