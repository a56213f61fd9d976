// The "Splorna2P" scene: two players share the screen, each with a touch half. Until the two-player round is
// built, the scene holds the site in use, the two touch halves, the in-game exits and the pause panel.
#include "app/MapFactory.h"
#include "app/scenes/AppObjects.h"
#include "app/scenes/SceneBuilders.h"
#include "app/scenes/ShellScreens.h"
#include "app/scenes/UiBuilder.h"
#include "engine/core/Core.h"
#include "engine/render/Render.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Ui.h"
#include "modes/GameplayController2P.h"
#include "modes/IngameUI.h"
#include "modes/RoundWiring.h"
#include "progress/GameConfig.h"
#include "progress/GameData.h"
#include "shell/PauseGameUI.h"
#include "shell/SceneMode.h"

namespace app {
namespace {

constexpr int kTouchDepth = -100000;  // under every screen's buttons

engine::GameObject& AddTouchHalf(engine::Scene& scene, const char* name, glm::vec2 min, glm::vec2 max) {
  auto& go = scene.CreateObject(name);
  auto& area = engine::TouchArea::AddToScreen(go, min, max);
  if (auto* widget = area.GetWidget()) widget->SetDepth(kTouchDepth);
  return go;
}

void AddSite(engine::Engine& engine) {
  auto* resources = engine.GetService<engine::Resources>();
  if (!resources) return;
  const int mapId = GameConfig::instance ? GameConfig::instance->GetcurrentMapID() : 0;
  std::optional<MapTemplate> map = MapFactory::LoadTemplate(*resources, mapId);
  if (!map) map = MapFactory::LoadTemplate(*resources, 0);
  if (!map || map->stages.empty()) return;
  auto& camera = engine.GetScene().CreateObject("Main Camera");
  camera.SetTag(engine::Camera::MainCameraTag);
  const auto& stage = map->stages.front();
  camera.GetTransform().SetPosition({stage.camera[0], stage.camera[1], -50.f});
  camera.AddComponent<engine::Camera>().SetOrthographicSize(stage.camera[2]);
  MapPrefab prefab = MapFactory::MakePrefab(std::move(*map));
  engine.GetScene().Instantiate(prefab.prefab, glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f));
}

}  // namespace

void BuildTwoPlayerScene(engine::Engine& engine) {
  AddAppObjects(engine);
  WantBanner(false);
  engine::Scene& scene = engine.GetScene();
  AddSite(engine);
  auto& ingame = scene.CreateObject("IngameUI");
  ingame.AddComponent<SceneMode>().loadType = TwoPlayers;
  auto& ui = ingame.AddComponent<IngameUI>();
  auto& go = scene.CreateObject("GameplayController2P");
  auto& round = go.AddComponent<GameplayController2P>();
  RoundWiring::Connect(round, ui);
  round.touchP1 = &AddTouchHalf(scene, "TouchP1", {0.f, 0.f}, {0.5f, 1.f});
  round.touchP2 = &AddTouchHalf(scene, "TouchP2", {0.5f, 0.f}, {1.f, 1.f});
  engine::Ref<GameplayController2P> target(&round);
  AddConfirmExit(ingame, ui);
  PauseGameUI& pause = AddPauseScreen(
      ingame, ui, [target] { if (target) target->HideAllTouch(); }, [target] { if (target) target->ShowAllTouch(); });
  AddGameplayKeys(engine, ui, pause, {}, {}, [] { return false; });
}

}  // namespace app
