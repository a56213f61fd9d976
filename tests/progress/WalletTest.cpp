// The wallet: every coin in or out with its reason, the analytics event of that reason, a whole-number balance
// that stays within 0..999,999,999, and a purchase's coins and unlock in one step.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "progress/GameConfig.h"
#include "progress/GameData.h"
#include "progress/Wallet.h"
#include "support/GameFixture.h"

namespace {

// Follows coin changes through the wallet by their traces: the balance, the stored "Coin" text,
// the analytics events and the old and new balance told to listeners. Create connects the last two
// to logged and heard, which tests clear after their setup so that only the call under test is
// left in them. Earnings go in through GetWallet, purchases through GameData's Buy methods, and
// the last test calls Wallet::ReadBalance directly on a stored text.
class WalletTest : public GameFixture {
 protected:
  // The hooks are attached after AddComponent returns, so what GameData does while it is being
  // added is not recorded. They capture the fixture, whose vectors must outlive the GameData.
  GameData& Create() {
    auto& go = engine->GetScene().CreateObject("store");
    go.AddComponent<GameConfig>();
    GameData& data = go.AddComponent<GameData>();
    data.GetWallet().analytics = [this](const CoinAnalytics& event) { logged.push_back(event); };
    data.onPlayerCoinChanged.Add([this](int64_t from, int64_t to) { heard.emplace_back(from, to); });
    return data;
  }
  std::vector<CoinAnalytics> logged;
  std::vector<std::pair<int64_t, int64_t>> heard;
};

TEST_F(WalletTest, EveryReasonAddsItsCoinsAndLogsItsEarnEvent) {
  // amount is what is asked for and added what Earn returns. An empty event means that nothing is
  // logged for that reason or amount.
  struct Case {
    CoinReason reason;
    int64_t amount;
    int64_t added;
    std::optional<CoinAnalytics> event;
  };
  // Earn adds the amount as passed, for the doubled reasons too: CrateDoubled with 30 adds 30, so
  // the caller does the doubling.
  const Case cases[] = {
      {CoinReason::Run, 17, 17, std::nullopt},
      {CoinReason::RunVideo, 27, 27, std::nullopt},
      {CoinReason::TwoPlayerRun, 40, 40, std::nullopt},
      {CoinReason::Goal, 300, 300, std::nullopt},
      {CoinReason::Crate, 15, 15, CoinAnalytics{false, 15, "boxbonus"}},
      {CoinReason::CrateDoubled, 30, 30, CoinAnalytics{false, 30, "watchvideoboxbonus"}},
      {CoinReason::DailyBonus, 250, 250, CoinAnalytics{false, 250, "dailybonus"}},
      {CoinReason::DailyBonusDoubled, 500, 500, CoinAnalytics{false, 500, "watchvideox2dailybonus"}},
      {CoinReason::Video, 150, 150, std::nullopt},
      {CoinReason::RollingReward, 120, 120, std::nullopt},
      {CoinReason::Crate, 0, 0, std::nullopt},   // nothing earned, nothing reported
      {CoinReason::Goal, -40, 0, std::nullopt},  // an earning never takes coins
  };
  GameData& data = Create();
  for (const Case& c : cases) {
    data.SetPlayerCoin(1000);
    // Cleared after SetPlayerCoin, whose own change would otherwise be counted with that of Earn.
    logged.clear();
    heard.clear();
    EXPECT_EQ(data.GetWallet().Earn(c.amount, c.reason), c.added) << static_cast<int>(c.reason);
    EXPECT_EQ(data.GetPlayerCoin(), 1000 + c.added);
    EXPECT_EQ(prefs->GetString("Coin"), std::to_string(1000 + c.added));
    EXPECT_EQ(logged, c.event ? std::vector<CoinAnalytics>{*c.event} : std::vector<CoinAnalytics>{});
    using Heard = std::vector<std::pair<int64_t, int64_t>>;
    const Heard expected = c.added ? Heard{{1000, 1000 + c.added}} : Heard{};
    EXPECT_EQ(heard, expected);
  }
}

TEST_F(WalletTest, TheBalanceStopsAtNineDigitsAndPaysExactlyFromThere) {
  GameData& data = Create();
  data.SetPlayerCoin(999'999'990);
  // Earn returns what was really added, not what was asked: from 999,999,990 only 9 of the 500
  // fit.
  EXPECT_EQ(data.GetWallet().Earn(500, CoinReason::Run), 9);
  EXPECT_EQ(data.GetPlayerCoin(), 999'999'999);
  engine::LogCapture log;
  EXPECT_EQ(data.GetWallet().Earn(INT64_MAX, CoinReason::Goal), 0);  // full: no overflow, no wrap
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_EQ(data.GetPlayerCoin(), 999'999'999);
  // The setter limits its value at both ends too, so no caller can store a balance outside the
  // range.
  data.SetPlayerCoin(INT64_MAX);
  EXPECT_EQ(data.GetPlayerCoin(), Wallet::kMaxCoins);
  data.SetPlayerCoin(INT64_MIN);
  EXPECT_EQ(data.GetPlayerCoin(), 0);  // never below nothing
  data.PlayerMoneyLoad();
  EXPECT_EQ(data.GetPlayerCoin(), 999'999'999);
  logged.clear();
  EXPECT_TRUE(data.BuyMap(7, 500));
  // Near a billion, neighbouring floats lie 64 apart, so this exact result needs a whole-number
  // balance.
  EXPECT_EQ(data.GetPlayerCoin(), 999'999'499);
  EXPECT_EQ(logged, (std::vector<CoinAnalytics>{{true, 500, "map_7"}}));
}

TEST_F(WalletTest, APurchaseTakesTheCoinsAndTheUnlockTogetherOrNeither) {
  struct Case {
    int64_t coins;
    int64_t price;
    bool bought;
    const char* coinsAfter;
    const char* tucks;
    size_t events;
  };
  const Case cases[] = {
      {90, 100, false, "90", "0:1", 0},   // too few coins
      {100, 100, true, "0", "0:1:6", 1},  // exactly enough
      {500, 0, true, "500", "0:1:6", 0},  // free: unlocked, nothing spent to report
      {500, -5, false, "500", "0:1", 0},  // a negative price would pay the player
  };
  GameData& data = Create();
  for (const Case& c : cases) {
    // Trick 6 is taken away again for each case; still owned, it would be refused for that reason
    // and not for its price.
    data.SetUnlockedTuckID({0, 1});
    data.SetPlayerCoin(c.coins);
    logged.clear();
    heard.clear();
    EXPECT_EQ(data.BuyTuck(6, c.price), c.bought) << c.coins << " " << c.price;
    EXPECT_EQ(prefs->GetString("Coin"), c.coinsAfter);
    EXPECT_EQ(prefs->GetString("UnlockedTuckID"), c.tucks);
    EXPECT_EQ(logged.size(), c.events);
    // Listeners are told of the free purchase too, although it logs no analytics event.
    EXPECT_EQ(heard.size(), c.bought ? 1u : 0u);
  }
  // The store that says no: neither the coins nor the unlock change, and the counters hear nothing.
  data.SetPlayerCoin(300);
  heard.clear();
  engine::PreferenceStore* saved = engine->GetService<engine::PreferenceStore>();
  // Without a store the purchase cannot be written, so BuyStickman must fail. The store is put
  // back before the checks, so that they see what it really holds.
  engine->SetService<engine::PreferenceStore>(nullptr);
  EXPECT_FALSE(data.BuyStickman(5, 100));
  engine->SetService<engine::PreferenceStore>(saved);
  EXPECT_EQ(data.GetPlayerCoin(), 300);
  EXPECT_FALSE(data.CheckHasStickman(5));
  EXPECT_TRUE(heard.empty());
}

TEST_F(WalletTest, AnOlderBuildsFloatBalanceIsReadAndRewrittenOnceAsAWholeNumber) {
  struct Case {
    float stored;
    int64_t read;
  };
  // Fractions are cut, so 12.9 reads as 12, and negative values read as 0. 16777217 is 2^24 + 1,
  // which a float cannot hold: it is already 16777216 when stored.
  for (const Case c : {Case{100.f, 100}, Case{12.9f, 12}, Case{-0.5f, 0}, Case{-3.7f, 0}, Case{16777217.f, 16777216},
                       Case{1e9f, 999'999'999}, Case{3.4e38f, 999'999'999}}) {
    prefs->SetFloat("Coin", c.stored);
    prefs->SetString("UnlockedMap", "0:1:2");
    engine::LogCapture log;
    GameData& data = Create();  // loads the progress
    EXPECT_EQ(data.GetPlayerCoin(), c.read) << c.stored;
    EXPECT_EQ(prefs->GetString("Coin"), std::to_string(c.read)) << c.stored;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "older build")) << c.stored;
    log.Clear();
    engine->GetScene().Destroy(data.GetGameObject());
    engine->RunFrames(1);
    // The second start finds the text the first one wrote, so it has nothing to convert and logs
    // nothing.
    GameData& again = Create();
    EXPECT_EQ(again.GetPlayerCoin(), c.read);
    EXPECT_FALSE(log.Contains("older build"));  // converted once
    engine->GetScene().Destroy(again.GetGameObject());
    engine->RunFrames(1);
  }
}

TEST_F(WalletTest, AStoredBalanceThatIsNotAWholeNumberReadsAsTheStartAndLosesNothingElse) {
  struct Case {
    const char* stored;
    int64_t read;
  };
  // A whole number is limited to the range even if it has too many digits for int64_t. Text that
  // is only partly a number is not read up to the bad character: "12abc" gives the start's 100,
  // not 12.
  for (const Case c : {Case{"250", 250}, Case{"-20", 0}, Case{"99999999999999999999", 999'999'999}, Case{"12abc", 100},
                       Case{" ", 100}}) {
    prefs->SetString("Coin", c.stored);
    EXPECT_EQ(Wallet::ReadBalance(*prefs), c.read) << c.stored;
  }
}

}  // namespace
