// The screens laid out for every window shape, with the real font measuring the texts: at 9:16, 4:3, 16:9 and
// 21:9 and at 640 x 360, no text is cut by the window or spills out of its card, nothing on a card covers
// anything else, and the pieces of the head-up display stand apart, for the standing diver (with the site's
// name and the beginner's hint), the aim, the flight with the tuck hint, every verdict and the result card; and
// the shell's menus likewise. The run strip and the jump's card stay clear of the boards, chairs and tower the
// diver uses, on every stage of every site, and nothing of the display covers the diver, standing or in flight.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/MapFactory.h"
#include "app/Screenshot.h"
#include "app/sim/ColliderBounds.h"
#include "common/ResultCode.h"
#include "diving/CameraFollow.h"
#include "diving/Stickman.h"
#include "diving/StickmanPart.h"
#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"
#include "lang/MultiLanguage.h"
#include "modes/CrateUI.h"
#include "modes/GameplayController.h"
#include "modes/IngameUI.h"
#include "modes/UIDoneJump.h"
#include "progress/GameData.h"
#include "shell/DailyBonusUI.h"
#include "shell/MapUI.h"
#include "shell/MenuUI.h"
#include "shell/PauseGameUI.h"
#include "shell/RandomRewardUI.h"
#include "shell/RateUsPanel.h"
#include "shell/RefusedPurchase.h"
#include "shell/SelectionList.h"
#include "shell/TrickItem.h"
#include "support/GameFixture.h"
#include "support/LayoutCheck.h"
#include "support/SceneRunner.h"

namespace {

struct Shape {
  const char* name;
  glm::ivec2 pixels;
};

constexpr Shape kShapes[] = {
    {"9:16", {450, 800}}, {"4:3", {800, 600}}, {"16:9", {1280, 720}}, {"21:9", {1680, 720}}, {"640x360", {640, 360}},
};

// The pieces of the play screen, each of which must stand clear of the others whenever they show.
const std::vector<std::string> kHudPieces{"RoundCard", "CoinCard",     "BalanceCard",   "StatsCard",
                                          "Pause",     "LabelMapName", "LabelHelpJump", "LabelHelpTuck",
                                          "VerdictIcon", "Title",      "SecondLine"};
// The ones that stay up while the diver stands on its board, clear of the site's boards and the diver.
const std::vector<std::string> kStandingPieces{"RoundCard", "CoinCard", "BalanceCard", "StatsCard", "Pause"};

class ScreenLayoutTest : public ::testing::Test {
 protected:
  void Start(const std::string& scene, int map = 0) {
    app::CommandLine options;
    options.headless = true;
    options.dataDir = data.Path().string();
    options.seed = 4;
    game = std::make_unique<app::Game>(options, "splorna");
    if (auto* prefs = Engine().GetService<engine::PreferenceStore>()) prefs->SetInt("MapUsing", map);
    shot.emplace(Engine());  // its renderer measures the texts with the real font
    Engine().GetScenes().LoadSceneNow(scene);
    player = std::make_unique<ScenePlayer>(Engine());
  }
  engine::Engine& Engine() { return game->GetEngine(); }
  engine::Scene& Scene() { return Engine().GetScene(); }
  engine::UiCanvas& Canvas() { return *Engine().GetService<engine::UiCanvas>(); }
  engine::GameObject* Find(const std::string& name) { return Scene().Find(name); }

  // Lays the frame out again at each window shape (the UI and the game camera) and runs the checks there; a
  // few frames apart, so pulsing hints are caught at their largest too.
  void AtEveryShape(const std::string& what, const std::function<void(layout::Checker&)>& checks, int samples = 3) {
    for (int sample = 0; sample < samples; ++sample) {
      for (const Shape& shape : kShapes) {
        SetShape(shape.pixels);
        layout::Checker check(Canvas(), what + " at " + shape.name);
        checks(check);
      }
      SetShape({1280, 720});
      if (sample + 1 < samples) player->Frames(17);
    }
  }
  void SetShape(glm::ivec2 pixels) {
    Canvas().SetScreenSize(pixels);
    if (engine::Camera* camera = engine::Camera::GetMain(Scene())) camera->SetPixelSize(pixels);
    Canvas().Layout();
  }

