// The wallet's currency events reach the analytics writer through the bridge with the names and parameters the
// bridge has always sent, whether a screen pays (the crate) or the player buys.
#include <gtest/gtest.h>

#include "BridgeFixture.h"
#include "modes/CrateUI.h"
#include "progress/GameConfig.h"
#include "progress/GameData.h"

namespace {

class WalletEventsTest : public BridgeFixture {
 protected:
  GameData& Data() {
    auto& go = engine->GetScene().CreateObject("GameData");
    go.AddComponent<GameConfig>();
    return go.AddComponent<GameData>();
  }
  const RecordedEvent* Last(const std::string& name) const {
    for (auto it = sink.events.rbegin(); it != sink.events.rend(); ++it)
      if (it->name == name) return &*it;
    return nullptr;
  }
};

TEST_F(WalletEventsTest, TheCratePaysThroughTheWalletAndReportsBoxBonus) {
  GameData& data = Data();
  data.SetPlayerCoin(100);
  CrateUI& crate = engine->GetScene().CreateObject("CrateUI").AddComponent<CrateUI>();
  crate.Show(15);
  crate.Hide();
  EXPECT_EQ(data.GetPlayerCoin(), 115);
  const RecordedEvent* earn = Last("earn_virtual_currency");
  ASSERT_NE(earn, nullptr);
  ASSERT_EQ(earn->parameters.size(), 3u);
  EXPECT_EQ(std::get<std::string>(earn->parameters[0].second), "coin");
  EXPECT_EQ(std::get<std::int32_t>(earn->parameters[1].second), 15);
  EXPECT_EQ(earn->parameters[2].first, "source");
  EXPECT_EQ(std::get<std::string>(earn->parameters[2].second), "boxbonus");
}

TEST_F(WalletEventsTest, APurchaseReportsTheSpendWithTheItem) {
  GameData& data = Data();
  data.SetPlayerCoin(1000);
  ASSERT_TRUE(data.BuyStickman(6, 400));
  const RecordedEvent* spend = Last("spend_virtual_currency");
  ASSERT_NE(spend, nullptr);
  ASSERT_EQ(spend->parameters.size(), 3u);
  EXPECT_EQ(std::get<std::int32_t>(spend->parameters[1].second), 400);
  EXPECT_EQ(spend->parameters[2].first, "item_name");
  EXPECT_EQ(std::get<std::string>(spend->parameters[2].second), "stickman_6");
  const size_t events = sink.events.size();
  EXPECT_FALSE(data.BuyStickman(7, 5000));  // too few coins: nothing spent, nothing reported
  EXPECT_EQ(sink.events.size(), events);
}

}  // namespace
