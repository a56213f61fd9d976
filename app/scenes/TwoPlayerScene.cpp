// The "Splorna2P" scene: two players share the screen, each with a seat of its own (a touch half, a diver, a
// platform), under the two-player round. What a scene editor would lay out: the gameplay camera, the water line
// with the landing cone, the rippling surface, the round with its templates (the twelve stickmen, the ten
// sites), the two seats with their halves, the two-player screens, the exits and the pause panel.
#include "app/MapFactory.h"
#include "app/scenes/AppObjects.h"
#include "app/scenes/SceneBuilders.h"
#include "app/scenes/ShellScreens.h"
#include "app/scenes/TwoPlayerScreens.h"
#include "app/scenes/UiBuilder.h"
#include "diving/CameraFollow.h"
#include "engine/core/Core.h"
#include "engine/render/Render.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Ui.h"
#include "modes/GameplayController2P.h"
#include "modes/IngameUI.h"
#include "modes/MenuSelect2PUI.h"
#include "modes/PlayerController.h"
#include "modes/RoundWiring.h"
#include "modes/UIDoneJump2P.h"
#include "progress/GameConfig.h"
#include "progress/GameData.h"
#include "shell/PauseGameUI.h"
#include "shell/RateUsPanel.h"
#include "shell/SceneMode.h"
#include "shell/SeatKeys.h"

namespace app {
namespace {

constexpr int kTouchDepth = -100000;  // under every screen's buttons

// A seat's half of the screen: a finger (or the mouse) down and up on it go to the seat, on the physics step of
// the moment the finger moved, so each half steers only its own diver and two fingers at the same instant each
// reach their own seat.
engine::GameObject& AddTouchHalf(engine::Scene& scene, const char* name, glm::vec2 min, glm::vec2 max,
                                 PlayerController& seat) {
  auto& go = scene.CreateObject(name);
  auto& area = engine::TouchArea::AddToScreen(go, min, max);
  if (auto* widget = area.GetWidget()) widget->SetDepth(kTouchDepth);
  engine::Ref<PlayerController> target(&seat);
  engine::Engine& engine = scene.GetEngine();
  area.OnPress().Add([target, &engine](const engine::UiTouch& touch) {
    engine.RunAtStepOf(touch.time, [target] {
      if (target) target->OnPressDownScreen();
    });
  });
  area.OnRelease().Add([target, &engine](const engine::UiTouch& touch) {
    engine.RunAtStepOf(touch.time, [target] {
      if (target) target->OnPressUpScreen();
    });
  });
  go.SetActive(false);  // shown when a contest starts
  seat.touchCanvas = &go;
  return go;
}

// Each player's keys (Left Shift or Z, Right Shift or M) as the finger on the player's half.
void AddSeatKeys(engine::Scene& scene, GameplayController2P& round) {
  auto& keys = scene.CreateObject("SeatKeys").AddComponent<SeatKeys>();
  const auto defaults = SeatKeys::DefaultKeys();
  for (int i = 0; i < 2; ++i) {
    engine::Ref<PlayerController> seat = round.pController[i];
    keys.seats[i].keys = defaults[i];
    keys.seats[i].press = [seat] {
      if (seat) seat->OnPressDownScreen();
    };
    keys.seats[i].release = [seat] {
      if (seat) seat->OnPressUpScreen();
    };
  }
  engine::Ref<GameplayController2P> target(&round);
  keys.isAllowed = [target] { return target && target->IsRunning() && target->touchP1 && target->touchP1->IsActiveSelf(); };
}

}  // namespace

void BuildTwoPlayerScene(engine::Engine& engine) {
  AddAppObjects(engine);
  WantBanner(false);
  engine::Scene& scene = engine.GetScene();
  CameraFollow* follow = nullptr;
  AddCamera(scene, follow);
  engine::Transform* cone = nullptr;
  AddWaterLine(scene, cone);
  AddWaterSurface(scene);

  auto& ingame = scene.CreateObject("IngameUI");
  ingame.AddComponent<SceneMode>().loadType = TwoPlayers;
  auto& ui = ingame.AddComponent<IngameUI>();
  AddTwoPlayerScreens(ingame, ui);
  if (UIDoneJump2P* result = ui.PanelDoneJump2P.Get())
    result->onShown.Add([] {
      if (RateUsPanel::instance) RateUsPanel::instance->ShowRate();
    });

  auto& go = scene.CreateObject("GameplayController2P");
  auto& round = go.AddComponent<GameplayController2P>();
  if (auto* resources = engine.GetService<engine::Resources>()) {
    round.PrefabsStickman = StickmanPrefabs(*resources);
    round.PrefabsMap = MapFactory::LoadAll(*resources);
  }
  round.camera = follow;
  round.ConePlace = cone;
  const char* names[2] = {"TouchP1", "TouchP2"};
  for (int i = 0; i < 2; ++i) {
    auto& seat = scene.CreateObject(i == 0 ? "PlayerController1" : "PlayerController2").AddComponent<PlayerController>();
    seat.stickName = MenuSelect2PUI::DefaultName(i);
    engine::GameObject& half = AddTouchHalf(scene, names[i], {i * 0.5f, 0.f}, {(i + 1) * 0.5f, 1.f}, seat);
    (i == 0 ? round.touchP1 : round.touchP2) = &half;
    round.TakeSeat(i, seat);
  }
  RoundWiring::Connect(round, ui);
  engine::Ref<GameplayController2P> target(&round);
  AddSeatKeys(scene, round);
  AddConfirmExit(ingame, ui);
  PauseGameUI& pause = AddPauseScreen(
      ingame, ui, [target] { if (target) target->HideAllTouch(); }, [target] { if (target) target->ShowAllTouch(); });
  AddGameplayKeys(engine, ui, pause, {}, {}, [] { return false; });
}

}  // namespace app
