#include "modes/PlayerController.h"

#include "common/ResultCode.h"
#include "diving/CameraFollow.h"
#include "diving/DiveRecorder.h"
#include "diving/DiverControl.h"
#include "diving/Stickman.h"
#include "modes/GameplayController2P.h"
#include "sound/SoundManager.h"

namespace {
constexpr float kJumpOkPitch = 0.86f;
}  // namespace

GameplayController2P* PlayerController::Round() {
  if (!gController && GameplayController2P::instance) gController = GameplayController2P::instance;
  return gController.Get();
}

void PlayerController::ListenTo(Stickman& diver) {
  ControlStickman = &diver;
  diver.controller = this;
  if (GameplayController2P* round = Round()) diver.conePlace = round->ConePlace;
  if (!jumpRecord) jumpRecord = std::make_shared<JumpRecord>();
  diver.GetGameObject().AddComponent<DiveRecorder>().Watch(diver, jumpRecord);
  const engine::Ref<PlayerController> seat(this);
  diver.onHalfFlip.Add([seat](float) {
    if (seat) seat->tempFlips += 0.5f;
  });
  diver.onStateChanged.Add([seat](StickmanState previous, StickmanState next) {
    if (seat) seat->OnDiverStateChanged(previous, next);
  });
  diver.onJudged.Add([seat](int code, const std::string&, glm::vec3 torso) {
    if (seat) seat->OnDiverJudged(code, torso);
  });
}

void PlayerController::OnDiverStateChanged(StickmanState, StickmanState next) {
  // A diver standing again: the shared camera stops following until someone jumps.
  GameplayController2P* round = Round();
  if (next == FREE && round && round->camera) round->camera->SetIsFollowTarget(false);
}

void PlayerController::OnDiverJudged(int code, glm::vec3 torso) {
  GameplayController2P* round = Round();
  SoundManager* sound = SoundManager::instance;
  if (!ResultCode::IsSuccess(code)) {
    if (sound) sound->JumpFailed();
    if (round && code != ResultCode::GOT_HIT) round->ShowSplashFail(torso);
    JumpCount += 1;
    if (round) round->ReportSeatJudged({false, FlipCount, 0.f});
  } else {
    if (sound) sound->PlayClipOneShot(sound->c_jumpok, kJumpOkPitch);
    if (round) round->ShowSplashSuccess(torso);
    JumpCount += 1;
    FlipCount += tempFlips;
    JumpSuccessful += 1;
    if (round)
      round->ReportSeatJudged({true, FlipCount, static_cast<float>(JumpCount) / static_cast<float>(JumpSuccessful)});
  }
  if (round) CurrentStage = round->DecideNextStage();
  InvokeSpawnStickMan();
}

void PlayerController::OnPressDownScreen() {
  if (Stickman* diver = ControlStickman.Get()) DiverControl::Press(*diver);
}

void PlayerController::OnPressUpScreen() {
  if (Stickman* diver = ControlStickman.Get()) DiverControl::Release(*diver);
}

void PlayerController::InvokeSpawnStickMan() {
  Invoke("SpawnAndCamera", kRespawnDelay, [this] { SpawnAndCamera(); });
}

void PlayerController::SpawnAndCamera() { onRespawnDue.Invoke(*this); }
