// The two-player selection and result screens: stepping through the owner's unlocked stickmen and tricks and the
// round lengths, names cleaned for the screen, the result's figures, points and winner, and the wiring that
// carries the choice to the round and the round's end to the result.
#include <gtest/gtest.h>

#include "modes/ContestResult.h"
#include "modes/GameplayController2P.h"
#include "modes/IngameUI.h"
#include "modes/MenuSelect2PUI.h"
#include "modes/PlayerController.h"
#include "modes/RoundWiring.h"
#include "modes/UIDoneJump2P.h"
#include "modes/UIPlaying2P.h"
#include "progress/GameData.h"
#include "support/RoundFixture.h"

namespace {

// Drives the two-player screens by calling their methods directly and reading back label texts,
// sprite names and the chosen ContestSetup. The fixture makes GameData first, then a
// MenuSelect2PUI with its labels and icons. In the selection tests a choice goes in through Show,
// is changed one step at a time and comes back from GetSetup. The result test feeds a hand-built
// ContestResult to UIDoneJump2P, and the last test joins round, overlay, selection and result
// through RoundWiring and plays a whole 30 s contest.
class TwoPlayerScreensTest : public RoundFixture {
 protected:
  ~TwoPlayerScreensTest() override {
    // Runs before the base fixture's own destructor, so the objects go while the engine still
    // exists; the check covers an engine that is already gone.
    if (engine) Scene().UnloadAll(false);
  }
  void SetUp() override {
    data = &Make("GameData").AddComponent<GameData>();
    engine->RunFrames(1);
    auto& go = Make("MenuSelect2PUI");
    selection = &go.AddComponent<MenuSelect2PUI>();
    for (int i = 0; i < 2; ++i) {
      selection->stickNames[i] = &Make("stick" + std::to_string(i)).AddComponent<engine::Label>();
      selection->tuckNames[i] = &Make("tuck" + std::to_string(i)).AddComponent<engine::Label>();
      selection->icons[i] = &Make("icon" + std::to_string(i)).AddComponent<engine::Sprite>();
    }
    selection->lbTime = &Make("lbTime").AddComponent<engine::Label>();
  }
  // Both point at components of scene objects, so they must not be used after the scene is
  // unloaded.
  GameData* data = nullptr;
  MenuSelect2PUI* selection = nullptr;
};

// The start is 3, the last of {0, 1, 3}, so the first step has to wrap: three steps give 0, 1 and
// 3 again, and the locked id 2 is passed over. Player 2 must still be at 0 after that, then
// reaches 1 by a single step. The icon follows the id: 3 shows "female", 1 shows "fat".
TEST_F(TwoPlayerScreensTest, EachPlayerStepsThroughTheUnlockedStickmenInTheirStoredOrder) {
  data->SetUnlockedStickmanID({0, 1, 3});
  ContestSetup setup;
  setup.stickIds = {3, 0};
  selection->Show(setup);
  std::vector<int> seen;
  for (int i = 0; i < 3; ++i) {
    selection->ChangeP1Stickman();
    seen.push_back(selection->GetSetup().stickIds[0]);
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 3}));
  EXPECT_EQ(selection->GetSetup().stickIds[1], 0) << "player 2's choice is its own";
  EXPECT_EQ(selection->stickNames[0]->GetText(), data->GetStickmanName(3));
  EXPECT_EQ(selection->icons[0]->GetSpriteName(), "female");
  selection->ChangeP2Stickman();
  EXPECT_EQ(selection->GetSetup().stickIds[1], 1);
  EXPECT_EQ(selection->icons[1]->GetSpriteName(), "fat");
}

// The list is not in numeric order: 0 is followed by 5 and then 2, so a screen that sorted the ids
// would fail here. Both players read one list but keep their own place in it, 5 after one step and
// 2 after two.
TEST_F(TwoPlayerScreensTest, TricksStepThroughTheSharedUnlockedList) {
  data->SetUnlockedTuckID({0, 5, 2});
  selection->Show(ContestSetup{});
  selection->ChangeP1Tuck();
  selection->ChangeP2Tuck();
  selection->ChangeP2Tuck();
  EXPECT_EQ(selection->GetSetup().tuckIds[0], 5);
  EXPECT_EQ(selection->GetSetup().tuckIds[1], 2);
  EXPECT_EQ(selection->tuckNames[1]->GetText(), data->GetTuckName(2));
}

