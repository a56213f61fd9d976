/*
 * Runs the diver as a state machine over a ragdoll of twelve parts. ChangeState sets the state,
 * runs its entry action and then tells the listeners. FREE stands the diver and fastens its feet,
 * PREPARE crouches it, and FLYING from PREPARE frees the feet and launches it; the first two need
 * currentTuck to be set. In the air each physics step refreshes the orientation flags and applies
 * torque. Water contacts come in through SetOnWaterCount, which calls CheckEndGame and later ends
 * the jump.
 */
#include "diving/Stickman.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "diving/AuthoringOptions.h"
#include "diving/InteracObjects.h"
#include "diving/StickmanHeadFloat.h"
#include "diving/StickmanPart.h"
#include "engine/core/Core.h"
#include "engine/tween/Tween.h"

namespace {
constexpr float kAnchorSearchRadius = 2.f;
constexpr float kHitSoundDelay = 0.25f;  // s after take-off: the platform under the feet stays silent
}  // namespace

engine::Transform* Stickman::GetTransformToFollow() const { return Body ? &Body->GetTransform() : nullptr; }

// CheckEndGame runs when the count is set to exactly 1, so contacts have to be reported one at a
// time: going from 0 straight to 2 would skip it. Counts beyond kEndContacts do nothing more once
// the state is DONEJUMP.
void Stickman::SetOnWaterCount(int count) {
  _onwatercount = count;
  if (_onwatercount == 1) CheckEndGame();
  if (_onwatercount > kEndContacts) ChangeState(DONEJUMP, 1.f);
}

// Draws a new random value within 5% on each call: a partSpring of 100 gives 95 to 105.
float Stickman::GetSpringForce() {
  return partSpring + GetEngine().GetRandom().Range(-0.05f * partSpring, 0.05f * partSpring);
}

float Stickman::GetDamperForce() {
  return partDamper + GetEngine().GetRandom().Range(-0.1f * partDamper, 0.1f * partDamper);
}

// DiveRecorder stores poses and looks up part indices by this order, so moving an entry changes
// what a recorded index means. Entries may be null.
std::array<StickmanPart*, 12> Stickman::GetParts() const {
  return {Body, Head, ArmRU, ArmRL, ArmLU, ArmLL, LegRU, LegRL, FootR, LegLU, LegLL, FootL};
}

std::array<StickmanPart*, 11> Stickman::GetJointParts() const {
  return {Head, ArmRU, ArmRL, ArmLU, ArmLL, LegRU, LegRL, FootR, LegLU, LegLL, FootL};
}

void Stickman::Awake() {
  for (StickmanPart* part : GetParts())
    if (part) part->Stickman = this;
  if (Head) Head->GetGameObject().AddComponent<StickmanHeadFloat>();
  // Set directly, so no entry action runs and no listener hears of it; DiverControl::Press does
  // nothing in this state.
  stickState = DONEJUMP;
  // 5 is neutral: an acceleration of 5 gives 1.0, 8 gives 1.3 and 0 gives 0.5.
  accleS = static_cast<float>(acceleration - 5) / 10.f + 1.f;
  SetGetHit();
  IsPreparePushing = false;
  EnableSoundHit = false;
}

void Stickman::OnDestroy() {
  // The extra anchor sits at the scene root; a diver destroyed while standing must not leave it behind.
  if (AdditionAnchor && !AdditionAnchor->IsDestroying()) GetGameObject().GetScene().Destroy(*AdditionAnchor);
}

void Stickman::Update() {
  if (!Body || !Body->RBody) return;
  SampleSpin(GetEngine().GetTime().GetTime(), false);
  if (IsJointDumpEnabled() && GetEngine().GetInput().GetKey(engine::Key::Space)) DumpJoints();
}

void Stickman::FixedUpdate() {
  // A frame slower than 90 a second runs several steps: the ticks it passed before this one see the spin now.
  SampleSpin(GetEngine().GetTime().GetTime(), true);
  if (!Body || !Body->RBody) return;
  // The orientation the judgement reads and the flight pose follow the body step by step, not frame by frame,
  // so a jump is judged and posed alike at any frame rate.
  RefreshOrientationFlags();
  if (stickState == FLYING) ChooseFlightPose();
  // A tucking diver gets no new flight pose but still needs the torque below.
  if (stickState != FLYING && stickState != TUCKING) return;
  StillBodyCheck();
  ApplyFlightTorque();
}

// 0.7 is the sine of about 44 degrees; with the right axis tilted less than that, neither
// bellyDown nor backDown is set. A Y of -0.8 sets bellyDown, 0.8 sets backDown.
void Stickman::RefreshOrientationFlags() {
  const engine::Transform& torso = Body->GetTransform();
  headDown = torso.GetUp().y < 0.f;
  const double rightY = torso.GetRight().y;
  bellyDown = rightY < -0.7;
  backDown = rightY > 0.7;
}

