// Stickman's judgement: one result code per jump from the first counted contact (or from lying still), and
// what the code means for the round: cue, splash, banner, beginner counter, goals and the run's counters.
#include <cmath>
#include <limits>
#include <string_view>

#include "diving/GlobalParam.h"
#include "diving/PlayerController.h"
#include "diving/Stickman.h"
#include "diving/StickmanPart.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "lang/MultiLanguage.h"
#include "modes/GameplayController.h"
#include "modes/GameplayController2P.h"
#include "modes/IngameUI.h"
#include "modes/UIPlaying2P.h"
#include "progress/GameConfig.h"
#include "progress/GameData.h"
#include "progress/Goal.h"
#include "sound/SoundManager.h"

namespace {

constexpr int kMissedLanding = -1;
constexpr int kGotHit = -2;
constexpr int kBeginnerDone = 10;
constexpr float kNextJumpDelay = 3.f;
constexpr float kJumpOkPitch = 0.86f;

constexpr int kNotTucked = -3;

// The entry was led by the end of a limb or by the head: the torso's tilt grades it.
bool IsLedByLimbEnd(const std::string& firstPart) {
  for (std::string_view name : {GlobalParam::HEAD, GlobalParam::ARM_LEFT_LOW, GlobalParam::ARM_RIGHT_LOW,
                                GlobalParam::FOOT_LEFT, GlobalParam::FOOT_RIGHT, GlobalParam::LEG_LEFT_LOW,
                                GlobalParam::LEG_RIGHT_LOW})
    if (firstPart == name) return true;
  return false;
}

// r is the Y of the torso's right axis, |r| the sine of its tilt from the vertical.
int GradeByTilt(float r) {
  const float tilt = std::fabs(r);
  if (r < -0.9f) return -5;
  if (r > 0.9f) return -4;
  if (tilt > 0.65f) return 7;
  if (tilt > 0.55f) return 1;
  if (tilt > 0.45f) return 2;
  if (tilt > 0.35f) return 3;
  if (tilt > 0.25f) return 4;
  if (tilt > 0.15f) return 5;
  return 6;
}

}  // namespace

int Stickman::CheckWin(float conePos) {
  if (!Body) return kMissedLanding;
  if (Body->GetTransform().GetPosition().x > conePos) return kMissedLanding;
  if (IsHit) return kGotHit;
  if (!IsTuckPressed) return kNotTucked;
  if (IsLedByLimbEnd(FirstPartHitWater)) return GradeByTilt(Body->GetTransform().GetRight().y);
  // Led by the torso, an upper arm or a thigh.
  if (stickState == TUCKING) return -6;
  if (backDown) return -4;
  if (bellyDown) return -5;
  return 0;
}

float Stickman::ConeX() const {
  engine::Transform* cone = fallbackConePlace;
  if (loadType == TwoPlayers) {
    if (GameplayController2P::instance && GameplayController2P::instance->ConePlace)
      cone = GameplayController2P::instance->ConePlace;
  } else if (GameplayController::instance && GameplayController::instance->ConePlace) {
    cone = GameplayController::instance->ConePlace;
  }
  // Without any cone the landing zone has no far limit.
  return cone ? cone->GetPosition().x : std::numeric_limits<float>::infinity();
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
  Judge(kMissedLanding);
}

void Stickman::Judge(int code) {
  isJudged = true;
  resultCode = code;
  if (loadType == TwoPlayers) JudgeTwoPlayers(code);
  else JudgeOnePlayer(code);
  if (onJudged) onJudged(code);
}

void Stickman::JudgeOnePlayer(int code) {
  const int language = GameConfig::instance ? GameConfig::instance->GetLanguage() : 0;
  GameData* data = GameData::instance;
  GameplayController* round = GameplayController::instance;
  const glm::vec3 torso = Body ? Body->GetTransform().GetPosition() : glm::vec3(0.f);
  if (data && data->GetFirstTime() <= kBeginnerDone - 1) data->SetFirstTime(data->GetFirstTime() + 1);
  const bool isWin = code >= 0;
  if (!isWin) {
    if (round && code != kGotHit) round->ShowSplashFail(torso);
  } else {
    if (round) round->ShowSplashSuccess(torso);
    if (data) data->SetFirstTime(kBeginnerDone);
  }
  if (SoundManager* sound = SoundManager::instance) sound->PlayResultCue(code, pitch);
  const std::string& title = MultiLanguage::ResultTitle(code, language);
  if (!isWin) {
    if (round && round->IngameUI)
      round->IngameUI->ShowTextDoneJump(title, false, MultiLanguage::ResultSecondLine(code, language));
    return;
  }
  if (data && data->CurrentPlayerGoal) {
    const int trickId = currentTuck ? currentTuck->id : 0;
    if (data->CurrentPlayerGoal->Type == GoalType::FlipCount)
      data->AddGoalProgress(static_cast<int>(tempFlip), stickid, trickId);
    else if (data->CurrentPlayerGoal->Type == GoalType::JumpCount)
      data->AddGoalProgress(1, stickid, trickId);
  }
  if (!round) return;
  round->FlipCount += tempFlip;
  round->IncreaseLevelProgress();
  round->StartNewGameDelay(kNextJumpDelay);
  if (round->IngameUI) round->IngameUI->ShowTextDoneJump(title, true, "");
}

void Stickman::JudgeTwoPlayers(int code) {
  GameplayController2P* round = GameplayController2P::instance;
  PlayerController* seat = controller.Get();
  SoundManager* sound = SoundManager::instance;
  const glm::vec3 torso = Body ? Body->GetTransform().GetPosition() : glm::vec3(0.f);
  UIPlaying2P* overlay = round && round->ingameUI ? round->ingameUI->UI2P.Get() : nullptr;
  if (code < 0) {
    if (sound) sound->PlayClipOneShot(sound->c_jumpfailed, 1.f);
    if (round && code != kGotHit) round->ShowSplashFail(torso);
    if (seat) seat->JumpCount += 1;
    if (overlay) overlay->ShowNotiFail();
  } else {
    if (sound) sound->PlayClipOneShot(sound->c_jumpok, kJumpOkPitch);
    if (round) round->ShowSplashSuccess(torso);
    if (seat) {
      seat->JumpCount += 1;
      seat->FlipCount += seat->tempFlips;
      seat->JumpSuccessful += 1;
      if (overlay)
        overlay->ShowNotiOK(seat->FlipCount,
                            static_cast<float>(seat->JumpCount) / static_cast<float>(seat->JumpSuccessful));
    }
  }
  if (!seat) return;
  if (round) seat->CurrentStage = round->DecideNextStage();
  seat->InvokeSpawnStickMan();
}
