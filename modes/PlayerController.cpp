#include "modes/PlayerController.h"

#include "common/ResultCode.h"
#include "diving/CameraFollow.h"
#include "diving/DiveRecorder.h"
#include "diving/DiverControl.h"
#include "diving/Map.h"
#include "diving/Stickman.h"
#include "diving/StickmanTuckData.h"
#include "progress/GameData.h"
#include "sound/SoundManager.h"

namespace {
constexpr float kJumpOkPitch = 0.86f;
}  // namespace

void PlayerController::ListenTo(Stickman& diver) {
  ControlStickman = &diver;
  diver.controller = this;
  if (conePlace) diver.conePlace = conePlace;
  if (!jumpRecord) jumpRecord = std::make_shared<JumpRecord>();
  diver.GetGameObject().AddComponent<DiveRecorder>().Watch(diver, jumpRecord);
  const engine::Ref<PlayerController> seat(this);
  const engine::Ref<Stickman> own(&diver);
  // Only the seat's current diver speaks for it: one replaced in the air (a new contest) may still turn and
  // enter the water before it is gone, and neither counts.
  auto isCurrent = [seat, own] { return seat && own && seat->ControlStickman.Get() == own.Get(); };
  diver.onHalfFlip.Add([seat, isCurrent](float) {
    if (isCurrent()) seat->tempFlips += 0.5f;
  });
  diver.onStateChanged.Add([seat, isCurrent](StickmanState previous, StickmanState next) {
    if (isCurrent()) seat->OnDiverStateChanged(previous, next);
  });
  diver.onJudged.Add([seat, isCurrent](int code, const std::string&, glm::vec3 torso) {
    if (isCurrent()) seat->OnDiverJudged(code, torso);
  });
}

void PlayerController::OnDiverStateChanged(StickmanState, StickmanState next) {
  // A diver standing again: the shared camera stops following until someone jumps.
  if (next == FREE && camera) camera->SetIsFollowTarget(false);
}

void PlayerController::OnDiverJudged(int code, glm::vec3 torso) {
  SoundManager* sound = SoundManager::instance;
  SeatVerdict verdict;
  JumpCount += 1;
  if (!ResultCode::IsSuccess(code)) {
    if (sound) sound->JumpFailed();
    verdict = {false, FlipCount, 0.f};
  } else {
    if (sound) sound->PlayClipOneShot(sound->c_jumpok, kJumpOkPitch);
    FlipCount += tempFlips;
    JumpSuccessful += 1;
    verdict = {true, FlipCount, static_cast<float>(JumpCount) / static_cast<float>(JumpSuccessful)};
  }
  onJumpJudged.Invoke(*this, verdict, code, torso);
  InvokeSpawnStickMan();
}

void PlayerController::Reset() {
  CurrentLevel = 0;
  CurrentStage = 0;
  JumpCount = 0;
  FlipCount = 0.f;
  CoinsCollected = 0;
  JumpSuccessful = 0;
  held_ = false;
}

void PlayerController::SpawnNewStickman() {
  if (ControlStickman) GetGameObject().GetScene().Destroy(ControlStickman->GetGameObject());
  ControlStickman.Reset();
  tempFlips = 0.f;  // a half flip counted after the last judgement belongs to no jump
  const StickmanPrefab* chosen = nullptr;
  for (const StickmanPrefab& stickman : PrefabsStickman)
    if (stickman.stickid == currentStickID) {
      chosen = &stickman;
      break;
    }
  if (!chosen) {
    engine::Log::Warning("PlayerController: no stickman " + std::to_string(currentStickID));
    return;
  }
  engine::GameObject& go = GetGameObject().GetScene().Instantiate(chosen->prefab);
  go.GetTransform().SetLocalScale(glm::vec3(1.f));
  const Map* map = currentMap.Get();
  if (map && CurrentStage >= 0 && CurrentStage < static_cast<int>(map->PlayerSpawnPos.size()))
    if (const engine::Transform* spawn = map->PlayerSpawnPos[CurrentStage].Get())
      go.GetTransform().SetLocalPosition(spawn->GetPosition());
  if (Stickman* diver = go.GetComponent<Stickman>()) ListenTo(*diver);
  LoadPlayerTuck(currentTuckID);
}

void PlayerController::LoadPlayerTuck(int id) {
  std::optional<nlohmann::json> row = gData ? gData->LoadPlayerTuck(id) : std::nullopt;
  std::optional<StickmanTuckData> tuck = row ? StickmanTuckData::FromCatalogRow(*row) : std::nullopt;
  if (!tuck) {
    engine::Log::Warning("no tuck data");
    return;
  }
  Stickman* diver = ControlStickman.Get();
  if (!diver) return;
  diver->currentTuck = *tuck;
  diver->RemoveAnchor();
  diver->ChangeState(FREE, 1.f);
}

void PlayerController::OnPressDownScreen() {
  if (!accepting_) return;  // no contest running, or paused: the finger has nothing to steer
  if (held_) return;        // a key's repeat, or a second finger on the same half
  held_ = true;
  onPressed.Invoke(*this);
  if (Stickman* diver = ControlStickman.Get()) DiverControl::Press(*diver);
}

void PlayerController::OnPressUpScreen() {
  // Only a release of a press this seat took: a finger held through the end, or a repeat, does nothing.
  if (!held_) return;
  held_ = false;
  if (Stickman* diver = ControlStickman.Get()) DiverControl::Release(*diver);
}

void PlayerController::ShowTouchCanvas() {
  accepting_ = true;
  if (touchCanvas) touchCanvas->SetActive(true);
}

void PlayerController::HideTouchCanvas() {
  held_ = false;  // a finger on a hidden half lifts nothing later
  accepting_ = false;
  if (touchCanvas) touchCanvas->SetActive(false);
}

void PlayerController::InvokeSpawnStickMan() {
  Invoke("SpawnAndCamera", kRespawnDelay, [this] { SpawnAndCamera(); });
}

void PlayerController::SpawnAndCamera() {
  SpawnNewStickman();
  onRespawnDue.Invoke(*this);  // the round aims the camera again
}
