// Choosing and buying stickmen and tricks: the rows' words and looks, buying through the wallet (all or
// nothing, a refused purchase felt), the list's order and scroll targets, and a choice reaching the diver.
#include "app/looks/IconNames.h"
#include "diving/Stickman.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "modes/GameplayController.h"
#include "monetization/BridgeController.h"
#include "progress/GameConfig.h"
#include "progress/GameData.h"
#include "shell/BackKey.h"
#include "shell/MapItem.h"
#include "shell/MapUI.h"
#include "shell/PauseGameUI.h"
#include "shell/RefusedPurchase.h"
#include "shell/SelectionList.h"
#include "shell/StickmanItem.h"
#include "shell/TrickItem.h"
#include "support/GameFixture.h"
#include "support/ShellGame.h"

namespace {

// Plays the shop as a player would: a ShellGame is started on a temporary folder, a list is
// opened, and rows are tapped through SelectItem or BuyMap. A tap on a locked row buys through
// GameData or is refused with the missing amount; a tap on an owned one stores the choice in
// GameConfig and closes the list, and the diver then carries the chosen ids. Restart tests build a
// second game on the same folder to see what was saved. The tests without the fixture check static
// helpers for words, scroll targets and row marks, with English() reading language 0 of a text
// table.
std::string English(const MultiLanguage::Table& table) { return MultiLanguage::Text(table, 0); }

TEST(StickmanRatingsTest, TheWordsChangeAtTheirBoundaries) {
  struct Case {
    int value;
    const char* jump;
    const char* rotate;
  };
  // Both words change between 3 and 4 and between 6 and 7, so the cases stand on either side of
  // these limits, with -5 and 100 showing that values far outside still get a word.
  for (const Case& c : {Case{-5, "Unstatble", "Normal"}, Case{3, "Unstatble", "Normal"}, Case{4, "Leaping", "Bloody Fast"},
                        Case{6, "Leaping", "Bloody Fast"}, Case{7, "Athletic", "Sluggish"},
                        Case{100, "Athletic", "Sluggish"}}) {
    EXPECT_EQ(English(StickmanItem::JumpWord(c.value)), c.jump) << c.value;
    EXPECT_EQ(English(StickmanItem::RotateWord(c.value)), c.rotate) << c.value;
  }
  EXPECT_EQ(English(*StickmanItem::DifficultyWord(0)), "Easy");
  EXPECT_EQ(English(*StickmanItem::DifficultyWord(1)), "Medium");
  EXPECT_EQ(English(*StickmanItem::DifficultyWord(2)), "Hard");
  // DifficultyWord returns a pointer because a difficulty outside 0 to 2 has no word; callers must
  // check for null.
  EXPECT_EQ(StickmanItem::DifficultyWord(3), nullptr);
  EXPECT_EQ(StickmanItem::DifficultyWord(-1), nullptr);
  EXPECT_STREQ(StickmanItem::IconName(11), "student");
  // The two kinds mark a missing icon differently: null for a stickman past the last id, an empty
  // string for a trick.
  EXPECT_EQ(StickmanItem::IconName(12), nullptr);
  EXPECT_STREQ(TrickItem::IconName(3), "Reverse fontflip pike");
  EXPECT_STREQ(TrickItem::IconName(22), "");
}

TEST(SelectionListTargetTest, TheListScrollsToTheRowInUseAndTheLastRowsToTheEnd) {
  // A row five pitches of 280 down the list, at y = -1400, so bringing it into view adds 1400 to
  // the base of 250.
  const glm::vec3 row{0.f, -5.f * SelectionList::kRowPitch, 0.f};
  struct Case {
    int i;
    float y;
  };
  // 22 tricks and 12 stickmen: the last two stickmen scroll to the list's end, (22 + 12 + 1) * 280 - 560.
  for (const Case& c : {Case{0, 250.f + 1400.f + 15.f}, Case{4, 250.f + 1400.f + 150.f}, Case{10, 9240.f},
                        Case{11, 9240.f}}) {
    // Row 0 is moved 15 further and row 4 moved 150. For rows 10 and 11 the position no longer
    // matters: 35 * 280 - 560 = 9240.
    EXPECT_FLOAT_EQ(SelectionList::StickmanScrollTarget(row, 22, 12, c.i, 250.f).y, c.y) << c.i;
  }
  // Without a row there is no position to scroll to, and the target is the list's origin.
  EXPECT_EQ(SelectionList::StickmanScrollTarget(std::nullopt, 22, 12, 12, 250.f), glm::vec3(0.f));
  // The first trick adds 10 where the first stickman adds 15.
  EXPECT_FLOAT_EQ(SelectionList::TrickScrollTarget(row, 0, 250.f).y, 250.f + 1400.f + 10.f);
  EXPECT_FLOAT_EQ(SelectionList::TrickScrollTarget(row, 21, 250.f).y, 250.f + 1400.f + 150.f);  // no last-rows rule
  EXPECT_EQ(SelectionList::TrickScrollTarget(std::nullopt, 3, 250.f), glm::vec3(0.f));
}

// The rows ask for the pictures the sprite atlas draws under these names.
TEST(StickmanRatingsTest, TheRowsNameThePicturesTheAtlasDraws) {
  // The rows and the atlas keep separate name tables matched by id, so a name changed or moved in
  // one must be changed in the other.
  for (int id = 0; id < 12; ++id) EXPECT_STREQ(StickmanItem::IconName(id), app::kStickmanIconNames[id]) << id;
  for (int id = 0; id < 22; ++id) EXPECT_STREQ(TrickItem::IconName(id), app::kTrickIconNames[id]) << id;
}

class ChoosingTest : public ::testing::Test {
 protected:
  // A failed ASSERT in this helper returns from the helper only, not from the test that called it.
  void Start() {
    game = std::make_unique<ShellGame>(data.Path(), clock, "Splorna");
    game->Frames(3);
    list = game->Engine().GetScene().FindObjectOfType<SelectionList>(true);
    ASSERT_NE(list, nullptr);
  }
  // Finds the row by its catalog id, not its position. Closing the list empties the grid, so a row
  // pointer must not be used after that.
  StickmanItem* StickRow(int id) {
    for (StickmanItem* row : list->GetStickmanRows())
      if (row->connectedID == id) return row;
    return nullptr;
  }
  TrickItem* TrickRow(int id) {
    for (TrickItem* row : list->GetTrickRows())
      if (row->connectedID == id) return row;
    return nullptr;
  }
  // Declared before game, so it is destroyed after it: the folder and the clock outlast the game
  // that uses them.
  TempDir data;
  TestClock clock;
  std::unique_ptr<ShellGame> game;
  // Points into the running game's scene, so it is stale once game is reset.
  SelectionList* list = nullptr;
};

TEST_F(ChoosingTest, TheListHoldsEveryTrickATitleAndEveryStickmanInOrderAndScrollsToTheOneInUse) {
  Start();
  // Chosen before the list is loaded, because loading works out the scroll target from the
  // stickman in use; 11 is the last one, so the list goes to its end.
  GameConfig::instance->SetcurrentStickmanID(11);
  list->LoadSticksList();
  game->Frames(1);
  const auto tricks = list->GetTrickRows();
  const auto sticks = list->GetStickmanRows();
  ASSERT_EQ(tricks.size(), 22u);
  ASSERT_EQ(sticks.size(), 12u);
  for (int i = 0; i < 22; ++i) EXPECT_EQ(tricks[i]->connectedID, i);
  // Tricks, title and stickmen share one grid: 22 + 1 + 12 = 35 children.
  EXPECT_EQ(list->gridStickman->GetTransform().GetChildCount(), 35);
  EXPECT_FLOAT_EQ(list->GetScrollTarget().y, 9240.f);
  EXPECT_TRUE(list->IsShown());
  // The touch area is off while the list is open, so taps on rows do not also steer the diver; it
  // must come back when the list closes.
  EXPECT_FALSE(GameplayController::instance->touchCanvas->IsActiveSelf());
  // The trick card's description ends with its bonus line; the first-run tricks are owned, the rest locked.
  EXPECT_NE(tricks[1]->tuckDesc->GetText().find("\nFlip coin bonus: 10%"), std::string::npos);
  EXPECT_EQ(tricks[0]->GetState(), ShopItem::RowState::InUse);
  EXPECT_EQ(tricks[1]->GetState(), ShopItem::RowState::Owned);
  EXPECT_EQ(tricks[5]->GetState(), ShopItem::RowState::Locked);
  EXPECT_TRUE(tricks[5]->lockIcon->IsActiveSelf());
  EXPECT_EQ(StickRow(0)->lbDiff->GetText(), "Difficulty:");
  auto* back = game->Engine().GetScene().FindObjectOfType<BackKey>();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Press(), "choosing list");  // Escape closes the list, nothing else
  game->Frames(2);
  EXPECT_FALSE(list->IsShown());
  EXPECT_FALSE(game->Engine().GetScene().FindObjectOfType<PauseGameUI>()->IsShown());
  EXPECT_EQ(list->gridStickman->GetTransform().GetChildCount(), 0);
  EXPECT_TRUE(GameplayController::instance->touchCanvas->IsActiveSelf());
}

