// The shell's screens in their scenes: pause in both gameplay scenes, the daily bonus paid once and doubled only
// after a finished video, the coin counters, the rate-us panel and the back key's order.
#include <algorithm>
#include <SDL2/SDL.h>

#include "diving/Stickman.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/platform/internal/EventTranslator.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiCanvas.h"
#include "modes/GameplayController.h"
#include "modes/GameplayController2P.h"
#include "modes/IngameUI.h"
#include "modes/UIDoneJump.h"
#include "monetization/AdNetwork.h"
#include "monetization/BridgeController.h"
#include "monetization/ConsentAnswer.h"
#include "progress/GameData.h"
#include "shell/BackKey.h"
#include "shell/DailyBonusUI.h"
#include "shell/KeyboardNavigation.h"
#include "shell/MapItem.h"
#include "shell/MapUI.h"
#include "shell/MenuUI.h"
#include "shell/PauseGameUI.h"
#include "shell/PlayerCoinShow.h"
#include "shell/RandomRewardUI.h"
#include "shell/RateUsPanel.h"
#include "support/GameFixture.h"
#include "support/ShellGame.h"

namespace {

// A rewarded video that the test finishes (or not) when it likes; it may even call back twice.
class FakeVideos : public AdNetwork {
 public:
  bool IsInterstitialAvailable() override { return false; }
  // Closes at once, so a flow that waits for an interstitial to end goes straight on.
  void ShowInterstitial(const std::string&, Action onClose) override { onClose(); }
  bool IsRewardVideoAvailable() override { return true; }
  // Keeps only the success callback, and the video stays open until the test calls finish. A
  // second request replaces the callback of the first.
  void ShowRewarded(const std::string&, Action onSuccess, Action) override { finish = std::move(onSuccess); }
  void ShowBanner() override {}
  void HideBanner() override {}
  // Empty until a video has been asked for, so tests assert it before the call. It is not cleared
  // by being called, which is what allows calling it twice.
  Action finish;
};

class ShellScreensTest : public ::testing::Test {
 protected:
  void Start(const std::string& scene) {
    // The new game is built before the assignment frees the old one, so tests that call Start in a
    // loop reset game at the end of each turn.
    game = std::make_unique<ShellGame>(data.Path(), clock, scene);
    game->Frames(2);
  }
  // Searches the current scene and gives null when nothing is found. Objects belong to their
  // scene, so look them up again after a scene change.
  template <class T>
  T* Find() {
    return game->Engine().GetScene().FindObjectOfType<T>();
  }
  engine::Time& Time() { return game->Engine().GetTime(); }

