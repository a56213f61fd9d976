#include "modes/GameplayController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {
// Splashes sit just under the surface, whatever height the entry point had; only X is used.
void ShowSplash(engine::Scene& scene, const engine::Prefab& splash, glm::vec3 at) {
  if (!splash.build) return;
  engine::GameObject& effect = scene.Instantiate(splash, at, glm::quat(1.f, 0.f, 0.f, 0.f));
  effect.SetActive(true);
  scene.Destroy(effect, 3.f);
}
}  // namespace

void GameplayController::Awake() { instance = this; }

void GameplayController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void GameplayController::StartNewGame() {}

void GameplayController::StartNewGameDelay(float delay) { Invoke("StartNewGame", delay, [this] { StartNewGame(); }); }

void GameplayController::IncreaseLevelProgress() { ++JumpCount; }

void GameplayController::ShowSplashSuccess(glm::vec3 position) {
  ShowSplash(GetGameObject().GetScene(), WaterSplashSuccess, {position.x, -53.f, 100.f});
}

void GameplayController::ShowSplashFail(glm::vec3 position) {
  ShowSplash(GetGameObject().GetScene(), WaterSplashFail, {position.x, -53.f, 0.f});
}
