/*
 * Checks that a coin label follows the balance held in GameData: a rise is counted up over several
 * frames, while a fall shows at once. SetUp builds one counter beside the store, and the tests
 * change the balance through SetPlayerCoin, run frames by hand and read the label back. The
 * expected figures rest on 60 frames a second and a starting balance of 100.
 */
#include "shell/PlayerCoinShow.h"

#include "progress/GameConfig.h"
#include "progress/GameData.h"
#include "support/GameFixture.h"

namespace {

class PlayerCoinShowTest : public GameFixture {
 protected:
  void SetUp() override {
    engine->GetTime().SetTargetFrameRate(60);
    auto& store = engine->GetScene().CreateObject("store");
    store.AddComponent<GameConfig>();
    data = &store.AddComponent<GameData>();
    engine->GetScene().BeginBuild();  // as a screen layout: fields in place before the counter wakes
    auto& go = engine->GetScene().CreateObject("counter");
    label = &go.AddComponent<engine::Label>();
    auto& show = go.AddComponent<PlayerCoinShow>();
    show.LabelPlayerCoin = label;
    counter = &show;
    engine->GetScene().EndBuild();
    engine->RunFrames(1);
  }
  GameData* data = nullptr;
  engine::Label* label = nullptr;
  PlayerCoinShow* counter = nullptr;
};

TEST_F(PlayerCoinShowTest, ShowsTheBalanceWhenEnabled) { EXPECT_EQ(label->GetText(), "100"); }

TEST_F(PlayerCoinShowTest, RewardCountsUpOnePhysicsStepAtATime) {
  data->SetPlayerCoin(400);  // +300 at 60 frames a second: steps of 10
  int steps = 0;
  int64_t last = 100;
  // The limit of 100 frames ends the loop if the counter never finishes, so a stuck count fails
  // the checks below instead of hanging.
  while (counter->IsCounting() && steps < 100) {
    engine->RunFrames(1);
    const int64_t shown = std::stoll(label->GetText());
    // Equal values are allowed because a step, 0.6 s over 30 or 0.02 s, is longer than a frame, so
    // some frames leave the label unchanged.
    EXPECT_GE(shown, last);
    last = shown;
    ++steps;
  }
  EXPECT_EQ(label->GetText(), "400");
  EXPECT_NEAR(engine->GetTime().GetTime(), 1.0 / 60 + 0.6, 0.05);  // about 30 physics steps
}

TEST_F(PlayerCoinShowTest, SpendingShowsAtOnceAndANewRewardRestartsFromItsOldValue) {
  data->SetPlayerCoin(40);
  EXPECT_EQ(label->GetText(), "40");
  EXPECT_FALSE(counter->IsCounting());
  data->SetPlayerCoin(41);
  engine->RunFrames(1);
  data->SetPlayerCoin(1041);
  // The new count-up starts from 41 and takes its first step at once: round(1/60 * 1000 * 2) = 33.
  EXPECT_EQ(label->GetText(), "74");
  engine->RunFrames(200);
  EXPECT_EQ(label->GetText(), "1041");
}

TEST_F(PlayerCoinShowTest, TwoCountersOnScreenBothCountUpFromTheOldBalance) {
  engine->GetScene().BeginBuild();
  auto& go = engine->GetScene().CreateObject("second counter");
  auto& secondLabel = go.AddComponent<engine::Label>();
  auto& second = go.AddComponent<PlayerCoinShow>();
  second.LabelPlayerCoin = &secondLabel;
  engine->GetScene().EndBuild();
  engine->RunFrames(1);
  data->SetPlayerCoin(400);
  // Two frames are enough to leave 100 but too few to reach 400, so a counter that jumped straight
  // to the new balance would fail the upper bound.
  engine->RunFrames(2);
  for (PlayerCoinShow* c : {counter, &second}) {
    EXPECT_TRUE(c->IsCounting());
    EXPECT_GT(c->GetShownValue(), 100);
    EXPECT_LT(c->GetShownValue(), 400);
  }
  engine->RunFrames(90);
  EXPECT_EQ(label->GetText(), "400");
  EXPECT_EQ(secondLabel.GetText(), "400");
}

}  // namespace