  TempDir data;
  TestClock clock;
  std::unique_ptr<ShellGame> game;
};

TEST_F(ShellScreensTest, PauseStopsGameTimeAndDelayedCallsAndResumesWhereItStoppedInBothScenes) {
  for (const char* scene : {"Splorna", "Splorna2P"}) {
    Start(scene);
    auto* pause = Find<PauseGameUI>();
    ASSERT_NE(pause, nullptr) << scene;
    int fired = 0;
    // A delayed call of one second serves as the probe: it must neither run during the pause nor
    // lose the time it had already waited.
    pause->Invoke("probe", 1.f, [&fired] { ++fired; });
    game->Seconds(0.3);
    ASSERT_TRUE(game->Tap("Pause")) << scene;
    const double frozenAt = Time().GetTime();
    EXPECT_EQ(Time().GetTimeScale(), 0.f);
    // The instance checks pick the controller of the scene under test. The play areas are switched
    // off so that touches do not reach the game behind the pause.
    if (GameplayController::instance) EXPECT_FALSE(GameplayController::instance->touchCanvas->IsActiveSelf());
    if (GameplayController2P::instance) {
      EXPECT_FALSE(GameplayController2P::instance->touchP1->IsActiveSelf());
      EXPECT_FALSE(GameplayController2P::instance->touchP2->IsActiveSelf());
    }
    // Two seconds are longer than what the probe had left, so it would have fired here if the
    // pause had not held it.
    game->Seconds(2.0);
    EXPECT_EQ(fired, 0) << scene;
    EXPECT_DOUBLE_EQ(Time().GetTime(), frozenAt) << scene;
    ASSERT_TRUE(game->Tap("ButtonResume")) << scene;
    EXPECT_EQ(Time().GetTimeScale(), 1.f);
    if (GameplayController2P::instance) EXPECT_TRUE(GameplayController2P::instance->touchP2->IsActiveSelf());
    game->Seconds(0.4);
    EXPECT_EQ(fired, 0) << scene;  // about 0.35 s had passed before the pause, 0.45 s since
    // This brings the probe to about 1.1 s of unpaused time, just past its one second.
    game->Seconds(0.3);
    EXPECT_EQ(fired, 1) << scene;
    game.reset();
  }
}

TEST_F(ShellScreensTest, LosingTheFocusPausesARunningGame) {
  Start("Splorna");
  game->Engine().SetApplicationFocused(false);
  game->Frames(1);
  EXPECT_TRUE(Find<PauseGameUI>()->IsShown());
  EXPECT_EQ(Time().GetTimeScale(), 0.f);
  game->Engine().SetApplicationFocused(true);
  game->Frames(1);
  EXPECT_TRUE(Find<PauseGameUI>()->IsShown());  // the player resumes when ready
}

TEST_F(ShellScreensTest, TheDailyBonusIsPaidOnceAndTheDoubleOnlyAfterAFinishedVideo) {
  Start("MenuGame");
  FakeVideos videos;
  // The bridge holds a plain pointer to this local object, so it is set back to null before the
  // test ends.
  BridgeController::instance->AdsManager = &videos;
  auto* bonus = Find<DailyBonusUI>();
  ASSERT_NE(bonus, nullptr);
  const int64_t before = GameData::instance->GetPlayerCoin();
  // Asking for the double only starts the video. The coins have to wait for its success callback.
  bonus->X2Bonus();
  game->Seconds(1.0);
  EXPECT_EQ(GameData::instance->GetPlayerCoin(), before);  // the video has not finished
  ASSERT_TRUE(videos.finish);
  videos.finish();
  videos.finish();  // a network calling back twice
  game->Seconds(1.0);
  // The plain bonus is 250, so the double is 500 in all. Paying for both callbacks, or once more
  // on collecting, would show as a larger sum.
  EXPECT_EQ(GameData::instance->GetPlayerCoin(), before + 500);
  bonus->StartHide();  // the collect button after the double
  EXPECT_EQ(GameData::instance->GetPlayerCoin(), before + 500);
  BridgeController::instance->AdsManager = nullptr;
}

TEST_F(ShellScreensTest, TheRewardButtonsSayNoVideoWhileNoneIsAvailableAndTakeNoDeadPress) {
  Start("MenuGame");
  auto* menu = Find<MenuUI>();
  auto* bonus = Find<DailyBonusUI>();
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(bonus, nullptr);
  ASSERT_TRUE(bonus->IsShown());
  ASSERT_TRUE(menu->noVideoMark && bonus->noVideoMark);
  // The "no ads" network: no video, and both buttons say so instead of taking a press that does nothing.
  EXPECT_TRUE(menu->noVideoMark->IsNoVideo());
  EXPECT_TRUE(bonus->noVideoMark->GetGameObject().IsActiveInHierarchy());
  EXPECT_FALSE(bonus->DoubleButton->IsEnabled());
  EXPECT_FALSE(menu->videoButton->IsEnabled());
  const int64_t before = GameData::instance->GetPlayerCoin();
  // The tap itself succeeds because the button is there to be hit; being disabled, it must neither
  // pay nor close the panel.
  ASSERT_TRUE(game->Tap("ButtonDouble"));
  EXPECT_EQ(GameData::instance->GetPlayerCoin(), before);
  EXPECT_TRUE(bonus->IsShown());

  FakeVideos videos;
  BridgeController::instance->AdsManager = &videos;
  // The marks and buttons follow the availability of a video as frames run, so one frame is needed
  // after the network is changed.
  game->Frames(1);
  EXPECT_FALSE(menu->noVideoMark->IsNoVideo());
  EXPECT_FALSE(bonus->noVideoMark->IsNoVideo());
  EXPECT_TRUE(bonus->DoubleButton->IsEnabled());
  EXPECT_TRUE(menu->videoButton->IsEnabled());
  BridgeController::instance->AdsManager = nullptr;
}

TEST_F(ShellScreensTest, AVideoFinishingAfterThePanelWasCollectedPaysNothingMore) {
  Start("MenuGame");
  FakeVideos videos;
  BridgeController::instance->AdsManager = &videos;
  auto* bonus = Find<DailyBonusUI>();
  ASSERT_NE(bonus, nullptr);
  const int64_t before = GameData::instance->GetPlayerCoin();
  bonus->X2Bonus();
  // The panel is collected while the video is still open. That pays the plain 250 and settles the
  // bonus, so the late callback must add nothing.
  bonus->StartHide();
  game->Seconds(1.0);
  ASSERT_TRUE(videos.finish);
  videos.finish();
  EXPECT_EQ(GameData::instance->GetPlayerCoin(), before + 250);
  EXPECT_FALSE(bonus->IsShown());
  BridgeController::instance->AdsManager = nullptr;
}

TEST_F(ShellScreensTest, TheMenusVideoButtonPaysTheRollingRewardOnlyAfterAFinishedVideo) {
  Start("MenuGame");
  // The bonus panel is put away first so that the tap below reaches the menu's own button.
  Find<DailyBonusUI>()->Hide();
  MenuUI& menu = *Find<MenuUI>();
  game->Frames(1);
  EXPECT_FALSE(menu.videoButton->IsEnabled());  // no video to watch
  FakeVideos videos;
  BridgeController::instance->AdsManager = &videos;
  game->Frames(1);
  ASSERT_TRUE(game->Tap("ButtonVideo"));
  // The reward panel is still inactive here, and the search passes over inactive objects unless it
  // is given true.
  auto* reward = game->Engine().GetScene().FindObjectOfType<RandomRewardUI>(true);
  ASSERT_NE(reward, nullptr);
  EXPECT_FALSE(reward->IsShown());
  const int64_t before = GameData::instance->GetPlayerCoin();
  ASSERT_TRUE(videos.finish);
  videos.finish();
  EXPECT_TRUE(reward->IsShown());
  EXPECT_TRUE(reward->IsRolling());
  // The watched video is counted as soon as it finishes, before the reward is rolled or collected.
  EXPECT_EQ(game->Engine().GetService<engine::PreferenceStore>()->GetString("WatchVideo"), "10:3:2026:1");
  // The prize is collected only after the rolling has ended, and the difference in coins must
  // match the prize the panel names.
  game->Seconds(1.5);
  ASSERT_FALSE(reward->IsRolling());
  ASSERT_TRUE(game->Tap("ButtonOK"));
  const int64_t paid = GameData::instance->GetPlayerCoin() - before;
  EXPECT_GE(paid, 100);
  EXPECT_LE(paid, 199);
  EXPECT_EQ(paid, reward->prize);
  reward->OK();  // a second OK pays nothing
  EXPECT_EQ(GameData::instance->GetPlayerCoin(), before + paid);
  BridgeController::instance->AdsManager = nullptr;
}

TEST_F(ShellScreensTest, TheResultCardLeadsToTheMapListOrTheMenu) {
  for (const char* button : {"ButtonMaps", "ButtonMenu"}) {
    Start("Splorna");
    Find<IngameUI>()->ShowDoneJump();
    // The card needs time to pop in before its buttons can be tapped.
    game->Seconds(0.5);
    ASSERT_TRUE(game->Tap(button)) << button;
    ASSERT_TRUE(game->RunUntilScene("MenuGame", 2.0)) << button;
    game->Frames(2);
    MenuUI& menu = *Find<MenuUI>();
    // Both buttons lead to the same scene; what differs is whether the map list is open on
    // arrival.
    EXPECT_EQ(menu.MapUI->IsShown(), std::string(button) == "ButtonMaps") << button;
    EXPECT_EQ(GameData::instance->PrevLoad, OnePlayer);
    game.reset();
  }
}

// A run's result card has nothing to pause: the pause button goes while it shows and comes back with the next
// run; the keys reach the card's own buttons, and Escape asks before leaving instead of pausing.
TEST_F(ShellScreensTest, TheResultCardHasNoPauseButtonAndTakesTheKeys) {
  Start("Splorna");
  auto& pause = *Find<PauseGameUI>();
  IngameUI& ui = *Find<IngameUI>();
  game->Seconds(0.2);
  ASSERT_TRUE(pause.ButtonPause->IsActiveInHierarchy());
  ui.ShowDoneJump();
  game->Seconds(0.5);
  EXPECT_FALSE(pause.ButtonPause->IsActiveInHierarchy());
  // Losing the focus pauses a running game, but with the result card up there is no run to stop.
  game->Engine().SetApplicationFocused(false);  // nothing to pause either
  game->Frames(2);
  game->Engine().SetApplicationFocused(true);
  EXPECT_FALSE(pause.IsShown());

  auto& nav = *Find<KeyboardNavigation>();
  game->PressKey(engine::Key::Tab);
  ASSERT_NE(nav.GetFocused(), nullptr);
  // The focused button is traced back to its panel, which shows that the keys stay on the card and
  // do not wander to buttons behind it.
  EXPECT_TRUE(nav.GetFocused()->GetTarget()->FindPanel()->GetGameObject().GetName() == "PanelDoneJump")
      << nav.GetFocused()->GetGameObject().GetName();
  // Escape is handled in two steps: the first press opens the exit question and the second closes
  // only that, leaving the card in place.
  game->PressKey(engine::Key::Escape);
  EXPECT_FALSE(pause.IsShown());
  EXPECT_TRUE(ui.IsConfirmExitShown());
  game->PressKey(engine::Key::Escape);  // closes the question: back to the card
  EXPECT_FALSE(ui.IsConfirmExitShown());
  EXPECT_TRUE(ui.PanelDoneJump->IsShown());

  // Replay starts the next run, and that must both take the card away and bring the pause button
  // back.
  ui.PanelDoneJump->Replay();
  game->Seconds(0.5);
  EXPECT_FALSE(ui.PanelDoneJump->IsShown());
  EXPECT_TRUE(pause.ButtonPause->IsActiveInHierarchy());
}

// On a 16:9 screen and wider the pause card stands clear of the head-up cards around it (the jump's card at the
// top right, the round, the run's coins and the balance).
TEST_F(ShellScreensTest, ThePauseCardStandsClearOfTheHudCardsOnWideScreens) {
  Start("Splorna");
  Find<IngameUI>()->ShowPrepare();  // the jump's card, as for a diver standing on its board
  game->Frames(2);
  ASSERT_NE(game->Engine().GetScene().Find("StatsCard"), nullptr);
  auto& pause = *Find<PauseGameUI>();
  pause.Show();
  // Bounds are read only after the pop-in, since the card's size is not final while it moves.
  game->Seconds(0.5);  // popped in
  auto* canvas = game->Engine().GetService<engine::UiCanvas>();
  engine::Transform* card = pause.PopUp->GetTransform().Find("Card");
  ASSERT_NE(card, nullptr);
  // One screen is 16:9 and the other wider, at about 2.33 to 1.
  for (const glm::ivec2 screen : {glm::ivec2{1280, 720}, glm::ivec2{1680, 720}}) {
    canvas->SetScreenSize(screen);
    // The layout has to be redone after the size changes, or the bounds read below would still be
    // those of the former screen.
    canvas->Layout();
    const engine::UiBounds dialog = card->GetGameObject().GetComponent<engine::Widget>()->GetBounds();
    int checked = 0;
    for (const char* name : {"StatsCard", "RoundCard", "CoinCard", "BalanceCard"}) {
      engine::GameObject* hud = game->Engine().GetScene().Find(name);
      if (!hud) continue;
      ++checked;
      const engine::UiBounds piece = hud->GetComponent<engine::Widget>()->GetBounds();
      EXPECT_FALSE(dialog.Overlaps(piece)) << name << " at " << screen.x << "x" << screen.y << ": card to x "
                                           << dialog.max.x << ", " << name << " from x " << piece.min.x;
    }
    // The loop skips a card it cannot find, so this count keeps a renamed or absent card from
    // passing unnoticed.
    EXPECT_EQ(checked, 4);
  }
  canvas->SetScreenSize({1280, 720});
}

TEST_F(ShellScreensTest, TheOnePlayerSceneShowsThePlayersBalance) {
  Start("Splorna");
  auto* counter = Find<PlayerCoinShow>();
  ASSERT_NE(counter, nullptr);
  // A fresh data folder starts with 100 coins.
  EXPECT_EQ(counter->LabelPlayerCoin->GetText(), "100");
  GameData::instance->SetPlayerCoin(160);
  // The label is given two seconds to arrive at the new balance.
  game->Seconds(2.0);
  EXPECT_EQ(counter->LabelPlayerCoin->GetText(), "160");
}

TEST_F(ShellScreensTest, RateUsComesOnTheSixthResultScreenAndNeverAfterAnAnswer) {
  Start("Splorna");
  RateUsPanel& rate = *RateUsPanel::instance;
  IngameUI& ui = *Find<IngameUI>();
  for (int i = 1; i <= 5; ++i) ui.ShowDoneJump();
  EXPECT_FALSE(rate.IsShown());
  ui.ShowDoneJump();
  EXPECT_TRUE(rate.IsShown());
  // Closing the panel is no answer, so counting goes on and the next request falls on the twelfth
  // result.
  rate.HideRate();
  for (int i = 7; i <= 11; ++i) ui.ShowDoneJump();
  EXPECT_FALSE(rate.IsShown());
  ui.ShowDoneJump();
  ASSERT_TRUE(rate.IsShown());
  int reviews = 0;
  // The review request is replaced by a counter, so nothing outside the test is opened.
  rate.requestReview = [&reviews] { ++reviews; };
  // Stars are chosen by their object and counted from index 0, so index 2 means three stars: that
  // one is lit and the next is not.
  rate._SelectStar(&rate.stars[2]->GetGameObject().GetTransform());
  EXPECT_EQ(rate.rate, 3);
  EXPECT_EQ(rate.stars[2]->GetAlpha(), RateUsPanel::kLitAlpha);
  EXPECT_EQ(rate.stars[3]->GetAlpha(), RateUsPanel::kUnlitAlpha);
  EXPECT_TRUE(rate.boxButtonRate->IsEnabled());
  rate.Rate();
  // Three stars are stored as an answer but do not lead to a review request.
  EXPECT_EQ(reviews, 0);
  EXPECT_EQ(game->Engine().GetService<engine::PreferenceStore>()->GetInt("RateInt"), 1);
  // These are results 13 to 24, which would pass two further multiples of six if the answer did
  // not stop the panel.
  for (int i = 0; i < 12; ++i) ui.ShowDoneJump();
  EXPECT_FALSE(rate.IsShown());
}

TEST_F(ShellScreensTest, FourAndFiveStarsLeadToTheReviewRequest) {
  // These are indexes: 3 is the fourth star and 4 the fifth.
  for (int star : {3, 4}) {
    Start("Splorna");
    RateUsPanel& rate = *RateUsPanel::instance;
    for (int i = 0; i < 6; ++i) rate.ShowRate();
    ASSERT_TRUE(rate.IsShown());
    int reviews = 0;
    rate.requestReview = [&reviews] { ++reviews; };
    game->Seconds(0.5);  // the panel has popped in
    ASSERT_TRUE(game->Tap("Star" + std::to_string(star)));  // through the panel's own stars
    ASSERT_TRUE(game->Tap("ButtonRate"));
    EXPECT_EQ(reviews, 1) << star + 1;
    EXPECT_FALSE(rate.IsShown());
    game.reset();
    // The answer given in this turn is stored, and it would keep the panel from showing in the
    // next one. The folder is emptied only after the game using it is gone.
    std::filesystem::remove_all(data.Path());
    std::filesystem::create_directories(data.Path());
  }
}

TEST_F(ShellScreensTest, TheBackKeyClosesTheTopPanelThenPausesThenResumes) {
  Start("Splorna");
  auto& back = *Find<BackKey>();
  // Press returns the name of what it did, so the test can check the order of the choices as well
  // as their effect.
  EXPECT_EQ(back.Press(), "pause");
  EXPECT_TRUE(Find<PauseGameUI>()->IsShown());
  EXPECT_EQ(back.Press(), "resume");
  EXPECT_FALSE(Find<PauseGameUI>()->IsShown());
  EXPECT_FALSE(Find<IngameUI>()->IsConfirmExitShown());
  EXPECT_EQ(game->Engine().GetTime().GetTimeScale(), 1.f);
  // The exit question is opened during play, and the back key must close it before it thinks of
  // pausing.
  Find<IngameUI>()->AskConfirmExit(0);
  EXPECT_EQ(back.Press(), "confirm-exit");
  EXPECT_FALSE(Find<IngameUI>()->IsConfirmExitShown());
  for (int i = 0; i < 6; ++i) RateUsPanel::instance->ShowRate();
  EXPECT_EQ(back.Press(), "rate-us");
  game->PressKey(engine::Key::Escape);  // the key itself, through the engine's input
  EXPECT_TRUE(Find<PauseGameUI>()->IsShown());
  // Here the question opens while the game is paused, and leaving must still work from that state.
  Find<IngameUI>()->AskConfirmExit(0);
  EXPECT_TRUE(Find<IngameUI>()->IsConfirmExitShown());
  ASSERT_TRUE(game->Tap("ButtonExit"));
  EXPECT_TRUE(game->RunUntilScene("MenuGame", 2.0));
}

TEST_F(ShellScreensTest, InTheMenuTheBackKeyClosesBonusSettingsAndListBeforeQuitting) {
  Start("MenuGame");
  auto& back = *Find<BackKey>();
  MenuUI& menu = *Find<MenuUI>();
  // The daily bonus opens with the menu, so it is the first thing the back key has to close.
  EXPECT_EQ(back.Press(), "daily-bonus");
  menu._click_Setting();
  EXPECT_EQ(back.Press(), "settings");
  // The settings panel is still closing right after the press, so its state is read half a second
  // later.
  game->Seconds(0.5);
  EXPECT_FALSE(menu.IsSettingsShown());
  menu.MapUI->ShowMapUI1P();
  EXPECT_EQ(back.Press(), "map-list");
  EXPECT_FALSE(menu.MapUI->IsShown());
  // Asked just before the last press, to show that none of the earlier ones had already requested
  // the quit.
  EXPECT_FALSE(game->Engine().IsQuitRequested());
  EXPECT_EQ(back.Press(), "quit");
  EXPECT_TRUE(game->Engine().IsQuitRequested());
}

// A game controller's B button, as the platform translates it into the engine's input, goes back wherever
// Escape does: in play it pauses, then resumes; in the menu it closes the settings.
void PressPadB(ShellGame& game) {
  // The release is sent as well as the press, so the button does not stay held and a second call
  // is a new press.
  for (const Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_B;
    auto input = engine::TranslateEvent(e, {});
    // A failed assertion leaves only this helper, not the test that called it, but it does stop an
    // empty result from being dereferenced below.
    ASSERT_TRUE(input) << "the pad's B button means nothing";
    game.Engine().GetInput().Push(std::move(*input));
    // About three frames pass after each event, so the press has been handled before the release
    // arrives.
    game.Seconds(0.05);
  }
}

TEST_F(ShellScreensTest, APadsBButtonPausesThenResumes) {
  Start("Splorna");
  PressPadB(*game);
  EXPECT_TRUE(Find<PauseGameUI>()->IsShown());
  PressPadB(*game);
  EXPECT_FALSE(Find<PauseGameUI>()->IsShown());
  EXPECT_FALSE(Find<IngameUI>()->IsConfirmExitShown());
}

TEST_F(ShellScreensTest, APadsBButtonClosesTheMenusSettings) {
  Start("MenuGame");
  MenuUI& menu = *Find<MenuUI>();
  // Without this press the next one would go to the daily bonus and leave the settings open.
  PressPadB(*game);  // the daily bonus comes first
  menu._click_Setting();
  game->Seconds(0.5);
  ASSERT_TRUE(menu.IsSettingsShown());
  PressPadB(*game);
  game->Seconds(0.5);
  EXPECT_FALSE(menu.IsSettingsShown());
  EXPECT_FALSE(game->Engine().IsQuitRequested());
}

// The map list opens on its first three sites side by side: each card whole inside the clipped window between
// the arrows, so no site's name is cut at the edge.
TEST_F(ShellScreensTest, TheMapListShowsItsFirstThreeCardsWhole) {
  Start("MenuGame");
  MenuUI& menu = *Find<MenuUI>();
  menu.MapUI->ShowMapUI1P();
  game->Seconds(0.5);
  const std::vector<MapItem*> rows = menu.MapUI->GetRows();
  ASSERT_GE(rows.size(), 3u);
  engine::GameObject* view = game->Engine().GetScene().Find("ScrollView");
  ASSERT_NE(view, nullptr);
  // The clip rectangle and the cards' bounds are both in canvas units, so their edges can be
  // compared directly.
  const engine::UiBounds clip = view->GetComponent<engine::Panel>()->GetCanvasClip();
  for (int i = 0; i < 3; ++i) {
    const engine::UiBounds card = rows[i]->GetGameObject().GetComponent<engine::Widget>()->GetBounds();
    EXPECT_GE(card.min.x, clip.min.x) << "card " << i;
    EXPECT_LE(card.max.x, clip.max.x) << "card " << i;
  }
}

// The settings card keeps a margin under its last button, the privacy choices, as under its other rows: the
// button (its darker foot included) stands well inside the card's rounded bottom edge and clear of the
// language row above it.
TEST_F(ShellScreensTest, ThePrivacyButtonStandsClearOfTheSettingsCardsEdge) {
  Start("MenuGame");
  MenuUI& menu = *Find<MenuUI>();
  Find<DailyBonusUI>()->Hide();
  menu._click_Setting();
  game->Seconds(0.5);
  engine::GameObject* privacy = game->Engine().GetScene().Find("ButtonPrivacy");
  ASSERT_NE(privacy, nullptr);
  // The card is taken as the button's parent, so the button must stay a direct child of it for
  // these measurements to hold.
  engine::Transform* card = privacy->GetTransform().GetParent();
  auto bounds = [](engine::Transform* t) { return t->GetGameObject().GetComponent<engine::Widget>()->GetBounds(); };
  const engine::UiBounds edge = bounds(card);
  const engine::UiBounds button = bounds(&privacy->GetTransform());
  const engine::UiBounds foot = bounds(privacy->GetTransform().Find("Foot"));
  const engine::UiBounds language = bounds(card->Find("LanguageSlot"));
  constexpr float kMarginBelow = 24.f;
  // The foot may reach lower than the button itself, so the lower of the two edges is measured.
  // Canvas y grows upward, which makes min.y the bottom.
  EXPECT_GE(std::min(button.min.y, foot.min.y) - edge.min.y, kMarginBelow)
      << "button bottom " << std::min(button.min.y, foot.min.y) << ", card bottom " << edge.min.y;
  EXPECT_GE(language.min.y - button.max.y, kMarginBelow)
      << "button top " << button.max.y << ", language row bottom " << language.min.y;
  EXPECT_GE(button.min.x, edge.min.x + kMarginBelow);
  EXPECT_LE(button.max.x, edge.max.x - kMarginBelow);
}

TEST_F(ShellScreensTest, TheMenuButtonsAreReachedWithArrowsOrTabAndClickedWithEnter) {
  Start("MenuGame");
  // With the bonus open its own buttons would take the focus, so it is hidden before the
  // candidates are collected.
  Find<DailyBonusUI>()->Hide();
  game->Frames(1);
  auto& nav = *Find<KeyboardNavigation>();
  const auto buttons = nav.GetCandidates();
  ASSERT_GE(buttons.size(), 7u);  // play 1P, play 2P, three switches, more games, quit
  game->PressKey(engine::Key::Tab);
  ASSERT_NE(nav.GetFocused(), nullptr);
  // The button component sits on a child object, so the name to compare is that of its parent.
  EXPECT_EQ(nav.GetFocused()->GetGameObject().GetTransform().GetParent()->GetGameObject().GetName(), "Button1P");
  // Down and then Up must return to the first button, because Enter is expected to open the
  // one-player list.
  game->PressKey(engine::Key::Down);
  game->PressKey(engine::Key::Up);
  game->PressKey(engine::Key::Return);
  MenuUI& menu = *Find<MenuUI>();
  EXPECT_TRUE(menu.MapUI->IsShown());
  // The list's own buttons take the focus now; the hidden menu's do not.
  game->PressKey(engine::Key::Tab);
  ASSERT_NE(nav.GetFocused(), nullptr);
  EXPECT_TRUE(nav.GetFocused()->GetGameObject().IsActiveInHierarchy());
  menu._click_Setting();
  game->Frames(2);
  // With the settings open only buttons on panels of depth 19 or more may be reached, which keeps
  // the focus off whatever lies beneath.
  for (engine::Button* b : nav.GetCandidates()) EXPECT_GE(b->GetTarget()->FindPanel()->GetDepth(), 19);
}

TEST_F(ShellScreensTest, SpaceAndEnterAreTheFingerOnThePlayArea) {
  for (engine::Key key : {engine::Key::Space, engine::Key::Return}) {
    Start("Splorna");
    // A press counts only once the diver is free and the time in acceptPressesFrom has been
    // reached, so both are awaited before the key goes down.
    ASSERT_TRUE(game->RunUntil([] {
      auto* round = GameplayController::instance;
      return round && round->GetControlStickman() && round->GetControlStickman()->stickState == FREE &&
             round->GetEngine().GetTime().GetTime() >= round->acceptPressesFrom;  // the opening glide is over
    }, 6.0));
    const double t = game->Now();
    // The press is scheduled 0.01 s ahead, so it falls inside the frames that are run next and not
    // in the past.
    game->Script().KeyDown(t + 0.01, key);
    game->Seconds(0.3);
    // The key is still held after 0.3 s, so the diver prepares; letting go is what sends it into
    // the air.
    EXPECT_EQ(GameplayController::instance->GetControlStickman()->stickState, PREPARE);
    // The time is read afresh, since t is 0.3 s old by now and a release based on it would lie in
    // the past.
    game->Script().KeyUp(game->Now() + 0.01, key);
    game->Seconds(0.1);
    EXPECT_EQ(GameplayController::instance->GetControlStickman()->stickState, FLYING);
    game.reset();
  }
}

}  // namespace