  // The play screen: every text whole, nothing drawn over anything else on it.
  void CheckPlay(layout::Checker& check) {
    check.TextsInside(Scene());
    check.PiecesApart(Scene(), kHudPieces);
    if (engine::GameObject* ui = Find("IngameUI")) check.NothingOverlaps(*ui);
  }
  // In flight every piece of the display that shows lies inside the strip the camera keeps the diver out of
  // (CameraFollow::StripShare), so what the simulator checks of the camera holds for the real display.
  void CheckInsideTheStrip(const std::string& where) {
    const glm::ivec2 pixels = Canvas().GetScreenSize();
    const CameraFollow::ViewShare strip = CameraFollow::StripShare(pixels);
    int seen = 0;
    for (const std::string& name : kHudPieces) {
      for (engine::Widget* widget : Scene().FindObjectsOfType<engine::Widget>()) {
        if (widget->GetGameObject().GetName() != name || !layout::IsShown(widget->GetGameObject())) continue;
        const engine::UiBounds b = layout::Checker::BoundsOf(*widget);
        ++seen;
        for (glm::vec2 corner : {b.min, b.max}) {
          const glm::vec2 screen = Canvas().CanvasToScreen(corner);
          const glm::vec2 share(screen.x / pixels.x, 1.f - screen.y / pixels.y);
          EXPECT_TRUE(share.x >= strip.min.x - 1e-3f && share.y >= strip.min.y - 1e-3f && share.x <= 1.001f &&
                      share.y <= 1.001f)
              << where << ": " << name << " " << layout::Describe(b) << " reaches out of the strip at (" << share.x
              << ", " << share.y << ")";
        }
      }
    }
    EXPECT_GE(seen, 4) << where;
  }
  // A dialog over a dimmed screen: its texts whole and its card's content apart.
  void CheckDialog(layout::Checker& check, engine::GameObject& panel) {
    check.TextsInside(Scene());
    check.NothingOverlaps(panel);
  }

