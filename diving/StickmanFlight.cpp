// Stickman's motion from the crouch to the water: the aiming arrow, the take-off impulses (and the gainer's
// leg kick), the booster push, the trick torque of every physics step and the counting of flips.
#include <cmath>
#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>
#include <tuple>

#include "diving/Stickman.h"
#include "diving/StickmanPart.h"
#include "diving/World.h"
#include "engine/core/Core.h"
#include "engine/tween/Tween.h"

namespace {

constexpr float kArrowStartAngle = 45.f;
constexpr float kArrowSwing = 0.08f * 360.f;  // 28.8 degrees
constexpr float kArrowLeg = 1.5f;             // s per leg of the swing
constexpr glm::vec3 kArrowAboveHead{1.f, 2.f, 0.f};
constexpr float kGainerLegSpringFactor = 10.f;
constexpr float kGainerVerticalFactor = 0.04f;
constexpr float kGainerKickSeconds = 0.2f;
constexpr float kGainerFoldSeconds = 0.15f;
constexpr float kPushDelay = 0.1f;   // s from the pad's touch to the push, and from the push to the next one
constexpr float kPushSpeed = 1500.f;
constexpr float kPushForwardShare = 0.6f;
constexpr float kTorquePerSpeed = 500.f;
constexpr float kRisingTorqueShare = 0.02f;
// A tuck on the way up turns the body as an angular acceleration too, at twice the falling tuck's strength: the
// torque follows the speed, which is lowest around the apex, and without it a tuck from a low board (under two
// seconds of flight, half of it rising) could add less than one turn however early the player pressed.
constexpr float kRisingTuckTorqueShare = 2.f;
constexpr float kHalfFlipThreshold = 180.f;
// Frames a second of play, which the flip count was tuned at.
constexpr double kFlipTunedFrameRate = World::FRAME_RATE;
constexpr double kTickTolerance = 1e-3;       // of a tick: the frame clock's float steps drift a little

}  // namespace

// ---- Arrow ----

void Stickman::ProcArrowForce() {
  if (!arrowStart || !Head) return;
  arrowStart->SetPosition(Head->GetTransform().GetPosition() + kArrowAboveHead);
  arrowStart->SetLocalEulerAngles({0.f, 0.f, kArrowStartAngle});
  // The swing is what the player sees; the take-off impulses do not follow the arrow.
  if (auto* tweens = GetEngine().GetService<engine::TweenRunner>()) {
    tweens->StopAll(arrowStart->GetGameObject());
    tweens->RotateZPingPong(arrowStart->GetGameObject(), kArrowSwing, kArrowLeg).SetEase(engine::Ease::Linear);
  }
}

// ---- Take-off ----

void Stickman::AddImpulse(StickmanPart& part, glm::vec3 impulse) {
  if (forceListener) forceListener({&part, false, impulse, engine::ForceMode::Impulse});
  if (part.RBody) part.RBody->AddForce(impulse, engine::ForceMode::Impulse);
}

void Stickman::AddTorque(StickmanPart& part, glm::vec3 torque, engine::ForceMode mode) {
  if (forceListener) forceListener({&part, true, torque, mode});
  if (part.RBody) part.RBody->AddTorque(torque, mode);
}

void Stickman::StartForceJump(float forcemultiply) {
  if (arrowStart && arrowEnd) {
    const glm::vec3 span = arrowEnd->GetPosition() - arrowStart->GetPosition();
    if (glm::length(span) > 0.f) {
      const float cosine = glm::clamp(glm::dot(glm::normalize(span), glm::vec3(0.f, 1.f, 0.f)), -1.f, 1.f);
      StartJumpZAngle = glm::degrees(std::acos(cosine));
    }
  }
  engine::Log::Info(fmt::format("{}_", StartJumpZAngle));
  ZeroVelocity();
  if (!Head) return;
  AddImpulse(*Head, glm::vec3(0.f, 1.f, 0.f) * _jumpForce * forcemultiply);
  AddImpulse(*Head, glm::vec3(1.f, 0.f, 0.f) * _jumpForce);
}

void Stickman::SetGainerPose() {
  StopCoroutine(gainerRoutine_);
  gainerRoutine_ = StartCoroutine(GainerEnum());
}

