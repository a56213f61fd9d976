// Stickman's judgement: one result code per jump from the first counted contact (or from lying still), raised
// through onJudged. What the code means for the round (cue, splash, banner, beginner counter, goals, the run's
// counters) is the round's business: GameplayController::OnDiverJudged, PlayerController::OnDiverJudged.
#include <cmath>
#include <limits>
#include <string_view>

#include "common/ResultCode.h"
#include "diving/EntryGrades.h"
#include "diving/GlobalParam.h"
#include "diving/Stickman.h"
#include "diving/StickmanPart.h"
#include "engine/core/Core.h"

namespace {

// The entry was led by the end of a limb or by the head: the torso's tilt grades it.
bool IsLedByLimbEnd(const std::string& firstPart) {
  for (std::string_view name : {GlobalParam::HEAD, GlobalParam::ARM_LEFT_LOW, GlobalParam::ARM_RIGHT_LOW,
                                GlobalParam::FOOT_LEFT, GlobalParam::FOOT_RIGHT, GlobalParam::LEG_LEFT_LOW,
                                GlobalParam::LEG_RIGHT_LOW})
    if (firstPart == name) return true;
  return false;
}

}  // namespace

int Stickman::CheckWin(float conePos) {
  if (!Body) return ResultCode::MISSED_LANDING;
  if (Body->GetTransform().GetPosition().x > conePos) return ResultCode::MISSED_LANDING;
  if (IsHit) return ResultCode::GOT_HIT;
  if (!IsTuckPressed) return ResultCode::NOT_TUCKED;
  if (IsLedByLimbEnd(FirstPartHitWater)) return EntryGrades::ByTilt(Body->GetTransform().GetRight().y);
  // Led by the torso, an upper arm or a thigh.
  if (stickState == TUCKING) return ResultCode::STILL_TUCKING;
  if (backDown) return ResultCode::BACKFLOP;
  if (bellyDown) return ResultCode::BELLYFLOP;
  return ResultCode::OK;
}

float Stickman::ConeX() const {
  // Without any cone the landing zone has no far limit.
  return conePlace ? conePlace->GetPosition().x : std::numeric_limits<float>::infinity();
}

void Stickman::CheckEndGame() {
  // A jump is judged exactly once; later calls (more contacts, the still-body rule) change nothing.
  if (isJudged) return;
  Judge(CheckWin(ConeX()));
}

void Stickman::StillBodyCheck() {
  const float speed = glm::length(Body->RBody->GetVelocity());
  if (speed < kIdleSpeed) idleTime += GetEngine().GetTime().GetFixedDeltaTime();
  else idleTime = 0.f;
  if (idleTime <= kIdleLimit || isJudged) return;
  // Lying still without any counted contact (a ledge, a prop): the jump never reached the water.
  engine::Log::Info("Stickman: still for 5 s without an entry, judged as a missed landing");
  isStillBodyJudged = true;
  Judge(ResultCode::MISSED_LANDING);
}

void Stickman::Judge(int code) {
  isJudged = true;
  resultCode = code;
  const glm::vec3 torso = Body ? Body->GetTransform().GetPosition() : glm::vec3(0.f);
  onJudged.Invoke(code, FirstPartHitWater, torso);
}
