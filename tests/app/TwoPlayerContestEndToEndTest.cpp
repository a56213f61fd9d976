// End to end: the game as it starts, on the two-player scene of a two-player site: the selection's play button,
// a 30-second contest between two scripted players (player 1 with a finger on its half of the window, player 2
// by its key, both at the same instants), the counters of each seat, the result screen at the end and the way
// back to the menu.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "diving/Stickman.h"
#include "engine/ui/Ui.h"
#include "modes/GameplayController2P.h"
#include "modes/MenuSelect2PUI.h"
#include "modes/PlayerController.h"
#include "modes/UIDoneJump2P.h"
#include "modes/UIPlaying2P.h"
#include "progress/GameConfig.h"
#include "progress/GameData.h"
#include "support/GameFixture.h"

namespace {

constexpr int kFps = 90;
constexpr glm::vec2 kHalves[2] = {{320.f, 420.f}, {960.f, 420.f}};

class TwoPlayerContestEndToEndTest : public ::testing::Test {
 protected:
  TwoPlayerContestEndToEndTest() {
    app::CommandLine options;
    options.headless = true;
    options.dataDir = data.Path().string();
    options.seed = 4;
    game = std::make_unique<app::Game>(options, "splorna");
    game->GetEngine().GetScenes().LoadSceneNow("Splorna2P");
  }
  engine::Engine& Engine() { return game->GetEngine(); }
  double Now() const { return game->GetEngine().GetTime().GetRealtimeSinceStartup(); }
  void Frames(int n) { Engine().RunFrames(n, &script); }
  void Seconds(double s) { Frames(static_cast<int>(s * kFps + 0.5)); }
  bool Tap(const std::string& name) {
    engine::GameObject* go = Engine().GetScene().Find(name);
    auto* widget = go ? go->GetComponent<engine::Widget>() : nullptr;
    auto* canvas = Engine().GetService<engine::UiCanvas>();
    if (!widget || !canvas || !go->IsActiveInHierarchy()) return false;
    const glm::vec2 at = canvas->CanvasToScreen(widget->GetBounds().GetCenter());
    script.TouchDown(Now() + 0.001, at, 5);
    script.TouchUp(Now() + 0.05, at, 5);
    Seconds(0.15);
    return true;
  }

  TempDir data;
  std::unique_ptr<app::Game> game;
  engine::InputScript script;
};

TEST_F(TwoPlayerContestEndToEndTest, AFingerAndAKeyPlayAThirtySecondContest) {
  Seconds(1.5);
  GameplayController2P* round = GameplayController2P::instance;
  ASSERT_NE(round, nullptr);
  auto* selection = Engine().GetScene().FindObjectOfType<MenuSelect2PUI>();
  ASSERT_NE(selection, nullptr);
  ASSERT_TRUE(selection->IsShown());
  EXPECT_FALSE(round->IsRunning());
  const int64_t before = GameData::instance->GetWallet().Balance();
  double started = -1.0;
  round->onContestStarted.Add([&] { started = Engine().GetTime().GetTime(); });
  ASSERT_TRUE(Tap("ButtonPlay"));
  ASSERT_TRUE(round->IsRunning());
  ASSERT_GE(started, 0.0);
  EXPECT_EQ(round->duration, 30);

  std::array<int, 2> judged{0, 0};
  for (int i = 0; i < 2; ++i)
    round->pController[i]->onJumpJudged.Add(
        [&judged, i](PlayerController&, const SeatVerdict&, int, glm::vec3) { ++judged[i]; });
  int ended = 0;
  round->onContestEnded.Add([&](const ContestResult&) { ++ended; });

  // Both players press at the same instants whenever both divers stand: each reaches only its own seat.
  while (round->IsRunning() && Engine().GetTime().GetTime() - started < 40.0) {
    const bool bothStand = [&] {
      for (int i = 0; i < 2; ++i) {
        Stickman* diver = round->pController[i]->ControlStickman.Get();
        if (!diver || diver->stickState != FREE) return false;
      }
      return true;
    }();
    if (!bothStand) {
      Frames(1);
      continue;
    }
    const double t = Now();
    script.TouchDown(t + 0.2, kHalves[0], 0);
    script.KeyDown(t + 0.2, engine::Key::M);
    script.TouchUp(t + 0.6, kHalves[0], 0);
    script.KeyUp(t + 0.6, engine::Key::M);
    Seconds(0.8);
  }
  ASSERT_EQ(ended, 1);
  // Within the frame that holds the 30th second's step.
  EXPECT_NEAR(Engine().GetTime().GetTime() - started, 30.0, 1.5 / kFps) << "the contest ends on time";
  auto* result = Engine().GetScene().FindObjectOfType<UIDoneJump2P>();
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->IsShown());
  const ContestResult& shown = result->GetShown();
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const PlayerController& seat = *round->pController[i];
    EXPECT_GE(seat.JumpCount, 3) << "a jump every few seconds";
    EXPECT_EQ(seat.JumpCount, judged[i]);
    EXPECT_LE(seat.JumpSuccessful, seat.JumpCount);
    EXPECT_EQ(shown.seats[i].name, MenuSelect2PUI::DefaultName(i));
    EXPECT_FLOAT_EQ(shown.seats[i].flips, seat.FlipCount);
    EXPECT_FLOAT_EQ(shown.seats[i].entry, ContestResult::EntryValue(seat.JumpCount, seat.JumpSuccessful));
    EXPECT_EQ(result->lbTotal[i]->GetText(), "+" + UIPlaying2P::OneDecimal(shown.seats[i].points));
  }
  EXPECT_EQ(GameData::instance->GetWallet().Balance() - before, shown.paid);
  EXPECT_EQ(shown.paid, ContestResult::Coins(shown.seats[0].points, shown.seats[1].points, 0));

  // Fingers after the end reach no seat (a jump in the air at the end is still judged first, off the result).
  Seconds(4.0);
  const std::array<int, 2> after = {round->pController[0]->JumpCount, round->pController[1]->JumpCount};
  script.TouchDown(Now() + 0.1, kHalves[0], 0);
  script.TouchUp(Now() + 0.5, kHalves[0], 0);
  script.KeyDown(Now() + 0.1, engine::Key::RightShift);
  script.KeyUp(Now() + 0.5, engine::Key::RightShift);
  Seconds(4.0);
  EXPECT_EQ(round->pController[0]->JumpCount, after[0]);
  EXPECT_EQ(round->pController[1]->JumpCount, after[1]);

  ASSERT_TRUE(Tap("ButtonMap2P"));
  for (int f = 0; f < 10 * kFps && Engine().GetScenes().GetActiveSceneName() != "MenuGame"; ++f) Frames(1);
  EXPECT_EQ(Engine().GetScenes().GetActiveSceneName(), "MenuGame");
}