  TempDir data;
  std::unique_ptr<app::Game> game;
  std::optional<app::ScreenshotTarget> shot;
  std::unique_ptr<ScenePlayer> player;
};

bool Shown(engine::GameObject* object) { return object && layout::IsShown(*object); }

TEST_F(ScreenLayoutTest, ThePlayScreensFitEveryWindowShape) {
  Start("Splorna");
  GameplayController* round = GameplayController::instance;
  ASSERT_NE(round, nullptr);
  IngameUI* ui = Scene().FindObjectOfType<IngameUI>();
  ASSERT_NE(ui, nullptr);

  // The site's name shows for a second as the camera glides in.
  for (int f = 0; f < 90 && !Shown(Find("LabelMapName")); ++f) player->Frames(1);
  ASSERT_TRUE(Shown(Find("LabelMapName")));
  AtEveryShape("standing with the site's name", [&](layout::Checker& c) { CheckPlay(c); }, 1);

  Stickman* diver = player->WaitForStandingDiver({});
  ASSERT_NE(diver, nullptr);
  ASSERT_TRUE(Shown(Find("StatsCard")));
  ASSERT_TRUE(Shown(Find("LabelHelpJump")));  // a new player gets the hint
  AtEveryShape("standing", [&](layout::Checker& c) { CheckPlay(c); });

  // Every verdict the judgement can give, with its second line, as the banner shows it.
  for (int code = ResultCode::LOWEST; code <= ResultCode::HIGHEST; ++code) {
    const std::string& title = MultiLanguage::ResultTitle(code, 0);
    ui->ShowVerdict({code, code >= 0, title, MultiLanguage::ResultSecondLine(code, 0)});
    ui->CancelInvoke("ShowDoneJump");  // a failed jump would end the run; here the banner alone is looked at
    player->Seconds(0.5);  // popped in
    AtEveryShape("the verdict \"" + title + "\"", [&](layout::Checker& c) { CheckPlay(c); }, 1);
  }

  ui->ShowPrepare();
  player->Seconds(0.1);

  // Aiming: the finger is down.
  player->TouchDown(player->Now() + 0.05);
  player->Seconds(0.4);
  ASSERT_EQ(diver->stickState, PREPARE);
  AtEveryShape("aiming", [&](layout::Checker& c) { CheckPlay(c); }, 1);

  // In the air, with the beginner's tuck hint; the jump never tucks.
  engine::Ref<Stickman> watched(diver);
  player->TouchUp(player->Now() + 0.05);
  player->Seconds(0.3);
  ASSERT_TRUE(Shown(Find("LabelHelpTuck")));
  AtEveryShape("in flight", [&](layout::Checker& c) {
    CheckPlay(c);
    CheckInsideTheStrip("in flight at " + std::to_string(Canvas().GetScreenSize().x) + "x" +
                        std::to_string(Canvas().GetScreenSize().y));
  });

  for (int f = 0; f < 12 * ScenePlayer::kFps && watched && !watched->isJudged; ++f) player->Frames(1);
  ASSERT_TRUE(watched && watched->isJudged);
  player->Seconds(0.5);  // the verdict has popped in
  ASSERT_TRUE(Shown(Find("Title")));
  AtEveryShape("the verdict \"" + ui->lastTitle + "\"", [&](layout::Checker& c) { CheckPlay(c); }, 1);

  // The result card, with numbers of several digits and both record tags.
  ui->ShowDoneJump();
  player->Seconds(0.6);
  UIDoneJump* result = ui->PanelDoneJump.Get();
  ASSERT_NE(result, nullptr);
  ASSERT_TRUE(Shown(&result->GetGameObject()));
  for (const char* coins : {"+ 7", "+ 10", "+ 125"}) {
    result->LabelCoinsCollected->SetText(coins);
    result->LabelCoinsFlip->SetText(coins);
    result->LabelNumJump->SetText("24");
    result->LabelBestJump->SetText("Best: 123");
    result->LabelNumFlip->SetText("12.5");
    result->LabelBestFlip->SetText("Best: 99.5");
    if (result->RJump) result->RJump->SetActive(true);
    if (result->RFlips) result->RFlips->SetActive(true);
    player->Frames(1);
    AtEveryShape(std::string("the result card with ") + coins, [&](layout::Checker& c) {
      CheckDialog(c, result->GetGameObject());
    }, 1);
  }
  const engine::GameObject* rim = nullptr;
  for (engine::Widget* w : Scene().FindObjectsOfType<engine::Widget>()) {
    if (w->GetGameObject().GetName() == "CoinRim" &&
        w->GetTransform().GetParent() == &result->LabelCoinsFlip->GetTransform())
      rim = &w->GetGameObject();
  }
  ASSERT_NE(rim, nullptr) << "the coins from flips have their coin before the number";
}

// The list of tricks and stickmen (opened both ways, a refused purchase's note showing) and a crate's panel.
TEST_F(ScreenLayoutTest, TheChoosingListAndTheCrateFitEveryWindowShape) {
  Start("Splorna");
  ASSERT_NE(player->WaitForStandingDiver({}), nullptr);
  SelectionList* list = Scene().FindObjectOfType<SelectionList>(true);
  ASSERT_NE(list, nullptr);
  list->LoadTricksList();
  player->Seconds(1.5);
  for (TrickItem* row : list->GetTrickRows())
    if (row->GetState() == ShopItem::RowState::Locked && row->refused) row->refused->Play(1234);
  player->Frames(1);
  AtEveryShape("the trick list", [&](layout::Checker& c) { CheckDialog(c, *list->PanelSticks); }, 1);
  list->HideTrickList();
  player->Seconds(0.3);
  list->LoadSticksList();
  player->Seconds(1.5);
  AtEveryShape("the stickman list", [&](layout::Checker& c) { CheckDialog(c, *list->PanelSticks); }, 1);
  list->HideTrickList();
  player->Seconds(0.3);
  CrateUI* crate = Scene().FindObjectOfType<CrateUI>(true);
  ASSERT_NE(crate, nullptr);
  crate->Show(20);
  player->Seconds(0.6);
  ASSERT_TRUE(crate->IsShown());
  AtEveryShape("the crate", [&](layout::Checker& c) { CheckDialog(c, *crate->panel); }, 1);
}

// The pause panel and the question before leaving, over the play screen.
TEST_F(ScreenLayoutTest, ThePauseAndExitDialogsFitEveryWindowShape) {
  Start("Splorna");
  ASSERT_NE(player->WaitForStandingDiver({}), nullptr);
  PauseGameUI* pause = Scene().FindObjectOfType<PauseGameUI>();
  ASSERT_NE(pause, nullptr);
  pause->Show();
  player->Seconds(0.6);
  ASSERT_TRUE(pause->PopUp && Shown(pause->PopUp.Get()));
  AtEveryShape("the pause panel", [&](layout::Checker& c) { CheckDialog(c, *pause->PopUp); }, 1);
  IngameUI* ui = Scene().FindObjectOfType<IngameUI>();
  ui->AskConfirmExit(0);
  player->Seconds(0.6);
  ASSERT_TRUE(Shown(ui->PanelConfirmExit.Get()));
  AtEveryShape("the exit question", [&](layout::Checker& c) { CheckDialog(c, *ui->PanelConfirmExit); }, 1);
  ui->HideConfirmExit();
  pause->Hide();
  player->Seconds(0.3);
  ASSERT_NE(RateUsPanel::instance, nullptr);
  for (int i = 0; i < RateUsPanel::kOffersPerShow; ++i) RateUsPanel::instance->ShowRate();
  player->Seconds(0.6);
  ASSERT_TRUE(RateUsPanel::instance->IsShown());
  AtEveryShape("the rate-us panel", [&](layout::Checker& c) { CheckDialog(c, *RateUsPanel::instance->group); }, 1);
}

TEST_F(ScreenLayoutTest, TheMenuScreensFitEveryWindowShape) {
  Start("MenuGame");
  player->Seconds(1.0);
  MenuUI* menu = Scene().FindObjectOfType<MenuUI>();
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(menu->dbonusUI, nullptr);
  ASSERT_TRUE(menu->dbonusUI->IsShown());  // the first start's bonus
  AtEveryShape("the daily bonus", [&](layout::Checker& c) { CheckDialog(c, menu->dbonusUI->GetGameObject()); }, 1);
  menu->dbonusUI->Hide();
  player->Seconds(0.5);
  engine::GameObject* main = Find("MenuScreen");
  ASSERT_TRUE(Shown(main));
  AtEveryShape("the menu", [&](layout::Checker& c) {
    c.TextsInside(Scene());
    c.NothingOverlaps(*main);
  });
  menu->_click_Setting();
  player->Seconds(0.6);
  ASSERT_TRUE(menu->IsSettingsShown());
  AtEveryShape("the settings", [&](layout::Checker& c) { CheckDialog(c, *menu->objSettings); }, 1);
  menu->_click_CloseSetting();
  player->Seconds(0.6);
  // The prize of a video: the coins rolling up, then settled.
  RandomRewardUI* reward = Scene().FindObjectOfType<RandomRewardUI>(true);
  ASSERT_NE(reward, nullptr);
  reward->Show(1500);
  player->Seconds(3.0);
  ASSERT_TRUE(reward->IsShown());
  AtEveryShape("the video's prize", [&](layout::Checker& c) { CheckDialog(c, reward->GetGameObject()); }, 1);
  reward->OK();
  player->Seconds(0.6);
  for (int players : {1, 2}) {
    if (players == 1) menu->MapUI->ShowMapUI1P();
    else menu->MapUI->ShowMapUI2P();
    player->Seconds(0.8);
    ASSERT_TRUE(menu->MapUI->IsShown());
    AtEveryShape("the map list for " + std::to_string(players), [&](layout::Checker& c) {
      CheckDialog(c, menu->MapUI->GetGameObject());
    }, 1);
    menu->MapUI->HideMapUI();
    player->Seconds(0.5);
  }
}

// The largest balance, nine digits, stays inside its counter and clear of its coin, on the menu and in play.
TEST_F(ScreenLayoutTest, ANineDigitBalanceFitsItsCounter) {
  for (const char* scene : {"MenuGame", "Splorna"}) {
    player.reset();
    shot.reset();
    game.reset();
    Start(scene);
    player->Seconds(1.0);
    ASSERT_NE(GameData::instance, nullptr);
    GameData::instance->SetPlayerCoin(999'999'999);
    player->Seconds(1.5);  // the count-up settles
    const char* cardName = std::string(scene) == "MenuGame" ? "CoinCard" : "BalanceCard";
    engine::GameObject* card = Find(cardName);
    ASSERT_TRUE(Shown(card)) << scene;
    engine::GameObject* label = Find("LabelPlayerCoin");
    ASSERT_NE(label, nullptr) << scene;
    EXPECT_EQ(label->GetComponent<engine::Label>()->GetText(), "999999999") << scene;
    AtEveryShape(std::string("999,999,999 coins in ") + scene, [&](layout::Checker& c) {
      c.TextsInside(Scene());
      c.NothingOverlaps(*card);
    }, 1);
  }
}

// The first start: the consent question over the loading screen, then the loading bar.
TEST_F(ScreenLayoutTest, TheConsentQuestionAndTheLoadingScreenFitEveryWindowShape) {
  Start("Loading");
  player->Seconds(0.3);
  engine::GameObject* consent = Find("ConsentPanelRoot");
  ASSERT_TRUE(Shown(consent));
  AtEveryShape("the consent question", [&](layout::Checker& c) { CheckDialog(c, *consent); }, 1);
  engine::GameObject* confirm = Find("ButtonConfirm");
  ASSERT_NE(confirm, nullptr);
  engine::Button* button = confirm->GetComponent<engine::Button>();
  if (!button) {
    for (engine::Button* b : Scene().FindObjectsOfType<engine::Button>())
      if (b->GetTransform().GetParent() == &confirm->GetTransform()) button = b;
  }
  ASSERT_NE(button, nullptr);
  button->OnClick().Invoke();
  player->Seconds(1.0);
  engine::GameObject* loading = Find("LoadingUI");
  ASSERT_TRUE(Shown(loading));
  AtEveryShape("the loading screen", [&](layout::Checker& c) { CheckDialog(c, *loading); }, 1);
}

// The site's boards (with their chairs and props), the tower and the standing diver, as rectangles on the
// canvas seen through the game camera.
std::vector<layout::Item> SiteOnCanvas(engine::Scene& scene, const engine::Camera& camera,
                                       const engine::UiCanvas& canvas, const Stickman& diver, bool diverOnly = false) {
  std::vector<layout::Item> items;
  auto add = [&](const engine::Collider& collider) {
    const engine::Rect2D world = app::sim::ColliderBounds(collider);
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (glm::vec2 corner : {world.min, world.max}) {
      const glm::vec2 at = canvas.ScreenToCanvas(glm::vec2(camera.WorldToScreenPoint({corner, 0.f})));
      lo = glm::min(lo, at);
      hi = glm::max(hi, at);
    }
    const engine::UiBounds b{lo, hi};
    if (b.Overlaps(canvas.GetVisibleBounds())) items.push_back({layout::PathOf(collider.GetGameObject()), b});
  };
  for (engine::Collider* collider : scene.FindObjectsOfType<engine::Collider>()) {
    if (diverOnly) break;
    if (collider->IsTrigger() || !collider->GetGameObject().CompareTag("Ground")) continue;
    add(*collider);
  }
  for (StickmanPart* part : diver.GetParts()) {
    if (auto* collider = part ? part->GetGameObject().GetComponent<engine::Collider>() : nullptr) add(*collider);
  }
  return items;
}

class ScreenLayoutSiteTest : public ScreenLayoutTest, public ::testing::WithParamInterface<int> {};

TEST_P(ScreenLayoutSiteTest, TheStripAndTheJumpCardStayClearOfTheBoardsTheDiverUses) {
  const int map = GetParam();
  Start("Splorna", map);
  player->Frames(1);  // the round starts on its first stage
  GameplayController* round = GameplayController::instance;
  ASSERT_NE(round, nullptr);
  ASSERT_GE(round->GetStageCount(), 4);
  for (int stage = 0; stage < round->GetStageCount(); ++stage) {
    if (stage > 0) {
      round->CurrentStage = stage;
      round->StartNewGame();
    }
    Stickman* diver = player->WaitForStandingDiver({});
    ASSERT_NE(diver, nullptr) << "stage " << stage;
    ASSERT_TRUE(Shown(Find("StatsCard"))) << "stage " << stage;
    ASSERT_EQ(round->CurrentStage, stage);
    engine::Camera* camera = engine::Camera::GetMain(Scene());
    ASSERT_NE(camera, nullptr);
    for (const Shape& shape : kShapes) {
      SetShape(shape.pixels);
      const std::vector<layout::Item> site = SiteOnCanvas(Scene(), *camera, Canvas(), *diver);
      ASSERT_FALSE(site.empty());
      layout::Checker check(Canvas(), "map " + std::to_string(map) + " stage " + std::to_string(stage) + " at " +
                                          shape.name);
      check.PiecesClearOf(Scene(), kStandingPieces, site);
      check.PiecesClearOf(Scene(), kHudPieces, SiteOnCanvas(Scene(), *camera, Canvas(), *diver, true));
    }
    SetShape({1280, 720});
  }
}

// A plain jump from every stage in the real scene at 1280 x 720, frame by frame from the take-off to the
// judgement: no piece of the display that shows (the tuck hint among them: a new player gets it) covers the
// diver, the diver is drawn at least 40 px tall, and from the apex on the water line and the landing cone are
// in view.
TEST_P(ScreenLayoutSiteTest, TheDiverFliesClearOfTheDisplayWithTheWaterAndTheConeInView) {
  const int map = GetParam();
  Start("Splorna", map);
  player->Frames(1);
  GameplayController* round = GameplayController::instance;
  ASSERT_NE(round, nullptr);
  IngameUI* ui = Scene().FindObjectOfType<IngameUI>();
  ASSERT_NE(ui, nullptr);
  for (int stage = 0; stage < round->GetStageCount(); ++stage) {
    round->CancelInvoke();  // the last jump's next stage or result
    ui->CancelInvoke();
    round->CurrentStage = stage;
    round->CurrentLevel = 0;
    round->StartNewGame();
    const std::string where = "map " + std::to_string(map) + " stage " + std::to_string(stage);
    Stickman* diver = player->WaitForStandingDiver({});
    ASSERT_NE(diver, nullptr) << where;
    engine::Camera* camera = engine::Camera::GetMain(Scene());
    ASSERT_NE(camera, nullptr);
    // The diver's height standing, in units: what the view's scale turns into pixels.
    glm::vec2 low(1e9f), high(-1e9f);
    for (StickmanPart* part : diver->GetParts()) {
      if (auto* collider = part ? part->GetGameObject().GetComponent<engine::Collider>() : nullptr) {
        const engine::Rect2D b = app::sim::ColliderBounds(*collider);
        low = glm::min(low, b.min);
        high = glm::max(high, b.max);
      }
    }
    const float standingHeight = high.y - low.y;
    ASSERT_GT(standingHeight, 3.f) << where;
    engine::Ref<Stickman> watched(diver);
    player->TouchDown(player->Now() + 0.05);
    player->TouchUp(player->Now() + 0.4);
    bool rose = false, pastApex = false, tookOff = false, hintSeen = false;
    int frames = 0;
    for (int f = 0; f < 12 * ScenePlayer::kFps && watched && !watched->isJudged; ++f) {
      player->Frames(1);
      if (!watched || watched->isJudged) break;
      if (watched->stickState != FLYING && watched->stickState != TUCKING) continue;
      tookOff = true;
      ++frames;
      hintSeen = hintSeen || Shown(Find("LabelHelpTuck"));
      const std::string at = where + " frame " + std::to_string(frames);
      std::vector<layout::Item> body = SiteOnCanvas(Scene(), *camera, Canvas(), *watched, true);
      ASSERT_FALSE(body.empty()) << at << " torso " << watched->Body->GetTransform().GetPosition().x << ", "
                                 << watched->Body->GetTransform().GetPosition().y << " view "
                                 << camera->GetView().GetWorldBounds().min.x << ", "
                                 << camera->GetView().GetWorldBounds().min.y << " .. "
                                 << camera->GetView().GetWorldBounds().max.x << ", "
                                 << camera->GetView().GetWorldBounds().max.y;
      layout::Checker check(Canvas(), at);
      check.PiecesClearOf(Scene(), kHudPieces, body);
      EXPECT_GE(standingHeight * camera->GetView().GetPixelsPerUnit(), 40.f) << at;
      if (::testing::Test::HasFailure()) return;  // one frame tells it
      const float vy = watched->Body->GetRBody()->GetVelocity().y;
      rose = rose || vy > 0.f;
      pastApex = pastApex || (rose && vy <= 0.f);
      if (!pastApex) continue;
      const engine::Rect2D view = camera->GetView().GetWorldBounds();
      const float water = round->waterSurface->GetPosition().y;
      EXPECT_TRUE(view.min.y < water && view.max.y > water) << at << ": the water line out of view";
      EXPECT_TRUE(view.Contains({round->ConePlace->GetPosition().x, water})) << at << ": the cone out of view";
      if (::testing::Test::HasFailure()) return;  // one frame tells it
    }
    ASSERT_TRUE(tookOff && watched && watched->isJudged) << where;
    EXPECT_GT(frames, ScenePlayer::kFps) << where;  // every board is high enough for a second in the air
    EXPECT_TRUE(pastApex) << where;
    EXPECT_TRUE(hintSeen) << where;
  }
}

INSTANTIATE_TEST_SUITE_P(Sites, ScreenLayoutSiteTest, ::testing::Range(0, app::MapFactory::kMapCount));

}  // namespace