// The gainer kicks its legs forward from the crouch while the feet are still fastened, then takes off with
// almost no vertical impulse: the swing of the legs supplies the lift.
engine::Routine Stickman::GainerEnum() {
  // The legs kick from the crouch with the feet still fastened. The whole body goes dynamic for it, not just the
  // legs: between a kinematic torso and fastened feet, legs driven straight have nowhere to go and are pulled
  // out of their joints. The torso may not turn while standing and the crouch's locks hold the upper body, so
  // the legs only lift and lower it.
  for (StickmanPart* part : {LegRU, LegRL, FootR, LegLU, LegLL, FootL, Body, Head, ArmRU, ArmRL, ArmLU, ArmLL})
    if (part && part->RBody) part->RBody->SetKinematic(false);
  for (auto [thigh, shin, foot] : {std::tuple{LegRU, LegRL, FootR}, std::tuple{LegLU, LegLL, FootL}}) {
    DriveJoint(thigh, 1.f, 45.f);
    DriveJoint(shin, kGainerLegSpringFactor, 0.f);
    DriveJoint(foot, kGainerLegSpringFactor, -30.f);
  }
  co_await engine::WaitFixedSeconds(kGainerKickSeconds);
  for (auto [thigh, shin, foot] : {std::tuple{LegRU, LegRL, FootR}, std::tuple{LegLU, LegLL, FootL}}) {
    DriveJoint(thigh, 1.f, 90.f);
    DriveJoint(shin, kGainerLegSpringFactor, -120.f);
    DriveJoint(foot, kGainerLegSpringFactor, 30.f);
  }
  co_await engine::WaitFixedSeconds(kGainerFoldSeconds);
  gainerRoutine_ = 0;
  ChangeState(FLYING, kGainerVerticalFactor);
}

// ---- Booster ----

void Stickman::StartPush() {
  if (IsPreparePushing) return;
  StartCoroutine(Push());
}

engine::Routine Stickman::Push() {
  IsPreparePushing = true;
  co_await engine::WaitFixedSeconds(kPushDelay);
  ZeroVelocity();
  // 1500 x 0.6 in single precision: 900.00006.
  if (Body) AddImpulse(*Body, glm::vec3(kPushSpeed * kPushForwardShare, kPushSpeed, 0.f));
  co_await engine::WaitFixedSeconds(kPushDelay);
  IsPreparePushing = false;
}

void Stickman::Jump() { SetBehaviourFlying(); }

engine::Routine Stickman::StartPrepare() {
  if (ItemHolding && !ItemHolding->IsDestroying()) {
    RemoveHolding();
    co_await engine::WaitSeconds(0.25);
  }
  SetArrowActive(true);
  if (currentTuck) SetStickPreparePose(currentTuck->isBackWards);
  ProcArrowForce();
  co_await engine::WaitSeconds(0.1);
}

// ---- Flight torque ----

std::pair<glm::vec3, engine::ForceMode> Stickman::ComputeFlightTorque(glm::vec3 torsoVelocity) const {
  const float speed = glm::length(torsoVelocity);
  const float multiply = currentTuck ? currentTuck->rotSpeedMultiply : 0.f;
  if (multiply == 0.f) return {glm::vec3(0.f, 0.f, -1.f), engine::ForceMode::Acceleration};
  const float side = currentTuck ? static_cast<float>(currentTuck->rotSide) : 1.f;
  const glm::vec3 torque = glm::vec3(0.f, 0.f, -1.f) * speed * kTorquePerSpeed * multiply * side * accleS;
  const bool rising = torsoVelocity.y > 0.f;
  if (stickState == TUCKING) return {rising ? torque * kRisingTuckTorqueShare : torque, engine::ForceMode::Acceleration};
  if (rising) return {torque * kRisingTorqueShare, engine::ForceMode::Force};
  return {torque * flyingRotMultiple, engine::ForceMode::Acceleration};
}

void Stickman::ApplyFlightTorque() {
  auto [torque, mode] = ComputeFlightTorque(Body->RBody->GetVelocity());
  AddTorque(*Body, torque, mode);
}

// ---- Flip counting ----

void Stickman::SampleSpin(double now, bool beforeStep) {
  if (!Body || !Body->RBody) return;
  // Tick j is at j / 90 s. A frame at 90 a second samples its own tick after the physics steps due by then; a
  // step at the same moment as a tick runs before that frame's sample (the engine's steps allow 1e-7 s early).
  const double ticks = now * kFlipTunedFrameRate;
  const long last = beforeStep ? static_cast<long>(std::ceil(ticks - kTickTolerance)) - 1
                               : static_cast<long>(std::floor(ticks + kTickTolerance));
  if (spinTick < 0) {
    if (beforeStep) return;
    spinTick = last - 1;  // the first frame takes one sample, as the tuned count did
  }
  const float spin = Body->RBody->GetAngularVelocity().z;
  for (; spinTick < last; ++spinTick) CountFlip(spin);
}

bool Stickman::CountFlip(float angularSpeedZ) {
  // Tuned to one sample per frame at 90 frames per second (SampleSpin supplies those samples at any rate).
  body_rotation += angularSpeedZ;
  if (std::fabs(body_rotation) <= kHalfFlipThreshold) return false;
  tempFlip += 0.5f;
  body_rotation = 0.f;
  onHalfFlip.Invoke(tempFlip);
  return true;
}