// Player 2 by a game controller plugged in before the contest, which the selection's seat takes; pulled out
// mid-contest with A down, the seat lets go and the contest still ends on time.
TEST_F(TwoPlayerContestEndToEndTest, AControllerPlaysAndItsUnplugLeavesNothingHeld) {
  constexpr int kPad = 9;
  auto pad = [](engine::InputEvent::Type type, engine::Key key = engine::Key::Unknown) {
    engine::InputEvent e;
    e.type = type;
    e.key = key;
    e.pad = kPad;
    return e;
  };
  Engine().GetInput().Push(pad(engine::InputEvent::Type::PadAdded));
  Seconds(1.5);
  GameplayController2P* round = GameplayController2P::instance;
  ASSERT_NE(round, nullptr);
  ASSERT_TRUE(Tap("ButtonPlay"));
  ASSERT_TRUE(round->IsRunning());
  PlayerController& first = *round->pController[0];
  int ended = 0;
  round->onContestEnded.Add([&](const ContestResult&) { ++ended; });
  // The pad is player 1's (the first seat without one); three jumps by its A button.
  for (int jump = 0; jump < 3; ++jump) {
    for (int f = 0; f < 5 * kFps; ++f) {
      Stickman* diver = first.ControlStickman.Get();
      if (diver && diver->stickState == FREE) break;
      Frames(1);
    }
    Engine().GetInput().Push(pad(engine::InputEvent::Type::KeyDown, engine::Key::Return));
    Seconds(0.4);
    Engine().GetInput().Push(pad(engine::InputEvent::Type::KeyUp, engine::Key::Return));
    Seconds(4.0);
  }
  EXPECT_EQ(first.JumpCount, 3);
  EXPECT_EQ(round->pController[1]->JumpCount, 0) << "the pad is one seat's only";
  // A down, then the pad is pulled out: the seat lets go, nothing stays held.
  for (int f = 0; f < 5 * kFps && first.ControlStickman && first.ControlStickman->stickState != FREE; ++f) Frames(1);
  Engine().GetInput().Push(pad(engine::InputEvent::Type::KeyDown, engine::Key::Return));
  Seconds(0.2);
  ASSERT_TRUE(first.IsHeld());
  Engine().GetInput().Push(pad(engine::InputEvent::Type::PadRemoved));
  Seconds(0.2);
  EXPECT_FALSE(first.IsHeld());
  EXPECT_FALSE(Engine().GetInput().GetKey(engine::Key::Return));
  Seconds(20.0);
  EXPECT_EQ(ended, 1);
}

}  // namespace