TEST_F(ChoosingTest, BuyingTakesThePriceOrWithTooFewCoinsIsRefusedAndFeltAndChangesNothing) {
  Start();
  list->LoadTricksList();
  game->Frames(1);
  TrickItem* row = TrickRow(9);
  ASSERT_NE(row, nullptr);
  const int64_t price = row->price;
  // A free trick could never be refused for too few coins, so the test needs a real price.
  ASSERT_GT(price, 0);
  GameData::instance->SetPlayerCoin(price - 150);
  row->SelectItem();
  EXPECT_EQ(GameData::instance->GetPlayerCoin(), price - 150);
  EXPECT_FALSE(GameData::instance->CheckHasTuck(9));
  EXPECT_EQ(row->GetState(), ShopItem::RowState::Locked);
  // The refusal is counted as well as shown, so that one tap can be seen to play it exactly once.
  ASSERT_NE(row->refused.Get(), nullptr);
  EXPECT_EQ(row->refused->PlayCount(), 1);
  EXPECT_TRUE(row->refused->IsShaking());
  EXPECT_EQ(row->refused->note->GetText(), "need 150 more");
  EXPECT_TRUE(row->refused->note->GetGameObject().IsActiveSelf());
  // Half a second is enough for the shake to end, and the row must be back at offset 0, not left
  // standing aside.
  game->Seconds(0.5);
  EXPECT_FALSE(row->refused->IsShaking());
  EXPECT_FLOAT_EQ(row->refused->ShakeOffset(), 0.f);

  // The 7 coins over make the result exact: anything but the full price taken once would leave
  // another number.
  GameData::instance->SetPlayerCoin(price + 7);
  row->SelectItem();  // buys; does not put it to use
  EXPECT_EQ(GameData::instance->GetPlayerCoin(), 7);
  EXPECT_TRUE(GameData::instance->CheckHasTuck(9));
  EXPECT_EQ(row->GetState(), ShopItem::RowState::Owned);
  EXPECT_EQ(GameData::instance->GetUnlockedTuckID(), (std::vector<int>{0, 1, 9}));
  EXPECT_NE(GameConfig::instance->GetcurrentTuckID(), 9);
  row->SelectItem();  // the second tap chooses it, and the list closes
  game->Frames(3);
  EXPECT_EQ(GameConfig::instance->GetcurrentTuckID(), 9);
  EXPECT_EQ(GameData::instance->GetPlayerCoin(), 7);
  EXPECT_FALSE(list->IsShown());
  // The stored choice alone is not enough; the diver on the stage must carry the trick too.
  Stickman* diver = GameplayController::instance->GetControlStickman();
  ASSERT_NE(diver, nullptr);
  ASSERT_TRUE(diver->currentTuck);
  EXPECT_EQ(diver->currentTuck->id, 9);
}

