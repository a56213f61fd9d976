// Screenshots of every screen of the shell, for docs/: the game walked headless from its first start (consent,
// loading, the daily bonus, the menu, settings, both map lists) into the one-player scene (balance, pause, the
// exit question, the save-me offer, the result card's ways out, the rate-us panel, the list of tricks and stickmen, the goal
// banner reached, a crate) and the two-player scene, each written with the screenshot mode;
// and the play screen at every window shape the layout is made for (9:16, 4:3, 16:9, 21:9: the standing diver,
// the aim, a verdict and the result card) under OUT_DIR/layout:
//   docs-shots OUT_DIR
// A fresh data folder and a fixed seed each run, so the pictures only change when the screens do.
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "app/Game.h"
#include "app/Screenshot.h"
#include "app/TemporaryFolder.h"
#include "diving/Stickman.h"
#include "kit/ConnectInternetManager.h"
#include "monetization/AdmobController.h"
#include "monetization/BridgeController.h"
#include "monetization/HouseAdNetwork.h"
#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "modes/GameplayController.h"
#include "modes/CrateUI.h"
#include "modes/GoalUI.h"
#include "modes/IngameUI.h"
#include "modes/SaveMeUI.h"
#include "progress/GameData.h"
#include "shell/DailyBonusUI.h"
#include "shell/MapUI.h"
#include "shell/MenuUI.h"
#include "shell/PauseGameUI.h"
#include "shell/RateUsPanel.h"
#include "shell/SelectionList.h"

namespace {

class Walk {
 public:
  Walk(app::Game& game, const std::filesystem::path& out, glm::ivec2 size = {1280, 720})
      : game_(game), e_(game.GetEngine()), shot_(e_, size), out_(out) {}

  void Seconds(double s) { e_.RunFrames(static_cast<int>(s * e_.GetTime().GetTargetFrameRate() + 0.5), &script_); }
  bool UntilScene(const std::string& name) {
    for (int i = 0; i < 3000 && e_.GetScenes().GetActiveSceneName() != name; ++i) e_.RunFrames(1, &script_);
    return e_.GetScenes().GetActiveSceneName() == name;
  }
  bool Tap(const std::string& name) {
    engine::GameObject* go = e_.GetScene().Find(name);
    auto* widget = go ? go->GetComponent<engine::Widget>() : nullptr;
    auto* canvas = e_.GetService<engine::UiCanvas>();
    if (!widget || !canvas) {
      std::fprintf(stderr, "docs-shots: no %s on screen\n", name.c_str());
      ++failures;
      return false;
    }
    const glm::vec2 at = canvas->CanvasToScreen(widget->GetBounds().GetCenter());
    const double t = e_.GetTime().GetRealtimeSinceStartup();
    script_.TouchDown(t + 0.001, at);
    script_.TouchUp(t + 0.05, at);
    Seconds(0.15);
    return true;
  }
  // A finger on the middle of the screen, down or up.
  void Finger(bool down, glm::vec2 at, int finger = 0) {
    const double t = e_.GetTime().GetRealtimeSinceStartup() + 0.001;
    if (down) script_.TouchDown(t, at, finger);
    else script_.TouchUp(t, at, finger);
  }
  void Shot(const std::string& name) {
    if (!shot_.Write((out_ / (name + ".png")).string())) ++failures;
  }
  template <class T>
  T* Find() {
    return e_.GetScene().FindObjectOfType<T>();
  }
  engine::Engine& Engine() { return e_; }
  int failures = 0;