bool Stickman::IsJointDumpEnabled() const {
  const auto* options = GetEngine().GetService<AuthoringOptions>();
  return options && options->isJointDumpKey;
}

void Stickman::DumpJoints() {
  const std::pair<const char*, StickmanPart*> joints[] = {
      {"Head: ", Head},   {"ArmLU: ", ArmLU}, {"ArmLL: ", ArmLL}, {"ArmRU: ", ArmRU}, {"ArmRL: ", ArmRL},
      {"LegLU: ", LegLU}, {"LegLL: ", LegLL}, {"LegRU: ", LegRU}, {"LegRL: ", LegRL}};
  for (auto [label, part] : joints) {
    const float angle = part && part->_hingeJoint ? part->_hingeJoint->GetAngle() : 0.f;
    engine::Log::Info(std::string(label) + fmt::format("{}", angle));
  }
  zeroTimeScale();
}

// ---- State machine ----

void Stickman::ChangeState(StickmanState state, float forcemultiply) {
  // FREE may be entered again, which poses and anchors a standing diver anew; any other repeat is
  // ignored.
  if (stickState != FREE && stickState == state) return;
  if ((state == FREE || state == PREPARE) && !currentTuck) {
    engine::Log::Warning("Stickman: no trick record, the diver cannot stand or crouch");
    return;
  }
  // The entry action already runs under the new state, so the old one is kept for EnterFlying and
  // the listeners.
  const StickmanState previous = stickState;
  stickState = state;
  switch (state) {
    case FREE: EnterFree(); break;
    case PREPARE: EnterPrepare(); break;
    case FLYING: EnterFlying(previous, forcemultiply); break;
    case TUCKING:
      IsTuckPressed = true;
      if (currentTuck) Tuck(*currentTuck);
      break;
    case DONEJUMP: SetBehaviourOnWater(); break;
  }
  onStateChanged.Invoke(previous, state);
}

void Stickman::EnterFree() {
  SetOnWaterCount(0);
  IsTuckPressed = false;
  IsHit = false;
  body_rotation = 0.f;
  isJudged = false;
  isStillBodyJudged = false;
  idleTime = 0.f;
  SetBodyKinematic(false);
  SetArrowActive(false);
  SetStickBasePose(currentTuck->isBackWards);
  for (InteracObjects* prop : GetGameObject().GetScene().FindObjectsOfType<InteracObjects>()) prop->Reset();
  ConstrainTorso(false);
  // Comes last because it fastens the feet where they are now, after the pose is set and the props
  // are back.
  CreateAnchorPos();
}

void Stickman::EnterPrepare() {
  RemoveHolding();
  SetArrowActive(true);
  SetStickPreparePose(currentTuck->isBackWards);
  ProcArrowForce();
}

void Stickman::EnterFlying(StickmanState previous, float forcemultiply) {
  SetArrowActive(false);
  StopTweens(GetGameObject());
  SetBodyKinematic(false);
  SetBehaviourFlying();
  // Only a jump launches the diver. An untuck also enters FLYING but skips this block, so its
  // velocity is not zeroed and no second jump force is applied.
  if (previous == PREPARE) {
    StopTweens(GetGameObject());
    ConstrainTorso(true);
    if (Body && Body->RBody) Body->RBody->SetVelocity(glm::vec3(0.f));
    // RemoveAnchor runs before the launch, so the feet are loose when the force comes. From a real
    // platform a multiplier of 1 becomes 1.25; from the extra anchor it stays 1.
    StartForceJump(RemoveAnchor() ? forcemultiply * 1.25f : forcemultiply);
  }
  Invoke("DoEnableSoundHit", kHitSoundDelay, [this] { DoEnableSoundHit(); });
}

// ---- Whole-body operations ----

void Stickman::SetBodyKinematic(bool isKinematic) {
  for (StickmanPart* part : GetParts())
    if (part && part->RBody) part->RBody->SetKinematic(isKinematic);
}

void Stickman::InvokeSetBody() { SetBodyKinematic(false); }

void Stickman::ZeroVelocity() {
  for (StickmanPart* part : GetParts())
    if (part && part->RBody) part->RBody->SetVelocity(glm::vec3(0.f));
}

void Stickman::ZeroAngular() {
  for (StickmanPart* part : GetParts())
    if (part && part->RBody) part->RBody->SetAngularVelocity(glm::vec3(0.f));
}

void Stickman::zeroTimeScale() { GetEngine().GetTime().SetTimeScale(0.f); }

void Stickman::DoEnableSoundHit() { EnableSoundHit = true; }