// A new player earns coins, buys a stickman and a trick, plays them, and finds both owned and chosen after a
// restart.
TEST_F(ChoosingTest, ANewPlayerBuysAStickmanAndATrickPlaysThemAndKeepsThemAcrossARestart) {
  Start();
  GameData::instance->GetWallet().Earn(20000, CoinReason::Run);
  list->LoadSticksList();
  game->Frames(1);
  StickmanItem* stick = StickRow(5);
  ASSERT_NE(stick, nullptr);
  const int64_t stickPrice = stick->price;
  stick->SelectItem();
  // Checked between the two taps, because the second one closes the list and its rows go with it.
  EXPECT_EQ(stick->GetState(), ShopItem::RowState::Owned);
  stick->SelectItem();
  game->Frames(3);
  Stickman* diver = GameplayController::instance->GetControlStickman();
  ASSERT_NE(diver, nullptr);
  EXPECT_EQ(diver->stickid, 5);
  list->LoadTricksList();
  game->Frames(1);
  TrickItem* trick = TrickRow(6);
  const int64_t trickPrice = trick->price;
  // No frame runs between the taps, so the purchase must be complete when the first SelectItem
  // returns; otherwise the second could not choose the trick.
  trick->SelectItem();
  trick->SelectItem();
  game->Frames(3);
  // Fetched again and not reused, so the check holds even if the choice put another diver in
  // place.
  diver = GameplayController::instance->GetControlStickman();
  ASSERT_NE(diver, nullptr);
  EXPECT_EQ(diver->stickid, 5);
  ASSERT_TRUE(diver->currentTuck);
  EXPECT_EQ(diver->currentTuck->id, 6);
  // The 20000 came on top of the first start's coins, so both count before the two prices are
  // taken off.
  const int64_t left = 20000 + Wallet::kStartCoins - stickPrice - trickPrice;
  EXPECT_EQ(GameData::instance->GetPlayerCoin(), left);
  // The diver stands in the trick's base pose and tucks into its pose in the air.
  game->Seconds(3.0);  // the camera's glide to the stage
  EXPECT_EQ(diver->stickState, FREE);
  // Press and release make the jump, and a second press in the air tucks. The waits between let
  // the state change before it is checked: FREE, then FLYING, then TUCKING.
  GameplayController::instance->OnPressDownScreen();
  game->Seconds(0.6);
  GameplayController::instance->OnPressUpScreen();
  game->Seconds(0.3);
  EXPECT_EQ(diver->stickState, FLYING);
  GameplayController::instance->OnPressDownScreen();
  game->Seconds(0.3);
  EXPECT_EQ(diver->stickState, TUCKING);
  GameplayController::instance->OnPressUpScreen();

  // Reset first, because make_unique builds the new game before the old one is destroyed; two
  // games would then share the folder and the static instances. What the new game knows can only
  // come from the folder.
  game.reset();
  game = std::make_unique<ShellGame>(data.Path(), clock, "Splorna");
  game->Frames(3);
  EXPECT_TRUE(GameData::instance->CheckHasStickman(5));
  EXPECT_TRUE(GameData::instance->CheckHasTuck(6));
  EXPECT_EQ(GameConfig::instance->GetcurrentStickmanID(), 5);
  EXPECT_EQ(GameConfig::instance->GetcurrentTuckID(), 6);
  EXPECT_EQ(GameData::instance->GetPlayerCoin(), left);
  Stickman* again = GameplayController::instance->GetControlStickman();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->stickid, 5);
  EXPECT_EQ(again->currentTuck->id, 6);
}

