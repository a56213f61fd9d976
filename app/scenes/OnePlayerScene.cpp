// The "Splorna" scene: one player's run on the chosen diving site. What a scene editor would lay out: the
// gameplay camera with its second layer, the water line with the landing cone, the rippling surface, the
// in-game screens (minimal until the screens issue), the round controller with its templates (the twelve
// stickmen, the ten sites, the coin, the splashes, the fireworks) and the full-screen touch area.
#include <string>
#include <vector>

#include "app/MapFactory.h"
#include "app/StickmanFactory.h"
#include "app/looks/LookData.h"
#include "app/scenes/AppObjects.h"
#include "app/scenes/ChoiceScreens.h"
#include "app/scenes/IngameScreens.h"
#include "app/scenes/PromotionScreens.h"
#include "app/scenes/SceneBuilders.h"
#include "app/scenes/ShellScreens.h"
#include "diving/CameraFollow.h"
#include "diving/FlyingCoin.h"
#include "diving/Stickman.h"
#include "diving/Water.h"
#include "engine/audio/Audio.h"
#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Ui.h"
#include "engine/view/View.h"
#include "lang/IngameUILang.h"
#include "modes/CrateUI.h"
#include "modes/GameplayController.h"
#include "modes/GoalUI.h"
#include "modes/IngameUI.h"
#include "modes/RoundWiring.h"
#include "modes/SaveMeUI.h"
#include "modes/UIDoneJump.h"
#include "modes/UIPrepare.h"
#include "monetization/HouseAdNetwork.h"
#include "progress/GameData.h"
#include "shell/PauseGameUI.h"
#include "shell/RateUsPanel.h"
#include "shell/SceneMode.h"
#include "shell/SelectionList.h"
#include "shell/UITweenController.h"

