// GameplayController, the diver of each jump: spawning, trick loading, press routing, the jump height and what
// the screens are told and the camera does as the diver changes state.
#include "modes/GameplayController.h"
#include "modes/RoundRecorder.h"

#include "diving/CameraFollow.h"
#include "diving/DiverControl.h"
#include "diving/Map.h"
#include "diving/Stickman.h"
#include "diving/StickmanPart.h"
#include "diving/StickmanTuckData.h"
#include "engine/core/Core.h"
#include "lang/IngameUILang.h"
#include "progress/GameConfig.h"
#include "progress/GameData.h"
#include "sound/SoundManager.h"

namespace {
constexpr int kLastBeginnerJump = 9;  // FirstTime up to this shows the tuck hint
}  // namespace

Stickman* GameplayController::GetControlStickman() const { return ControlStickman.Get(); }
void GameplayController::SetControlStickman(Stickman* diver) { ControlStickman = diver; }

void GameplayController::SpawnNewStickman(int id) {
  if (ControlStickman) GetGameObject().GetScene().Destroy(ControlStickman->GetGameObject());
  ControlStickman.Reset();
  const StickmanPrefab* chosen = nullptr;
  for (const StickmanPrefab& stickman : PrefabsStickman)
    if (stickman.stickid == id) {
      chosen = &stickman;
      break;
    }
  if (!chosen && !PrefabsStickman.empty()) {
    // A damaged or stale stored id would leave every jump without a diver: use the first stickman.
    chosen = &PrefabsStickman.front();
    engine::Log::Warning("GameplayController: no stickman " + std::to_string(id) + ", using stickman " +
                         std::to_string(chosen->stickid));
  }
  if (!chosen) return;
  if (gConfig) gConfig->SetcurrentStickmanID(chosen->stickid);
  engine::GameObject& go = GetGameObject().GetScene().Instantiate(chosen->prefab);
  ControlStickman = go.GetComponent<Stickman>();
  if (ControlStickman) ListenTo(*ControlStickman);
  go.GetTransform().SetLocalScale(glm::vec3(1.f));
  go.GetTransform().SetLocalPosition(SpawnPoint());
  if (camera && ControlStickman && ControlStickman->Body) camera->target = &ControlStickman->Body->GetTransform();
  if (gConfig) LoadPlayerTuck(gConfig->GetcurrentTuckID());
}

std::optional<StickmanTuckData> GameplayController::FindTuck(int id) const {
  std::optional<nlohmann::json> row = gData ? gData->LoadPlayerTuck(id) : std::nullopt;
  return row ? StickmanTuckData::FromCatalogRow(*row) : std::nullopt;
}

void GameplayController::LoadPlayerTuck(int id) {
  Stickman* diver = ControlStickman.Get();
  std::optional<StickmanTuckData> tuck = FindTuck(id);
  if (!tuck) {
    engine::Log::Warning("no tuck data");
    // A fresh diver without any trick could never stand up: give it the first trick rather than leave the
    // run stuck. A diver that has a trick keeps it, and its state.
    if (!diver || diver->currentTuck || id == kFallbackTuckID) return;
    id = kFallbackTuckID;
    tuck = FindTuck(id);
    if (!tuck) return;
  }
  // Stored only once known: a bad id kept in the settings would fail again at every start.
  if (gConfig) gConfig->SetcurrentTuckID(id);
  if (!diver) return;
  diver->currentTuck = *tuck;
  diver->RemoveAnchor();
  diver->GetTransform().SetLocalPosition(SpawnPoint());
  diver->ChangeState(FREE, 1.f);
  if (IngameLang && gData) IngameLang->ChangeTuckName(gData->GetTuckName(id));
}

void GameplayController::ListenTo(Stickman& diver) {
  diver.conePlace = ConePlace;
  // First, so the record holds the judgement before the round acts on it.
  if (!recording) recording = &GetGameObject().AddComponent<RoundRecorder>();
  if (RoundRecorder* record = recording.Get()) {
    record->isGhostShown = !gConfig || gConfig->GetisGhost();
    record->Watch(diver, gConfig ? gConfig->GetcurrentMapID() : 0, CurrentStage, diver.stickid);
  }
  const engine::Ref<GameplayController> round(this);
  diver.onStateChanged.Add([round](StickmanState previous, StickmanState next) {
    if (round) round->OnDiverStateChanged(previous, next);
  });
  diver.onJudged.Add([round, judged = engine::Ref<Stickman>(&diver)](int code, const std::string&, glm::vec3 torso) {
    if (round && judged) round->OnDiverJudged(*judged, code, torso);
  });
}

void GameplayController::OnDiverStateChanged(StickmanState previous, StickmanState next) {
  switch (next) {
    case FREE:
      isFirstDelayTweenUI = true;
      onDiverStanding.Invoke(GetProgress());
      if (camera) camera->SetIsFollowTarget(false);
      break;
    case PREPARE:
      onDiverCrouched.Invoke();
      if (camera) camera->SetIsFollowTarget(false);
      break;
    case FLYING:
      if (previous == PREPARE && gData) onDiverTookOff.Invoke(gData->GetFirstTime() <= kLastBeginnerJump);
      if (camera) camera->SetIsFollowTarget(true);
      if (previous == PREPARE) PlayTakeOff();
      break;
    case TUCKING:
      if (previous != TUCKING) PlayTuckWhoosh();
      break;
    case DONEJUMP: break;
  }
}

void GameplayController::PlayTakeOff() {
  const Stickman* diver = ControlStickman.Get();
  if (!SoundManager::instance || !diver || !diver->Body) return;
  SoundManager::instance->TakeOff(diver->Body->GetTransform().GetPosition());
}

void GameplayController::PlayTuckWhoosh() {
  const Stickman* diver = ControlStickman.Get();
  if (!SoundManager::instance || !diver || !diver->Body) return;
  SoundManager::instance->TuckWhoosh(diver->Body->GetTransform().GetPosition());
}

float GameplayController::GetJumpHeight() const {
  const Stickman* diver = ControlStickman.Get();
  if (!diver || !diver->Body) return 0.f;
  const float surface = waterSurface ? waterSurface->GetPosition().y : kWaterSurfaceY;
  return diver->Body->GetTransform().GetPosition().y - surface;
}

void GameplayController::OnPressDownScreen() {
  Stickman* diver = ControlStickman.Get();
  if (!diver) return;
  // While the camera still glides to the stage (a new jump, or the screen that started it was just closed by a
  // tap, or mashed) the diver takes no press; that finger is ignored until it lifts and presses again.
  if (diver->stickState == FREE && GetEngine().GetTime().GetTime() < acceptPressesFrom) {
    isPressIgnored = true;
    return;
  }
  isPressIgnored = false;
  DiverControl::Press(*diver);
}

void GameplayController::OnPressUpScreen() {
  Stickman* diver = ControlStickman.Get();
  if (!diver) return;
  if (isPressIgnored) {
    isPressIgnored = false;
    return;
  }
  DiverControl::Release(*diver);
}

glm::vec3 GameplayController::DiverPosition() const {
  return ControlStickman ? ControlStickman->GetTransform().GetPosition() : SpawnPoint();
}
