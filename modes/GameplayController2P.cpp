#include "modes/GameplayController2P.h"

#include "diving/WoodenBox.h"
#include "diving/World.h"
#include "engine/core/Core.h"
#include "modes/CrateUI.h"
#include "modes/IngameUI.h"

namespace {
void ShowSplash(engine::Scene& scene, const engine::Prefab& splash, glm::vec3 at) {
  if (!splash.build) return;
  engine::GameObject& effect = scene.Instantiate(splash, at, glm::quat(1.f, 0.f, 0.f, 0.f));
  effect.SetActive(true);
  scene.Destroy(effect, 3.f);
}
}  // namespace

void GameplayController2P::Awake() { instance = this; }

void GameplayController2P::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void GameplayController2P::ShowAllTouch() {
  if (touchP1) touchP1->SetActive(true);
  if (touchP2) touchP2->SetActive(true);
}

void GameplayController2P::HideAllTouch() {
  if (touchP1) touchP1->SetActive(false);
  if (touchP2) touchP2->SetActive(false);
}

int GameplayController2P::DecideNextStage() { return 0; }

void GameplayController2P::ShowSplashSuccess(glm::vec3 position) {
  ShowSplash(GetGameObject().GetScene(), WaterSplashSuccess, {position.x, World::SPLASH_Y, 100.f});
}

void GameplayController2P::ShowSplashFail(glm::vec3 position) {
  ShowSplash(GetGameObject().GetScene(), WaterSplashFail, {position.x, World::SPLASH_Y, 0.f});
}

void GameplayController2P::ListenTo(WoodenBox& crate) {
  crate.onOpened.Add([round = engine::Ref<GameplayController2P>(this)](int coins) {
    if (round && round->ingameUI && round->ingameUI->CrateUI) round->ingameUI->CrateUI->Show(coins);
  });
}
