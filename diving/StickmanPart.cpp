/*
 * Turns pose targets into hinge springs for one body part and reports that part's contacts to its
 * diver. A new target goes straight to the hinge or, for a move of more than half a turn, by way
 * of a nearer one; a list of springs is cycled until something stops it. Both kinds of request
 * first cancel the part's running coroutines, so the latest one wins. Ground hits and water
 * entries raise the same counter on the diver.
 */
#include "diving/StickmanPart.h"

#include <cmath>
#include <fmt/format.h>

#include "diving/Stickman.h"
#include "engine/core/Core.h"
#include "sound/SoundManager.h"

namespace {
constexpr float kDefaultDamper = 250.f;  // a part without a diver (tools) resets with the template damper
constexpr float kDamperJitter = 0.1f;    // +-10 % of the damper on every reset
}  // namespace

std::string StickmanPart::GetZAngle() const { return fmt::format("{}", GetTransform().GetLocalEulerAngles().z); }

void StickmanPart::Awake() {
  _hingeJoint = GetGameObject().GetComponent<engine::HingeJoint>();
  RBody = GetGameObject().GetComponent<engine::Rigidbody>();
  _basePosition = GetTransform().GetLocalPosition();
}

bool StickmanPart::IsLongMove(float currentAngle, float target) { return std::fabs(currentAngle - target) > 180.f; }

// Stops 90 degrees short of the target on the near side: from -100 to 120 is a move of 220, so the
// first step aims at 30.
float StickmanPart::FirstStepTarget(float currentAngle, float target) {
  return target < currentAngle ? target + 90.f : target - 90.f;
}

void StickmanPart::ApplySpring(float spring, float damper, float target) {
  if (_hingeJoint) _hingeJoint->SetSpring(engine::JointSpring{spring, damper, target});
}

// Holds the joint at its present angle. Running coroutines are not stopped here, so a smoother or
// cycle in progress can still overwrite the lock.
void StickmanPart::SetSpring() {
  if (_hingeJoint) ApplySpring(kLockSpring, 0.f, _hingeJoint->GetAngle());
}

void StickmanPart::SetSpring(float springF, float damperF, float targetPositionF) {
  StopAllCoroutines();
  if (!_hingeJoint) return;
  const float target = NormaliseTarget(targetPositionF);
  const float angle = _hingeJoint->GetAngle();
  if (IsLongMove(angle, target))
    StartCoroutine(SpringSmoother(springF, damperF, FirstStepTarget(angle, target), target));
  else
    ApplySpring(springF, damperF, target);
}

// An empty list only stops the current motion; it must not reach SetSpringArray, whose modulo
// would divide by zero.
void StickmanPart::SetSpring(const std::vector<engine::JointSpring>& springs) {
  StopAllCoroutines();
  if (!springs.empty()) StartCoroutine(SetSpringArray(springs));
}

engine::Routine StickmanPart::SpringSmoother(float springF, float damperF, float targetPositionF1,
                                             float targetPositionF2) {
  ApplySpring(springF, damperF, targetPositionF1);
  co_await engine::WaitFixedSeconds(kSmootherWait);
  // Checks the distance again: a limb that has not come round yet gets a further two-step move.
  SetSpring(springF, damperF, targetPositionF2);
}

// Takes the list by value because the coroutine outlives the caller's vector.
engine::Routine StickmanPart::SetSpringArray(std::vector<engine::JointSpring> springs) {
  for (size_t i = 0;; i = (i + 1) % springs.size()) {
    if (_hingeJoint) _hingeJoint->SetSpring(springs[i]);
    co_await engine::WaitSeconds(kCycleWait);
  }
}

void StickmanPart::ResetPose() {
  GetTransform().SetLocalPosition(_basePosition);
  if (_hingeJoint) {
    const float damper = Stickman ? Stickman->partDamper : kDefaultDamper;
    const float jitter = GetEngine().GetRandom().Range(-kDamperJitter * damper, kDamperJitter * damper);
    // With a damper of 250 the result lies between 225 and 275.
    SetSpring(kLockSpring, damper + jitter, _hingeJoint->GetAngle());
  }
  StopAllCoroutines();
}

void StickmanPart::OnCollisionEnter(const engine::Collision& collision) {
  if (!Stickman || !collision.other || !collision.other->CompareTag("Ground")) return;
  if (Stickman->EnableSoundHit && SoundManager::instance)
    SoundManager::instance->PlayClipOneShotAt(SoundManager::instance->c_hit, kHitPitch, collision.point);
  if (!CanGetHit) return;
  Stickman->IsHit = true;
  Stickman->SetOnWaterCount(Stickman->GetOnWaterCount() + 1);
}

void StickmanPart::OnTriggerEnter(const engine::Collision& collision) {
  if (!Stickman || !collision.other || !collision.other->CompareTag("Water")) return;
  // Must come before the count is raised, or the first part would never be recorded. An earlier
  // counted ground hit also keeps the name from being set.
  if (Stickman->GetOnWaterCount() == 0) Stickman->FirstPartHitWater = GetGameObject().GetName();
  Stickman->SetOnWaterCount(Stickman->GetOnWaterCount() + 1);
}
