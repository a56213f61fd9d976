// Stickman's poses: the standing and crouching poses set the parts directly; the flight, tuck, head and water
// poses only give the joints spring targets and let the physics pull the limbs there.
#include <glm/gtc/quaternion.hpp>

#include "diving/Stickman.h"
#include "diving/StickmanPart.h"
#include "engine/core/Core.h"

namespace {

constexpr float kTuckSpringFactor = 3.f;
constexpr float kWaterSpringFactor = 0.5f;

void SetLocalEuler(StickmanPart* part, glm::vec3 degrees) {
  if (part) part->GetTransform().SetLocalEulerAngles(degrees);
}

}  // namespace

// The jittered base spring times factor (the damper is never scaled), drawn spring first, then damper.
void Stickman::DriveJoint(StickmanPart* part, float springFactor, float target) {
  if (!part) return;
  // Separate locals fix the order of the two draws, since C++ leaves the evaluation order of call
  // arguments open.
  const float spring = GetSpringForce() * springFactor;
  const float damper = GetDamperForce();
  part->SetSpring(spring, damper, target);
}

void Stickman::SetStickBasePose(bool isBackWards) {
  SetLocalEuler(Body, {0.f, isBackWards ? 180.f : 0.f, 0.f});
  for (StickmanPart* part : GetJointParts()) SetLocalEuler(part, glm::vec3(0.f));
  // Runs after the angles are set, because ResetPose locks each hinge at the angle it reads at
  // that moment.
  for (StickmanPart* part : GetParts())
    if (part) part->ResetPose();
}

void Stickman::SetStickPreparePose(bool isBackWards) {
  SetBodyKinematic(true);
  if (!Body || !FootL) return;
  const glm::vec3 footBefore = FootL->GetTransform().GetPosition();
  SetLocalEuler(Body, {0.f, isBackWards ? 180.f : 0.f, -30.f});
  SetLocalEuler(Head, glm::vec3(0.f));
  const float upperArm = isBackWards ? -15.f : 150.f;
  const float foreArm = isBackWards ? 0.f : 45.f;
  for (StickmanPart* part : {ArmRU, ArmLU}) SetLocalEuler(part, {0.f, 0.f, upperArm});
  for (StickmanPart* part : {ArmRL, ArmLL}) SetLocalEuler(part, {0.f, 0.f, foreArm});
  // Torso -30, thigh 90, lower leg -90 and foot 30 add up to 0, so the foot keeps its standing
  // angle when each segment turns with its parent.
  for (StickmanPart* part : {LegRU, LegLU}) SetLocalEuler(part, {0.f, 0.f, 90.f});
  for (StickmanPart* part : {LegRL, LegLL}) SetLocalEuler(part, {0.f, 0.f, -90.f});
  for (StickmanPart* part : {FootR, FootL}) SetLocalEuler(part, {0.f, 0.f, 30.f});
  // Keep the left foot where it stood: the crouch folds the body down onto it.
  const glm::vec3 shift = footBefore - FootL->GetTransform().GetPosition();
  engine::Transform& torso = Body->GetTransform();
  // If the crouch raised the foot by 0.4, the torso drops by 0.4. A world shift is added to a
  // local position here, which matches only while the torso's parent is neither rotated nor
  // scaled.
  torso.SetLocalPosition(torso.GetLocalPosition() + glm::vec3(shift.x, shift.y, 0.f));
  for (StickmanPart* part : GetJointParts())
    if (part) part->SetSpring();
}

void Stickman::SetBehaviourFlying() {
  // Entry i belongs to joint i of the pose-string order, Head first and FootL last, and
  // GetJointParts has to return the parts in that same order. Tuck and SetBehaviourCustom rely on
  // it too.
  const float targets[11] = {0.f, 150.f, 30.f, 150.f, 30.f, 0.f, -15.f, -45.f, 0.f, -15.f, -45.f};
  auto parts = GetJointParts();
  for (int i = 0; i < 11; ++i)
    DriveJoint(parts[i], 1.f, targets[i]);
}

void Stickman::SetBehaviourHeadDown() {
  DriveJoint(Head, 1.f, 0.f);
}

void Stickman::SetBehaviourBellyDown() {
  DriveJoint(Head, 1.f, -15.f);
}

void Stickman::SetBehaviourBackDown() {
  DriveJoint(Head, 1.f, 15.f);
}

void Stickman::SetBehaviourCustom(const std::string& jointPose) {
  auto angles = StickmanTuckData::ParsePoseFloats(jointPose);
  // Checked before any joint is driven, so a bad string leaves the pose as it was.
  if (!angles) {
    engine::Log::Warning("Stickman: not a pose string: \"" + jointPose + "\"");
    return;
  }
  auto parts = GetJointParts();
  for (int i = 0; i < 11; ++i)
    DriveJoint(parts[i], 1.f, (*angles)[i]);
}

void Stickman::Tuck(const StickmanTuckData& tuckdata) {
  auto parts = GetJointParts();
  for (int i = 0; i < 11; ++i) DriveJoint(parts[i], kTuckSpringFactor, static_cast<float>(tuckdata.jointPose[i]));
}

void Stickman::SetBehaviourOnWater() {
  auto fixed = [this](StickmanPart* part, float target) { DriveJoint(part, kWaterSpringFactor, target); };
  auto paddle = [this](StickmanPart* part, float first, float second) {
    if (!part) return;
    std::vector<engine::JointSpring> cycle;
    for (float target : {first, second}) {
      const float spring = GetSpringForce() * kWaterSpringFactor;
      cycle.push_back(engine::JointSpring{spring, GetDamperForce(), target});
    }
    part->SetSpring(cycle);
  };
  fixed(Head, 10.f);
  // Left and right start at opposite ends: ArmRU goes to 60 while ArmLU goes to 30, and they swap
  // every 0.5 s.
  paddle(ArmRU, 60.f, 30.f);
  paddle(ArmLU, 30.f, 60.f);
  paddle(ArmRL, 30.f, 45.f);
  paddle(ArmLL, 45.f, 30.f);
  paddle(LegLU, 5.f, -5.f);
  paddle(LegRU, -5.f, 5.f);
  paddle(LegLL, -15.f, 15.f);
  paddle(LegRL, 15.f, -15.f);
  fixed(FootL, -30.f);
  fixed(FootR, -30.f);
}

void Stickman::ChooseFlightPose() {
  const glm::vec3 velocity = Body->RBody->GetVelocity();
  // A body that is rising or level takes the pose chosen by its trick; without a trick the id is
  // -1 and the plain flying pose is used.
  if (velocity.y >= 0.f) {
    const int id = currentTuck ? currentTuck->id : -1;
    // The ninth number, 315, belongs to LegLU and reaches the joint as 315 - 360 = -45, opposite
    // to LegRU at 45.
    if (id == 9) SetBehaviourCustom("0:180:45:120:0:45:0:0:315:345:0");
    else if (id == 11) SetBehaviourCustom("15:180:0:180:0:0:0:0:0:0:0");
    else if (id == 12) SetBehaviourCustom("345:160:0:160:0:25:330:0:15:330:0");
    else if (id >= 18 && id <= 21) SetBehaviourCustom("345:315:0:315:0:0:0:330:0:0:330");
    else SetBehaviourFlying();
    return;
  }
  // While falling, the belly flag wins over the back flag, and that one over head down. These
  // three drive the head alone, so the other joints keep their last springs.
  if (bellyDown) SetBehaviourBellyDown();
  else if (backDown) SetBehaviourBackDown();
  else if (headDown) SetBehaviourHeadDown();
  else SetBehaviourFlying();
}
