// GameplayController, the diver of each jump: spawning, trick loading, press routing and the jump height.
#include "modes/GameplayController.h"

#include "diving/CameraFollow.h"
#include "diving/Map.h"
#include "diving/Stickman.h"
#include "diving/StickmanPart.h"
#include "diving/StickmanTuckData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "progress/GameConfig.h"
#include "progress/GameData.h"
#include "shell/IngameUILang.h"

namespace {
bool IsGainer(int trickId) { return trickId >= 14 && trickId <= 17; }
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
  if (!chosen) return;
  if (gConfig) gConfig->SetcurrentStickmanID(id);
  engine::GameObject& go = GetGameObject().GetScene().Instantiate(chosen->prefab);
  ControlStickman = go.GetComponent<Stickman>();
  go.GetTransform().SetLocalScale(glm::vec3(1.f));
  go.GetTransform().SetLocalPosition(SpawnPoint());
  if (camera && ControlStickman && ControlStickman->Body) camera->target = &ControlStickman->Body->GetTransform();
  if (gConfig) LoadPlayerTuck(gConfig->GetcurrentTuckID());
}

void GameplayController::LoadPlayerTuck(int id) {
  if (gConfig) gConfig->SetcurrentTuckID(id);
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
  diver->GetTransform().SetLocalPosition(SpawnPoint());
  diver->ChangeState(FREE, 1.f);
  if (IngameLang && gData) IngameLang->ChangeTuckName(gData->GetTuckName(id));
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
  if (diver->stickState == FLYING)
    diver->ChangeState(TUCKING, 1.f);
  else if (diver->stickState == FREE)
    diver->ChangeState(PREPARE, 1.f);
}

void GameplayController::OnPressUpScreen() {
  Stickman* diver = ControlStickman.Get();
  if (!diver) return;
  if (diver->stickState == PREPARE) {
    if (diver->currentTuck && IsGainer(diver->currentTuck->id))
      diver->SetGainerPose();
    else
      diver->ChangeState(FLYING, 1.f);
  }
  if (diver->stickState == TUCKING) diver->ChangeState(FLYING, 1.f);
}

glm::vec3 GameplayController::DiverPosition() const {
  return ControlStickman ? ControlStickman->GetTransform().GetPosition() : SpawnPoint();
}
