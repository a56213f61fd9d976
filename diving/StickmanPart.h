#pragma once
// One limb segment of the diver: its rigid body, the hinge that links it to its parent segment (none on the
// torso), and the spring requests that pose it. Also reports its contacts to its diver: a strike on "Ground"
// and an entry into "Water" both count toward the diver's judgement.
//
// Poses are made only through joint springs: a target angle in degrees in the joint's own convention (0 in the
// template's rest pose, -180..180), a spring and a damper; the physics pulls the limb there. At most one timed
// routine runs on a part (a two-step move or a cycle); every new request ends it, so the last request wins.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"

class Stickman;

class StickmanPart : public engine::Component {
 public:
  // A stiffness this high is used as a lock: it holds a joint where it is.
  static constexpr float kLockSpring = 500000.f;
  static constexpr float kSmootherWait = 0.25f;  // s between the two steps of a long move
  static constexpr float kCycleWait = 0.5f;      // s between the entries of a spring cycle
  static constexpr float kHitPitch = 0.86f;      // pitch of the hit cue

  engine::HingeJoint* _hingeJoint = nullptr;  // absent on the torso
  engine::Rigidbody* RBody = nullptr;
  ::Stickman* Stickman = nullptr;  // set by the diver when it is created
  bool isOnWater = false;          // kept from the template; nothing reads it
  glm::vec3 _basePosition{0.f};    // local position in the standing pose
  bool CanGetHit = true;           // a strike on "Ground" counts as a hit

  engine::HingeJoint* GetHingeJoint() const { return _hingeJoint; }
  void SetHingeJoint(engine::HingeJoint* joint) { _hingeJoint = joint; }
  engine::Rigidbody* GetRBody() const { return RBody; }
  void SetRBody(engine::Rigidbody* body) { RBody = body; }
  ::Stickman* GetStickman() const { return Stickman; }
  void SetStickman(::Stickman* diver) { Stickman = diver; }
  // The Z local Euler angle (0..360) as text, shortest form ("315", "44.5"), for the pose capture.
  std::string GetZAngle() const;

  void Awake() override;

  // Lock: spring 500000, damper 0, target = the current angle. Leaves a running move alone.
  void SetSpring();
  // Drives the joint toward a target in degrees (values above 180 mean value - 360). A move of more than 180
  // degrees goes in two steps, through a point 90 degrees short of the target, so the limb does not swing
  // through its back side. Cancels any running move or cycle on this part.
  void SetSpring(float springF, float damperF, float targetPositionF);
  // Cycles the joint through the springs, one every 0.5 s, until the next request on this part.
  void SetSpring(const std::vector<engine::JointSpring>& springs);
  engine::Routine SpringSmoother(float springF, float damperF, float targetPositionF1, float targetPositionF2);
  engine::Routine SetSpringArray(std::vector<engine::JointSpring> springs);
  // Back to the standing position, joint locked where it is.
  void ResetPose();

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(const engine::Collision& collision) override;

  // Pose angles above 180 are written for value - 360.
  static float NormaliseTarget(float target) { return target > 180.f ? target - 360.f : target; }
  // True when the joint at currentAngle must not go straight to target (more than 180 degrees away).
  static bool IsLongMove(float currentAngle, float target);
  // The intermediate target of a long move: 90 degrees from the target, on the side of the current angle.
  static float FirstStepTarget(float currentAngle, float target);

 private:
  void ApplySpring(float spring, float damper, float target);
};
