#pragma once
// The player's coins: the one place that changes the balance. Every coin that comes in or goes out names its
// reason (a run, a goal, a crate, the daily bonus, a video, a purchase); the wallet keeps the balance a whole
// number between 0 and kMaxCoins, stores it (with an unlock, for a purchase, in the same durable step), raises
// one change event that the coin counters listen to, and logs the analytics earn or spend event of the reason.
//
// In the store "Coin" holds the balance as the decimal text of a 64-bit integer, so no balance is ever rounded.
// Older builds kept it as a 32-bit float (999,999,999 came back as 1,000,000,000); such a value still reads
// (truncated toward zero) and is rewritten as an integer once, when the progress loads.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Core.h"
#include "engine/prefs/Prefs.h"

enum class CoinReason {
  Run,                // a one-player run's flip and picked-up coins
  RunVideo,           // the result screen's video reward
  TwoPlayerRun,       // a two-player result
  Goal,               // a goal reached
  Crate,              // the bonus crate, taken as it is
  CrateDoubled,       // the bonus crate, doubled by a video
  DailyBonus,         // the day's bonus, taken as it is
  DailyBonusDoubled,  // the day's bonus, doubled by a video
  Video,              // the menu's video button
  RollingReward,      // the rolling reward's prize
  Purchase,           // a map, stickman or trick bought
};

// An analytics currency event: earn ("earn_virtual_currency" with a source) or spend ("spend_virtual_currency"
// with an item name).
struct CoinAnalytics {
  bool spend = false;
  int amount = 0;
  std::string name;  // the source of an earn, the item of a spend
  bool operator==(const CoinAnalytics&) const = default;
};

class Wallet {
 public:
  // A balance never passes nine digits: it fits the counters and is exact in every form it is kept.
  static constexpr int64_t kMaxCoins = 999'999'999;
  static constexpr int64_t kStartCoins = 100;
  static constexpr const char* kKey = "Coin";

  using StoreSource = std::function<engine::PreferenceStore*()>;
  using AnalyticsSink = std::function<void(const CoinAnalytics&)>;

  // `changed` is raised with the old and the new balance after every change that reached the store.
  Wallet(StoreSource store, engine::Event<int64_t, int64_t>& changed);

  int64_t Balance() const;
  // Adds `amount` (saturating at kMaxCoins); a negative or zero amount changes nothing. Returns what was added.
  int64_t Earn(int64_t amount, CoinReason reason);
  // Takes `price` with the `unlock` writes in one durable step when the balance covers it; with too few coins,
  // a negative price or a failed write nothing changes and it says false. `item` names it for analytics.
  bool Buy(int64_t price, const engine::PreferenceBatch& unlock, const std::string& item);
  // Sets the balance outright (the first start, the developer resets), together with `others` in one step.
  bool Reset(int64_t coins, const engine::PreferenceBatch& others = {});
  // Rewrites a balance stored by an older build as a float into the integer form (one log line). Run once
  // when the progress loads; a store that cannot be written keeps the float, which still reads.
  void ConvertOldBalance();

  // The balance as `store` holds it: integer text, or an older build's float; clamped to 0..kMaxCoins, and
  // kStartCoins when absent or unreadable.
  static int64_t ReadBalance(const engine::PreferenceStore& store);
  static int64_t Clamp(int64_t coins);
  static int64_t Add(int64_t balance, int64_t amount);  // saturating, both clamped
  // The analytics event of an earn for `reason`, if the game reports that reason at all.
  static std::optional<CoinAnalytics> EarnEvent(CoinReason reason, int64_t amount);

  // Where the currency events go; by default the ads and analytics bridge when it exists.
  AnalyticsSink analytics;

 private:
  static void Stage(engine::PreferenceBatch& batch, int64_t coins);
  bool Commit(int64_t oldCoins, int64_t newCoins, const engine::PreferenceBatch& others);

  StoreSource store_;
  engine::Event<int64_t, int64_t>& changed_;
};