void Stickman::SetGetHit() {
  for (StickmanPart* part : {Body, Head, ArmRU, ArmLU, LegRU, LegLU})
    if (part) part->CanGetHit = true;
  for (StickmanPart* part : {ArmRL, ArmLL, LegRL, LegLL, FootR, FootL})
    if (part) part->CanGetHit = false;
}

// Position Z and the X and Y rotations are locked in both cases, which keeps the torso in the XY
// plane. Rotation about Z is locked while standing and opened at take-off, because flips turn
// about that axis.
void Stickman::ConstrainTorso(bool freeRotationZ) {
  if (!Body || !Body->RBody) return;
  using C = engine::RigidbodyConstraints;
  unsigned flags = C::FreezePositionZ | C::FreezeRotationX | C::FreezeRotationY;
  if (!freeRotationZ) flags |= C::FreezeRotationZ;
  Body->RBody->SetConstraints(flags);
}

void Stickman::SetArrowActive(bool active) {
  if (!arrowStart) return;
  // Our tweens keep running on a hidden object, so hiding the arrow also ends its swing.
  if (!active) StopTweens(arrowStart->GetGameObject());
  arrowStart->GetGameObject().SetActive(active);
}

void Stickman::StopTweens(engine::GameObject& object) {
  if (auto* tweens = GetEngine().GetService<engine::TweenRunner>()) tweens->StopAll(object);
}

// ---- Anchoring the feet ----

engine::Rigidbody* Stickman::FindPlatformBody(glm::vec3 at) const {
  auto* world = GetEngine().GetService<engine::PhysicsWorld>();
  if (!world) return nullptr;
  for (engine::Collider* collider : world->OverlapSphere(at, kAnchorSearchRadius)) {
    engine::GameObject& object = collider->GetGameObject();
    // The first collider tagged Ground decides: if its object has no Rigidbody the result is null
    // and CreateAnchorPos makes an anchor of its own.
    if (object.CompareTag("Ground")) return object.GetComponent<engine::Rigidbody>();
  }
  return nullptr;
}

void Stickman::CreateAnchorPos() {
  if (!FootL || !FootR) return;
  // A diver anchored again without RemoveAnchor (a trick chosen while standing) would keep its old joints and
  // stay fastened to the platform at take-off, and leave its old anchor behind.
  const bool hasAnchor = AdditionAnchor && !AdditionAnchor->IsDestroying();
  // On a real platform there is no AdditionAnchor, so the foot joints have to be checked as well.
  if (hasAnchor || FootL->GetGameObject().GetComponent<engine::FixedJoint>() ||
      FootR->GetGameObject().GetComponent<engine::FixedJoint>())
    RemoveAnchor();
  const glm::vec3 leftFoot = FootL->GetTransform().GetPosition();
  const glm::vec3 at(leftFoot.x, leftFoot.y, 0.f);
  engine::Rigidbody* platform = FindPlatformBody(at);
  if (!platform) {
    engine::GameObject& anchor = GetGameObject().GetScene().CreateObject("AdditionAnchor");
    anchor.GetTransform().SetPosition(at);
    platform = &anchor.AddComponent<engine::Rigidbody>();
    // Kinematic, so neither gravity nor the pull of the joints moves it.
    platform->SetKinematic(true);
    AdditionAnchor = &anchor;
  }
  for (StickmanPart* foot : {FootL, FootR}) {
    auto& joint = foot->GetGameObject().AddComponent<engine::FixedJoint>();
    joint.SetConnectedBody(platform);
    joint.SetEnablePreprocessing(false);
  }
}

// Frees both feet. Returns false only when an extra anchor had to be destroyed, which costs the
// jump the platform bonus in EnterFlying.
bool Stickman::RemoveAnchor() {
  for (StickmanPart* foot : {FootL, FootR}) {
    if (!foot) continue;
    if (auto* joint = foot->GetGameObject().GetComponent<engine::FixedJoint>()) {
      // Let go now, not at the end of the frame: a slow frame runs the take-off's step and the next one, and
      // the feet must not stay fastened through the second.
      joint->SetEnabled(false);
      GetGameObject().GetScene().Destroy(*joint);
    }
  }
  if (!AdditionAnchor || AdditionAnchor->IsDestroying()) return true;
  GetGameObject().GetScene().Destroy(*AdditionAnchor);
  return false;
}

void Stickman::RemoveHolding() {
  engine::FixedJoint* joint = ItemHolding.Get();
  if (!joint || joint->IsDestroying()) return;
  // Only the joint is destroyed; the object that carried it stays, now as a child of the diver.
  joint->GetTransform().SetParent(&GetTransform(), true);
  GetGameObject().GetScene().Destroy(*joint);
}