TEST_F(TwoPlayerScreensTest, TheRoundLengthStepsAndWrapsToThirty) {
  ContestSetup setup;
  setup.duration = 90;
  selection->Show(setup);
  EXPECT_EQ(selection->lbTime->GetText(), "01:30");
  selection->ChangeDuration();
  EXPECT_EQ(selection->GetSetup().duration, 30);
  EXPECT_EQ(selection->lbTime->GetText(), "00:30");
  selection->ChangeDuration();
  EXPECT_EQ(selection->lbTime->GetText(), "00:45");
  setup.duration = 17;  // not a round length: the first one
  // Show replaces the current choice, so the 45 reached by stepping is gone and the 30 can only
  // come from correcting the 17.
  selection->Show(setup);
  EXPECT_EQ(selection->GetSetup().duration, 30);
}

// The successor goes by position in the list and wraps at its end, so a single entry follows
// itself. An id that is not listed, such as 2 in {0, 1, 3}, gives -1, as does an empty list;
// callers must not take that for an id.
TEST(MenuSelect2PUIRules, NextIdInList) {
  EXPECT_EQ(MenuSelect2PUI::NextIdInList({0, 1, 3}, 3), 0);
  EXPECT_EQ(MenuSelect2PUI::NextIdInList({0, 1, 3}, 1), 3);
  EXPECT_EQ(MenuSelect2PUI::NextIdInList({0, 1, 3}, 2), -1);
  EXPECT_EQ(MenuSelect2PUI::NextIdInList({}, 0), -1);
  EXPECT_EQ(MenuSelect2PUI::NextIdInList({4}, 4), 4);
}