namespace app {
namespace {

constexpr float kWaterLineY = -50.f;   // the gameplay code takes the sea's surface here
constexpr float kCameraZ = -50.f;      // in front of everything the scene places (splashes reach Z 100)
constexpr float kStartViewSize = 30.f;
constexpr float kCoinRadius = 0.9f;
// Below every other widget of the canvas, whenever it was created: a screen's button over the play area
// takes its touch instead of the diver.
constexpr int kTouchCanvasDepth = -100000;

// The rippling surface spans every site's landing zones, with its lower edge deep enough for the lowest view
// (the camera stops at Y -40 with a view size of at most about 40).
constexpr float kSurfaceLeft = -60.f, kSurfaceWidth = 200.f, kSurfaceBottom = -95.f;

glm::vec4 Rgba(int r, int g, int b, int a = 255) { return glm::vec4(r, g, b, a) / 255.f; }

engine::Prefab CoinPrefab() {
  return {"FlyingCoin", [](engine::GameObject& root) {
            auto& trigger = root.AddComponent<engine::SphereCollider>();
            trigger.SetRadius(kCoinRadius);
            trigger.SetTrigger(true);
            root.AddComponent<FlyingCoin>();
            // A gold coin: rim, a raised face and a glint.
            root.AddComponent<LookData>().look = nlohmann::json::array(
                {{{"shape", "circle"}, {"radius", kCoinRadius}, {"color", "#f7c531"}, {"gradient", "#e09a12"},
                  {"outline", "#a8740a"}, {"outlineWidth", 0.14f}, {"z", 5}},
                 {{"shape", "circle"}, {"radius", kCoinRadius * 0.62f}, {"color", "#ffd84a"}, {"outline", "#d99a14"},
                  {"outlineWidth", 0.08f}, {"z", 5.01f}},
                 {{"shape", "box"}, {"size", {0.16f, kCoinRadius * 0.7f}}, {"color", "#fff3b0"}, {"offset", {-0.12f, 0.05f}},
                  {"rotation", 20.f}, {"z", 5.02f}}});
          }};
}

// A burst of drops thrown up from the entry point. The controller places the root with no rotation, so the
// emitter sits on a child turned to throw upward (its forward, +Z, turned onto +Y).
engine::Prefab SplashPrefab(const std::string& name, glm::vec4 color, int drops, float speed) {
  return {name, [=](engine::GameObject& root) {
            root.SetActive(false);  // the controller activates its copy, which starts the burst
            auto& emitter = root.GetScene().CreateObject("Drops", &root.GetTransform());
            emitter.GetTransform().SetLocalEulerAngles({-90.f, 0.f, 0.f});
            auto& particles = emitter.AddComponent<engine::ParticleSystem>();
            particles.burstCount = drops;
            particles.startSpeed = speed;
            particles.startLifetime = 1.2f;
            particles.startSize = 0.6f;
            particles.coneAngle = 30.f;
            particles.startColor = color;
            particles.endColor = glm::vec4(glm::vec3(color), 0.f);
          }};
}

engine::Prefab FireworksPrefab() {
  return {"Fireworks", [](engine::GameObject& root) {
            root.SetActive(false);
            auto& particles = root.AddComponent<engine::ParticleSystem>();
            particles.burstCount = 80;
            particles.startSpeed = 12.f;
            particles.startLifetime = 1.6f;
            particles.startSize = 0.4f;
            particles.coneAngle = 180.f;  // every direction
            particles.gravityModifier = 0.3f;
            particles.startColor = Rgba(255, 214, 64);
            particles.endColor = Rgba(255, 64, 96, 0);
          }};
}

// The spray a falling body throws from the surface (Water turns and sizes each copy).
engine::Prefab SurfaceSplashPrefab() {
  return {"Splash", [](engine::GameObject& root) {
            auto& particles = root.AddComponent<engine::ParticleSystem>();
            particles.burstCount = 24;
            particles.startSize = 0.35f;
            particles.coneAngle = 20.f;
            particles.startColor = Rgba(220, 240, 255);
            particles.endColor = Rgba(220, 240, 255, 0);
          }};
}

engine::Prefab WaterPiecePrefab() {
  return {"WaterMesh", [](engine::GameObject& root) {
            root.AddComponent<engine::MeshFilter>();
            root.AddComponent<LookData>().look = {
                {"shape", "mesh"}, {"color", "#3a9ad9d0"}, {"gradient", "#0d3d66"}, {"z", -1}};
          }};
}




IngameUI& AddIngameUI(engine::Scene& scene, IngameUILang*& lang) {
  auto& go = scene.CreateObject("IngameUI");
  auto& ui = go.AddComponent<IngameUI>();
  lang = &go.AddComponent<IngameUILang>();
  AddIngameScreens(go, ui, *lang);
  // The seconds of the save-me offer wait while the video it asked for is on screen.
  if (ui.SaveMeUI)
    ui.SaveMeUI->isHeld = [] { return HouseAdNetwork::instance && HouseAdNetwork::instance->IsShowing(); };
  if (ui.PanelPrepare) AddGoalBanner(ui.PanelPrepare->GetGameObject(), ui);
  AddCratePanel(scene.CreateObject("Dialogs"), ui);
  return ui;
}

// The full-screen touch area: a finger (or the left mouse button) down and up go to the controller, on the
// physics step of the moment the finger moved (not the frame that reported it), so the jump is the same at any
// frame rate. It is the lowest touch area of the canvas, so the buttons of the screens over it take their
// touches first.
void AddTouchCanvas(engine::Scene& scene, GameplayController& round) {
  auto& go = scene.CreateObject("TouchCanvas");
  auto& area = engine::TouchArea::AddToScreen(go);
  if (auto* widget = area.GetWidget()) widget->SetDepth(kTouchCanvasDepth);
  engine::Ref<GameplayController> target(&round);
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
  go.SetActive(false);  // the controller shows it on its first frame
  round.touchCanvas = &go;
}

// The list of tricks and stickmen between jumps: a choice places a new diver or loads the trick, and while the
// list is open the prepare panel and the touch input step aside.
SelectionList& AddChoosing(IngameUI& ui, GameplayController& round) {
  SelectionList& list = AddSelectionList(ui.GetGameObject(), round.PrefabsStickman);
  engine::Ref<GameplayController> target(&round);
  engine::Ref<IngameUI> screens(&ui);
  // A crate struck in flight opens once the diver is down.
  if (ui.CrateUI)
    ui.CrateUI->isBusy = [target] {
      const Stickman* diver = target ? target->GetControlStickman() : nullptr;
      return diver && (diver->stickState == FLYING || diver->stickState == TUCKING);
    };
  list.chooseStickman = [target](int id) {
    if (target) target->SpawnNewStickman(id);
  };
  list.chooseTrick = [target](int id) {
    if (target) target->LoadPlayerTuck(id);
  };
  list.onOpened = [target, screens] {
    if (screens) screens->HidePrepare();
    if (target) target->HideTouchCanvas();
  };
  list.onClosed = [target, screens] {
    if (target) target->isFirstDelayTweenUI = false;
    if (screens) screens->ShowPrepare();
    if (target) target->ShowTouchCanvas();
  };
  if (ui.PanelPrepare) AddChoiceButton(ui.PanelPrepare->GetGameObject(), list);
  // Another stickman from the result card: the list opens over the run that starts.
  if (UIDoneJump* result = ui.PanelDoneJump.Get()) {
    const engine::Ref<SelectionList> choosing(&list);
    result->onNewStickmanChosen.Add([choosing] {
      if (choosing) choosing->LoadSticksList();
    });
  }
  return list;
}

// Pause, the exit confirmation, the balance under the run's coins and the keys of the desktop.
void AddShellScreens(engine::Engine& engine, IngameUI& ui, GameplayController& round) {
  ui.GetGameObject().AddComponent<SceneMode>().loadType = OnePlayer;
  ui.onResultShown.Add([] {
    if (RateUsPanel::instance) RateUsPanel::instance->ShowRate();
  });
  AddEndGamePromotion(ui.GetGameObject(), ui);
  engine::Ref<GameplayController> target(&round);
  AddBalanceCard(ui.GetGameObject());
  AddConfirmExit(ui.GetGameObject(), ui);
  PauseGameUI& pause = AddPauseScreen(
      ui.GetGameObject(), ui, [target] { if (target) target->HideTouchCanvas(); },
      [target] { if (target) target->ShowTouchCanvas(); });
  AddGameplayKeys(
      engine, ui, pause, [target] { if (target) target->OnPressDownScreen(); },
      [target] { if (target) target->OnPressUpScreen(); },
      [target] { return target && target->touchCanvas && target->touchCanvas->IsActiveInHierarchy(); });
}

// The scene's looping ambience: the sea, with the waves washing in and the wind over it as layers of their own
// (children the controller starts and stops with the sea, ducked under the announcer like the music). Levels
// chosen by measuring the mix (tools/measure_mix.sh).
engine::AudioSource* AddSeaSound(engine::Engine& engine) {
  struct Layer {
    const char* name;
    const char* clip;
    float volume;
  };
  static constexpr Layer kLayers[] = {
      {"s_songbiendatdao", "s_songbiendatdao", 0.4f}, {"Waves", "c_songnuoc", 0.3f}, {"Wind", "c_tienggio", 0.2f}};
  engine::AudioSource* sea = nullptr;
  for (const Layer& layer : kLayers) {
    auto& go = engine.GetScene().CreateObject(layer.name, sea ? &sea->GetTransform() : nullptr);
    auto& source = go.AddComponent<engine::AudioSource>();
    source.loop = true;
    source.SetVolume(layer.volume);
    source.clip = LoadSound(engine, layer.clip);
    if (!sea) sea = &source;
  }
  return sea;
}

}  // namespace

std::vector<StickmanPrefab> StickmanPrefabs(const engine::Resources& resources) {
  std::vector<StickmanPrefab> out;
  std::optional<StickmanTemplate> simple = StickmanFactory::LoadTemplate(resources, 0);
  for (int id = 0; id < StickmanFactory::kStickmanCount; ++id) {
    std::optional<StickmanTemplate> found = id == 0 ? simple : StickmanFactory::LoadTemplate(resources, id);
    if (!found && simple) {
      engine::Log::Warning("stickman " + std::to_string(id) + " uses the simple stickman's template instead");
      found = simple;
      found->stickid = id;
    }
    if (!found) continue;  // logged by the factory; the round then has no diver of this id
    out.push_back({id, found->difficulty, found->mass, found->acceleration, StickmanFactory::MakePrefab(*found)});
  }
  return out;
}

engine::Camera& AddCamera(engine::Scene& scene, CameraFollow*& follow) {
  auto& go = scene.CreateObject("Main Camera");
  go.SetTag(engine::Camera::MainCameraTag);
  go.GetTransform().SetPosition({0.f, 0.f, kCameraZ});
  auto& main = go.AddComponent<engine::Camera>();
  main.SetOrthographicSize(kStartViewSize);
  // The second layer of the same picture (effects drawn over the scene); CameraFollow keeps its size.
  auto& layer = scene.CreateObject("Camera Effects", &go.GetTransform());
  layer.AddComponent<engine::Camera>().SetOrthographicSize(kStartViewSize);
  follow = &go.AddComponent<CameraFollow>();
  return main;
}

// The water line at the gameplay surface height, carrying the landing cone (which stands on the water).
engine::Transform& AddWaterLine(engine::Scene& scene, engine::Transform*& cone) {
  auto& line = scene.CreateObject("WaterLine");
  line.GetTransform().SetPosition({0.f, kWaterLineY, 0.f});
  auto& marker = scene.CreateObject("ConePlace", &line.GetTransform());
  marker.AddComponent<LookData>().look = nlohmann::json::array(
      {{{"shape", "polygon"}, {"points", {{-0.9f, 0.f}, {0.9f, 0.f}, {0.f, 2.6f}}}, {"color", "#ff6a13"},
        {"outline", "#ffffff"}, {"outlineWidth", 0.12f}, {"z", 4}},
       {{"shape", "box"}, {"size", {1.1f, 0.35f}}, {"offset", {0.f, 1.1f}}, {"color", "#ffffff"}, {"z", 4}}});
  cone = &marker.GetTransform();
  return line.GetTransform();
}

Water& AddWaterSurface(engine::Scene& scene) {
  auto& go = scene.CreateObject("WaterSurface");
  auto& water = go.AddComponent<Water>();
  water.spawnLeft = kSurfaceLeft;
  water.spawnWidth = kSurfaceWidth;
  water.spawnTop = kWaterLineY;
  water.spawnBottom = kSurfaceBottom;
  water.watermesh = WaterPiecePrefab();
  water.splash = SurfaceSplashPrefab();
  return water;
}

void BuildOnePlayerScene(engine::Engine& engine) {
  AddAppObjects(engine);
  WantBanner(false);
  engine::Scene& scene = engine.GetScene();
  CameraFollow* follow = nullptr;
  AddCamera(scene, follow);
  engine::Transform* cone = nullptr;
  engine::Transform& waterLine = AddWaterLine(scene, cone);
  AddWaterSurface(scene);
  IngameUILang* lang = nullptr;
  IngameUI& ui = AddIngameUI(scene, lang);
  engine::AudioSource* sea = AddSeaSound(engine);

  auto& go = scene.CreateObject("GameplayController");
  auto& round = go.AddComponent<GameplayController>();
  if (auto* resources = engine.GetService<engine::Resources>()) {
    round.PrefabsStickman = StickmanPrefabs(*resources);
    round.PrefabsMap = MapFactory::LoadAll(*resources);  // the ten sites of resources/maps/
  }
  round.camera = follow;
  round.ConePlace = cone;
  round.waterSurface = &waterLine;
  RoundWiring::Connect(round, ui);
  round.IngameLang = lang;
  round.s_songbiendatdao = sea;
  round.FlyingCoinPrefab = CoinPrefab();
  round.WaterSplashSuccess = SplashPrefab("WaterSplashSuccess", Rgba(235, 248, 255), 60, 16.f);
  round.WaterSplashFail = SplashPrefab("WaterSplashFail", Rgba(190, 220, 240), 90, 22.f);
  round.Fireworks = FireworksPrefab();
  AddTouchCanvas(scene, round);
  SelectionList& choosing = AddChoosing(ui, round);
  AddShellScreens(engine, ui, round);
  CloseListByBackKey(ui.GetGameObject(), choosing);
  BindPanelDelays(scene, round);
}

void BindPanelDelays(engine::Scene& scene, GameplayController& round) {
  engine::Ref<GameplayController> target(&round);
  for (UITweenController* panel : scene.FindObjectsOfType<UITweenController>(true))
    panel->isFullDelay = [target] { return !target || target->isFirstDelayTweenUI; };
}

}  // namespace app
