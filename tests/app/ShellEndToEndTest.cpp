// A player's first sessions, through the engine's input only: loading, the menu with its daily bonus, the map
// list, a purchase with earned coins, playing the map, pause, back to the list of the same mode; after a
// restart of the game the map is still owned.
#include "engine/core/Engine.h"
#include "modes/GameplayController.h"
#include "progress/GameConfig.h"
#include "progress/GameData.h"
#include "shell/MapItem.h"
#include "shell/MapUI.h"
#include "shell/MenuUI.h"
#include "shell/PauseGameUI.h"
#include "support/GameFixture.h"
#include "support/ShellGame.h"

namespace {

// The folder and the clock belong to the fixture and not to the game, so saved progress and the
// current day survive a restart. The game is declared last and is therefore destroyed first, while
// both still exist.
class ShellEndToEndTest : public ::testing::Test {
 protected:
  void Start() { game = std::make_unique<ShellGame>(data.Path(), clock); }
  // The old game is destroyed before the new one is made. Assigning a new game straight away would
  // build it while the old one was still alive on the same data folder.
  void Restart() {
    game.reset();
    Start();
  }
  // Looks the menu up afresh at each call, since restarts and scene changes replace the objects;
  // gives null when the scene has no menu.
  MapUI* List() {
    auto* menu = game->Engine().GetScene().FindObjectOfType<MenuUI>();
    return menu ? menu->MapUI.Get() : nullptr;
  }
  // Needs a list to be present, so call it only after List() has been checked. Gives null when no
  // row carries the id.
  MapItem* Row(int mapId) {
    for (MapItem* row : List()->GetRows())
      if (row->ConnectedID == mapId) return row;
    return nullptr;
  }
  // Taps the centre of the widget's bounds, converted from canvas to screen coordinates, so the
  // tap goes through input like a finger's. Returns false, without tapping, for a null object or
  // one that has no widget.
  bool TapObject(engine::GameObject* go) {
    auto* widget = go ? go->GetComponent<engine::Widget>() : nullptr;
    if (!widget) return false;
    game->TapScreen(game->Engine().GetService<engine::UiCanvas>()->CanvasToScreen(widget->GetBounds().GetCenter()));
    return true;
  }
  int64_t Coins() { return GameData::instance->GetPlayerCoin(); }

  TempDir data;
  TestClock clock;
  std::unique_ptr<ShellGame> game;
};

TEST_F(ShellEndToEndTest, BonusBuyPlayPauseBackToTheListAndTheMapStaysOwned) {
  Start();
  ASSERT_TRUE(game->ReachMenu());
  game->Seconds(0.5);
  ASSERT_TRUE(game->Tap("ButtonCollect"));  // day 1: 250
  game->Seconds(1.0);
  // The bonus of 250 makes 350, so the player began with 100 coins.
  EXPECT_EQ(Coins(), 350);

  clock.NextDay();
  Restart();
  ASSERT_TRUE(game->ReachMenu());
  game->Seconds(0.5);
  ASSERT_TRUE(game->Tap("ButtonCollect"));  // day 2: 500
  game->Seconds(1.0);
  // 350 carried over the restart plus 500 for the second day.
  ASSERT_EQ(Coins(), 850);

  ASSERT_TRUE(game->Tap("Button1P"));
  ASSERT_TRUE(List() && List()->IsShown());
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(game->Tap("ButtonNext"));  // centre the fourth site
  game->Seconds(1.0);
  ASSERT_NE(Row(3), nullptr);
  ASSERT_TRUE(TapObject(Row(3)->Buy.Get()));
  // The price comes from the game data, so the check holds for whatever the map costs, as long as
  // 850 coins pay for it.
  EXPECT_EQ(Coins(), 850 - GameData::instance->GetMapPrice(3));
  ASSERT_TRUE(Row(3)->Select->IsActiveInHierarchy());
  ASSERT_TRUE(TapObject(Row(3)->Select.Get()));

  ASSERT_TRUE(game->RunUntilScene("Splorna", 3.0));
  EXPECT_EQ(GameConfig::instance->GetcurrentMapID(), 3);
  EXPECT_EQ(GameData::instance->LoadType, OnePlayer);
  game->Seconds(1.0);
  ASSERT_TRUE(game->Tap("Pause"));
  auto* pause = game->Engine().GetScene().FindObjectOfType<PauseGameUI>();
  ASSERT_TRUE(pause && pause->IsShown());
  EXPECT_EQ(game->Engine().GetTime().GetTimeScale(), 0.f);
  EXPECT_FALSE(GameplayController::instance->touchCanvas->IsActiveSelf());
  ASSERT_TRUE(game->Tap("ButtonToMenu"));

  ASSERT_TRUE(game->RunUntilScene("MenuGame", 3.0));
  game->Frames(2);
  EXPECT_EQ(game->Engine().GetTime().GetTimeScale(), 1.f);
  ASSERT_TRUE(List() && List()->IsShown());
  EXPECT_EQ(GameConfig::instance->MenuLoadStage, 1);
  EXPECT_EQ(GameData::instance->PrevLoad, OnePlayer);
  EXPECT_EQ(List()->LabelMode->GetText(), "1 PLAYERS");

  // Taken before the restart, because the fresh game has to read the same amount back from the
  // data folder.
  const int64_t balance = Coins();
  Restart();
  ASSERT_TRUE(game->ReachMenu());
  EXPECT_TRUE(GameData::instance->CheckHasMap(3));
  EXPECT_EQ(Coins(), balance);
  // Only map 3 was bought here, so maps 0 to 2 were owned without a purchase.
  EXPECT_EQ(GameData::instance->GetUnlockedMapID(), (std::vector<int>{0, 1, 2, 3}));
}

}  // namespace