// The same from the menu: the shop button opens the list there, a choice is stored and closes it at once, and
// the next run's diver is the stickman bought, with the trick bought.
TEST_F(ChoosingTest, BoughtAndChosenInTheMenuTheNextRunPlaysThem) {
  // Built here and not by Start, which opens the run scene; list is then looked up by hand.
  game = std::make_unique<ShellGame>(data.Path(), clock, "MenuGame");
  game->Frames(3);
  list = game->Engine().GetScene().FindObjectOfType<SelectionList>(true);
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(list->closeWithInterstitial);
  // Must cover stickman 2 and trick 5 together, or the first taps would be refused and the second
  // would choose nothing.
  GameData::instance->GetWallet().Earn(5000, CoinReason::Run);  // what some runs paid
  list->LoadSticksList();
  game->Frames(1);
  EXPECT_TRUE(list->IsShown());
  StickmanItem* stick = StickRow(2);
  ASSERT_NE(stick, nullptr);
  stick->SelectItem();  // buys
  stick->SelectItem();  // chooses, and the list closes
  game->Frames(2);
  EXPECT_FALSE(list->IsShown());
  EXPECT_EQ(GameConfig::instance->GetcurrentStickmanID(), 2);
  list->LoadTricksList();
  game->Frames(1);
  TrickItem* trick = TrickRow(5);
  ASSERT_NE(trick, nullptr);
  trick->SelectItem();
  trick->SelectItem();
  game->Frames(2);
  EXPECT_EQ(GameConfig::instance->GetcurrentTuckID(), 5);
  // Opened once more, so that the back key has a list to close.
  list->LoadTricksList();
  game->Frames(1);
  auto* back = game->Engine().GetScene().FindObjectOfType<BackKey>();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Press(), "choosing list");  // not the menu's quit
  EXPECT_FALSE(list->IsShown());
  EXPECT_TRUE(GameData::instance->CheckHasStickman(2));
  EXPECT_TRUE(GameData::instance->CheckHasTuck(5));

  game.reset();  // the app closes; the next start goes straight to a run
  // The other scene is started on the same folder, so the ids chosen in the menu reach the diver
  // through the stored choice.
  game = std::make_unique<ShellGame>(data.Path(), clock, "Splorna");
  game->Frames(3);
  Stickman* diver = GameplayController::instance->GetControlStickman();
  ASSERT_NE(diver, nullptr);
  EXPECT_EQ(diver->stickid, 2);
  ASSERT_TRUE(diver->currentTuck);
  EXPECT_EQ(diver->currentTuck->id, 5);
  EXPECT_TRUE(GameData::instance->CheckHasStickman(2));
  EXPECT_TRUE(GameData::instance->CheckHasTuck(5));
}