 private:
  app::Game& game_;
  engine::Engine& e_;
  app::ScreenshotTarget shot_;
  std::filesystem::path out_;
  engine::InputScript script_;
};

void WalkMenu(Walk& w) {
  w.Seconds(0.3);
  w.Shot("consent");
  w.Tap("ButtonConfirm");
  w.Seconds(1.2);
  w.Shot("loading");
  if (!w.UntilScene("MenuGame")) ++w.failures;
  w.Seconds(1.0);
  w.Shot("daily-bonus");
  w.Tap("ButtonCollect");
  w.Seconds(2.0);
  w.Shot("menu");
  w.Tap("ButtonSettings");
  w.Seconds(0.6);
  w.Shot("settings");
  w.Tap("ButtonClose");
  w.Seconds(0.5);
  w.Tap("Button1P");
  w.Seconds(0.8);
  w.Shot("map-list-1p");
  w.Tap("ButtonBack");
  w.Seconds(0.3);
  w.Tap("Button2P");
  w.Seconds(0.8);
  w.Shot("map-list-2p");
  w.Tap("ButtonBack");
  w.Seconds(0.3);
}

void WalkOnePlayer(Walk& w) {
  w.Tap("Button1P");
  w.Seconds(0.3);
  w.Tap("Select");  // the first site, owned from the start
  if (!w.UntilScene("Splorna")) ++w.failures;
  w.Seconds(3.0);
  w.Shot("one-player");
  w.Tap("Pause");
  w.Seconds(0.6);
  w.Shot("pause");
  if (auto* ui = w.Find<IngameUI>()) ui->AskConfirmExit(0);
  w.Seconds(0.6);
  w.Shot("confirm-exit");
  w.Tap("ButtonContinue");
  w.Tap("ButtonResume");
  // The second chance as it opens after a failure past the first round, a second into its countdown.
  if (auto* ui = w.Find<IngameUI>(); ui && ui->SaveMeUI) {
    ui->SaveMeUI->ShowSaveMe();
    w.Seconds(1.0);
    w.Shot("save-me");
    ui->SaveMeUI->Close();
  }
  if (auto* ui = w.Find<IngameUI>()) ui->ShowDoneJump();
  w.Seconds(0.6);
  w.Shot("result");
  if (RateUsPanel* rate = RateUsPanel::instance) {
    for (int i = 0; i < RateUsPanel::kOffersPerShow; ++i) rate->ShowRate();
    w.Seconds(0.6);
    w.Tap("Star3");
    w.Seconds(0.3);
    w.Shot("rate-us");
    rate->HideRate();
  }
  // The list of tricks and stickmen, opened by the prepare panel's button, at the trick in use and then at the
  // stickman in use; the goal banner reached; a crate's panel.
  w.Tap("ButtonReplay");  // a new run, the diver standing with the prepare panel
  w.Seconds(4.0);
  if (w.Tap("ButtonTricks")) {
    w.Seconds(1.5);
    w.Shot("choose-tricks");
  }
  if (auto* list = w.Find<SelectionList>()) {
    list->HideTrickList();
    w.Seconds(0.3);
    list->LoadSticksList();
    w.Seconds(1.5);
    w.Shot("choose-stickmen");
    list->HideTrickList();
    w.Seconds(0.5);
  }
  if (GameData* data = GameData::instance; data && data->CurrentPlayerGoal) {
    data->SetPlayerGoalProgress(static_cast<int>(data->CurrentPlayerGoal->Amount));
    if (auto* goal = w.Find<GoalUI>()) goal->ShowGoal();
    w.Seconds(1.0);
    w.Shot("goal-banner");
  }
  if (auto* crate = w.Find<CrateUI>()) {
    crate->Show(15);
    w.Seconds(0.6);
    w.Shot("crate");
    crate->Hide();
  }
}

// The two-player scene: the selection, both divers in the air during a contest, and the result at its end.
void WalkTwoPlayers(Walk& w) {
  w.Engine().GetScenes().LoadScene("Splorna2P");
  if (!w.UntilScene("Splorna2P")) ++w.failures;
  w.Seconds(1.5);
  w.Shot("two-player-select");
  w.Tap("ButtonPlay");
  w.Seconds(2.0);  // the camera settles on the two boards
  const glm::vec2 left{320.f, 400.f}, right{960.f, 400.f};
  w.Finger(true, left, 0);
  w.Finger(true, right, 1);
  w.Seconds(0.4);
  w.Finger(false, left, 0);
  w.Finger(false, right, 1);
  w.Seconds(0.5);
  w.Shot("two-player");
  w.Seconds(30.0);
  w.Shot("two-player-result");
}

// The window shapes the play screen is laid out for, each written at a size a player meets.
struct Shape {
  const char* name;
  glm::ivec2 pixels;
};
// Modest sizes keep docs/ small; the layout itself is the same at any size of a shape.
constexpr Shape kShapes[] = {{"9x16", {450, 800}}, {"4x3", {720, 540}}, {"16x9", {960, 540}}, {"21x9", {1260, 540}}};

// A new player's first jump on the first site, which never tucks: standing (with the jump hint), aiming, the
// verdict, and the result card.
int WalkShape(const Shape& shape, const std::filesystem::path& out, const std::filesystem::path& data,
              const char* argv0) {
  app::CommandLine options;
  options.headless = true;
  options.seed = 3;
  options.dataDir = data.string();
  options.ads = "none";
  app::Game game(options, argv0);
  game.GetEngine().GetScenes().LoadSceneNow("Splorna");
  Walk w(game, out, shape.pixels);
  const std::string prefix = std::string(shape.name) + "-";
  engine::Engine& e = w.Engine();
  auto standing = [&] {
    GameplayController* round = GameplayController::instance;
    Stickman* diver = round ? round->GetControlStickman() : nullptr;
    return diver && diver->stickState == FREE && e.GetTime().GetTime() >= round->acceptPressesFrom ? diver : nullptr;
  };
  for (int i = 0; i < 900 && !standing(); ++i) w.Seconds(1.0 / 90.0);
  Stickman* diver = standing();
  if (!diver) {
    std::fprintf(stderr, "docs-shots: no standing diver at %s\n", shape.name);
    return w.failures + 1;
  }
  w.Seconds(0.3);
  w.Shot(prefix + "standing");
  const glm::vec2 middle = glm::vec2(shape.pixels) * 0.5f;
  w.Finger(true, middle);
  w.Seconds(0.45);
  w.Shot(prefix + "aim");
  w.Finger(false, middle);
  engine::Ref<Stickman> watched(diver);
  for (int i = 0; i < 1200 && watched && !watched->isJudged; ++i) w.Seconds(1.0 / 90.0);
  w.Seconds(0.6);  // the verdict has popped in
  w.Shot(prefix + "verdict");
  if (auto* ui = w.Find<IngameUI>()) ui->ShowDoneJump();
  w.Seconds(0.6);
  w.Shot(prefix + "result");
  return w.failures;
}

// Each kind of house ad, under OUT_DIR/ads: the banner along the menu's bottom edge, the rewarded video while
// it plays and at its end, an interstitial before and after it may be closed, and the app-open ad.
int WalkAds(const std::filesystem::path& out, const std::filesystem::path& data, const char* argv0) {
  app::CommandLine options;
  options.headless = true;
  options.seed = 3;
  options.dataDir = data.string();
  options.ads = "house";
  app::Game game(options, argv0);
  game.GetEngine().GetScenes().LoadSceneNow("Loading");
  Walk w(game, out);
  w.Seconds(0.3);
  w.Tap("ButtonConfirm");
  if (!w.UntilScene("MenuGame")) return w.failures + 1;
  w.Seconds(1.0);
  if (auto* bonus = w.Find<DailyBonusUI>()) bonus->Hide();
  w.Seconds(0.5);
  w.Shot("banner");
  auto* house = HouseAdNetwork::instance;
  if (!house) return w.failures + 1;
  w.Tap("ButtonVideo");
  // The video's decoder is a real thread and these frames run far faster than they stand for: each frame
  // leaves it a moment, as a real frame's work would, so the pictures shown are the ones due.
  auto watch = [&](double seconds) {
    for (int f = 0; f < seconds * game.GetEngine().GetTime().GetTargetFrameRate(); ++f) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      w.Seconds(1.0 / game.GetEngine().GetTime().GetTargetFrameRate());
    }
  };
  watch(2.0);
  w.Shot("rewarded-playing");
  watch(4.0);
  w.Shot("rewarded-end");
  house->CloseByViewer();
  w.Seconds(3.0);  // the rolling reward
  w.Tap("ButtonOK");
  BridgeController::instance->ShowInterstitial("", {});
  w.Seconds(1.0);
  w.Shot("interstitial");
  w.Seconds(3.0);
  w.Shot("interstitial-closable");
  house->CloseByViewer();
  w.Seconds(0.5);
  if (auto* checker = Mossgate::ConnectInternetManager::instance) checker->isOnline = true;
  if (AdmobController::instance) AdmobController::instance->ShowAppOpenAd("backtogame_aoa");
  w.Seconds(0.5);
  w.Shot("app-open");
  if (!house->IsShowing()) ++w.failures;
  return w.failures;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: docs-shots OUT_DIR\n");
    return argc == 2 && std::string(argv[1]) == "--help" ? 0 : 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  const app::TemporaryFolder scratch("splorna-docs-shots");
  if (!scratch.IsMade()) {
    std::fprintf(stderr, "docs-shots: cannot make a temporary folder\n");
    return 1;
  }
  int failures = 0;
  {
    app::CommandLine options;
    options.headless = true;
    options.seed = 3;
    options.dataDir = (scratch.Path() / "shell").string();
    options.ads = "none";  // the screens themselves; the ads have pictures of their own
    app::Game game(options, argv[0]);
    game.GetEngine().GetScenes().LoadSceneNow("Loading");
    Walk walk(game, out);
    WalkMenu(walk);
    WalkOnePlayer(walk);
    WalkTwoPlayers(walk);
    failures = walk.failures;
  }
  std::filesystem::create_directories(out / "layout");
  // A fresh player at each shape.
  for (const Shape& shape : kShapes) failures += WalkShape(shape, out / "layout", scratch.Path() / shape.name, argv[0]);
  std::filesystem::create_directories(out / "ads");
  failures += WalkAds(out / "ads", scratch.Path() / "ads", argv[0]);
  if (failures) std::fprintf(stderr, "docs-shots: %d screens failed\n", failures);
  return failures == 0 ? 0 : 1;
}