TEST(MenuSelect2PUIRules, NamesAreShownSafely) {
  struct Case {
    std::string typed, shown;
  };
  // The 16 letters are cut to 12, control characters vanish without leaving a space, and outer
  // blanks are trimmed. The fallback is used when nothing is left after cleaning, not just for
  // empty input.
  const Case cases[] = {
      {"Anna", "Anna"},
      {"", "PLAYER 1"},
      {"   ", "PLAYER 1"},
      {"  Ben  ", "Ben"},
      {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKL"},
      {"A\nB\tC\x1b", "ABC"},
      {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80", "PLAYER 1"},  // emoji only
      {"Ti\xE1\xBA\xBFn", "Ti\xE1\xBA\xBFn"},            // Vietnamese letters stay
      {"Jo\xC3", "Jo"},                                  // a cut sequence is dropped
      {"Zo\xC3\xAB\xF0\x9F\x8C\x8A", "Zo\xC3\xAB"},
      {"B\xC1\xA1n", "Bn"},  // an overlong "a" is no letter
  };
  for (const Case& c : cases) EXPECT_EQ(MenuSelect2PUI::CleanName(c.typed, "PLAYER 1"), c.shown) << c.typed;
}

TEST_F(TwoPlayerScreensTest, TheResultShowsFiguresPointsAndTheWinner) {
  auto& go = Make("UIDoneJump2P");
  auto& result = go.AddComponent<UIDoneJump2P>();
  for (int i = 0; i < 2; ++i) {
    result.lbName[i] = &Make("n").AddComponent<engine::Label>();
    result.lbFlips[i] = &Make("f").AddComponent<engine::Label>();
    result.lbEntry[i] = &Make("e").AddComponent<engine::Label>();
    result.lbTotal[i] = &Make("t").AddComponent<engine::Label>();
  }
  result.lbCollected = &Make("c").AddComponent<engine::Label>();
  result.lbWinner = &Make("w").AddComponent<engine::Label>();
  ContestResult contest;
  // An entry of 6 / 5 = 1.2 gives 2.16 points, shown as +2.2; the other seat's 3 / 3 = 1.0 gives
  // 1.2.
  contest.seats[0] = ContestResult::Seat("ANNA", 6, 5, 6.f);
  contest.seats[1] = ContestResult::Seat("BEN", 3, 3, 3.f);
  result.Show(contest);
  EXPECT_EQ(result.lbFlips[0]->GetText(), "6.0");
  EXPECT_EQ(result.lbEntry[0]->GetText(), "1.2");
  EXPECT_EQ(result.lbTotal[0]->GetText(), "+2.2");
  EXPECT_EQ(result.lbTotal[1]->GetText(), "+1.2");
  EXPECT_EQ(result.lbCollected->GetText(), "+0");
  EXPECT_EQ(result.lbWinner->GetText(), "ANNA WINS!");
  // Copying the seat makes the figures equal, and just the name is put back, so the draw must come
  // from the points.
  contest.seats[1] = contest.seats[0];
  contest.seats[1].name = "BEN";
  result.Show(contest);
  EXPECT_EQ(result.lbWinner->GetText(), UIDoneJump2P::kDrawText);
  contest.seats[0] = ContestResult::Seat("ANNA", 2, 0, 0.f);  // no success: entry 0, not a division by zero
  EXPECT_EQ(contest.seats[0].entry, 0.f);
}

// The choice goes to the round, the round's clock and end to the screens, and the round pays the points.
TEST_F(TwoPlayerScreensTest, TheWiringCarriesTheChoiceToTheRoundAndTheEndToTheResult) {
  // The payout is checked as a difference, so the wallet's starting balance does not matter.
  const int64_t before = data->GetWallet().Balance();
  auto& round = Make("GameplayController2P").AddComponent<GameplayController2P>();
  auto& screens = Make("IngameUI").AddComponent<IngameUI>();
  auto& overlay = Make("UIPlaying2P").AddComponent<UIPlaying2P>();
  overlay.lbTimeRun = &Make("time").AddComponent<engine::Label>();
  overlay.BackButton = &Make("back");
  auto& result = Make("UIDoneJump2P").AddComponent<UIDoneJump2P>();
  // The winner label is the only one this result gets, so showing the contest has to cope with the
  // others being unset.
  result.lbWinner = &Make("w").AddComponent<engine::Label>();
  screens.UI2P = &overlay;
  screens.Select2P = selection;
  screens.PanelDoneJump2P = &result;
  for (int i = 0; i < 2; ++i) round.TakeSeat(i, Make("Seat").AddComponent<PlayerController>());
  // Connected before the first frame, since that frame is expected to open the selection.
  RoundWiring::Connect(round, screens);
  engine->RunFrames(1);
  EXPECT_TRUE(selection->IsShown()) << "the scene opens on the selection";
  ContestSetup setup = selection->GetSetup();
  setup.names = {"ANNA", "BEN"};
  setup.duration = 30;
  selection->Show(setup);
  selection->Play2P();
  EXPECT_FALSE(selection->IsShown());
  EXPECT_TRUE(round.IsRunning());
  EXPECT_EQ(round.pController[0]->stickName, "ANNA");
  EXPECT_EQ(overlay.lbTimeRun->GetText(), "30");
  round.pController[0]->OnPressDownScreen();
  EXPECT_FALSE(overlay.BackButton->IsActiveSelf());
  round.pController[0]->OnPressUpScreen();
  // Set after Play2P because a new contest puts the seats' counters back to 0. This round has no
  // site or stickmen, so no dive changes them before the end.
  round.pController[0]->JumpCount = 6;
  round.pController[0]->JumpSuccessful = 5;
  round.pController[0]->FlipCount = 6.f;
  round.pController[1]->JumpCount = 3;
  round.pController[1]->JumpSuccessful = 3;
  round.pController[1]->FlipCount = 3.f;
  RunSeconds(15.0);
  EXPECT_EQ(overlay.lbTimeRun->GetText(), "15");
  // 15 + 15.05 s passes the 30 s end by a small margin, enough for the last physics step to fall
  // inside it.
  RunSeconds(15.05);
  EXPECT_TRUE(result.IsShown());
  EXPECT_EQ(result.lbWinner->GetText(), "ANNA WINS!");
  EXPECT_EQ(data->GetWallet().Balance() - before, 3) << "2.16 + 1.2 rounds to 3";
}

}  // namespace