// A map too dear is refused the same way in the menu's map list, and the balance and the row stay as they were.
TEST_F(ChoosingTest, AMapTooDearIsRefusedWithTheMissingAmount) {
  game = std::make_unique<ShellGame>(data.Path(), clock, "MenuGame");
  game->Frames(3);
  MapUI* maps = game->Engine().GetScene().FindObjectOfType<MapUI>(true);
  ASSERT_NE(maps, nullptr);
  maps->ShowMapUI1P();
  game->Frames(2);
  MapItem* row = nullptr;
  for (MapItem* item : maps->GetRows())
    if (item->ConnectedID == 3) row = item;
  ASSERT_NE(row, nullptr);
  // 150 short, which is the number the note must name.
  GameData::instance->SetPlayerCoin(row->price - 150);
  row->BuyMap();
  EXPECT_EQ(GameData::instance->GetPlayerCoin(), row->price - 150);
  EXPECT_FALSE(GameData::instance->CheckHasMap(3));
  ASSERT_NE(row->refused.Get(), nullptr);
  EXPECT_EQ(row->refused->PlayCount(), 1);
  EXPECT_EQ(row->refused->note->GetText(), "need 150 more");
  EXPECT_TRUE(row->Buy->IsActiveSelf());
  // Exactly the price is enough and leaves 0. The refusal count must stay at 1, since a purchase
  // that works does not play it.
  GameData::instance->SetPlayerCoin(row->price);
  row->BuyMap();
  EXPECT_EQ(GameData::instance->GetPlayerCoin(), 0);
  EXPECT_TRUE(GameData::instance->CheckHasMap(3));
  EXPECT_EQ(row->refused->PlayCount(), 1);
}

TEST(ShopRowTest, EachStateShowsOneMarkAndItsColour) {
  engine::Engine e;
  engine::GameObject& lock = e.GetScene().CreateObject("Lock");
  engine::GameObject& base = e.GetScene().CreateObject("Base");
  engine::GameObject& select = e.GetScene().CreateObject("Select");
  auto& name = e.GetScene().CreateObject("NameBG").AddComponent<engine::ColorRect>();
  const ShopItem::RowColors colors;
  struct Case {
    bool owned, inUse;
    ShopItem::RowState state;
    bool lockShown, baseShown, selectShown;
    engine::UiColor color;
  };
  // Ownership comes first: a row marked as in use but not owned still shows as locked.
  for (const Case& c : {Case{false, false, ShopItem::RowState::Locked, true, false, false, colors.lock},
                        Case{false, true, ShopItem::RowState::Locked, true, false, false, colors.lock},
                        Case{true, false, ShopItem::RowState::Owned, false, true, false, colors.base},
                        Case{true, true, ShopItem::RowState::InUse, false, false, true, colors.select}}) {
    const ShopItem::RowState state = ShopItem::StateOf(c.owned, c.inUse);
    EXPECT_EQ(state, c.state);
    // The four objects are reused from case to case, so ShowMarks must also hide the mark it
    // showed before, such as the lock when the state goes from Locked to Owned.
    ShopItem::ShowMarks(state, &lock, &base, &select, &name, colors);
    EXPECT_EQ(lock.IsActiveSelf(), c.lockShown);
    EXPECT_EQ(base.IsActiveSelf(), c.baseShown);
    EXPECT_EQ(select.IsActiveSelf(), c.selectShown);
    EXPECT_EQ(name.GetColor().r, c.color.r);
    EXPECT_EQ(name.GetColor().g, c.color.g);
  }
}

}  // namespace
