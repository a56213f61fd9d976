/*
 * Keeps the coin balance as text in the preference store and turns each change into one batch
 * written there. Earn, Buy and Reset read the balance, work out the new one and hand both to
 * Commit, which stages the coins with the caller's other writes and raises the change event only
 * once the store has accepted them. No balance is cached: each call reads the store again. Reading
 * also understands numeric values under the same key, which ConvertOldBalance rewrites as text.
 */
#include "progress/Wallet.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>

#include "engine/core/Core.h"
#include "engine/prefs/Prefs.h"
#include "monetization/BridgeController.h"

namespace {
constexpr const char* kCurrency = "coin";

// Events carry an int while the wallet counts in 64 bits; a larger amount is reported as INT_MAX
// instead of wrapping.
int ToEventAmount(int64_t amount) { return static_cast<int>(std::clamp<int64_t>(amount, 0, INT_MAX)); }

void LogToBridge(const CoinAnalytics& event) {
  // Looked up at each event, so a wallet built before the bridge still reports once the bridge
  // exists.
  BridgeController* bridge = BridgeController::instance;
  if (!bridge) return;
  if (event.spend) bridge->LogSpendCurrency(kCurrency, event.amount, event.name);
  else bridge->LogEarnCurrency(kCurrency, event.amount, event.name);
}

// The float an older build stored, truncated toward zero and clamped; nullopt when it is not a number.
std::optional<int64_t> FromOldFloat(float stored) {
  // Must come before the clamp: NaN would pass through it, and converting NaN to an integer is
  // undefined. ReadBalance also passes NaN to mean that no float is stored.
  if (!std::isfinite(stored)) return std::nullopt;
  // Done in double because a float cannot hold 999,999,999. A stored 1,000,000,000 gives
  // 999,999,999, 12.9 gives 12 and -3.5 gives 0.
  const double t = std::clamp(std::trunc(static_cast<double>(stored)), 0.0, static_cast<double>(Wallet::kMaxCoins));
  return static_cast<int64_t>(t);
}
}  // namespace

Wallet::Wallet(StoreSource store, engine::Event<int64_t, int64_t>& changed)
    : analytics(LogToBridge), store_(std::move(store)), changed_(changed) {}

int64_t Wallet::Clamp(int64_t coins) { return std::clamp<int64_t>(coins, 0, kMaxCoins); }

int64_t Wallet::Add(int64_t balance, int64_t amount) {
  // Both sides are clamped far inside the 64-bit range first, so the sum itself cannot overflow.
  const int64_t step = std::clamp<int64_t>(amount, -kMaxCoins, kMaxCoins);
  // 999,999,990 plus 20 gives 999,999,999; 5 plus -20 gives 0.
  return Clamp(Clamp(balance) + step);
}

void Wallet::Stage(engine::PreferenceBatch& batch, int64_t coins) {
  batch.SetString(kKey, std::to_string(Clamp(coins)));
}

int64_t Wallet::ReadBalance(const engine::PreferenceStore& store) {
  if (!store.HasKey(kKey)) return kStartCoins;
  const std::string text = store.GetString(kKey);
  // Empty text under a present key means the value may be held as a number, so the float and then
  // the integer are tried below.
  if (!text.empty()) {
    int64_t coins = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), coins);
    // The whole text has to be digits: "250" reads as 250, while "250x" or "12.5" falls through to
    // the default.
    if (error == std::errc() && end == text.data() + text.size()) return Clamp(coins);
    // Too many digits for 64 bits still tells the direction, so the sign picks the nearer end of
    // the range.
    if (error == std::errc::result_out_of_range) return text[0] == '-' ? 0 : kMaxCoins;
    engine::Log::Warning("Wallet: stored Coin \"" + text + "\" is not a whole number; reading the default 100");
    return kStartCoins;
  }
  const float old = store.GetFloat(kKey, std::numeric_limits<float>::quiet_NaN());
  if (const auto coins = FromOldFloat(old)) return *coins;
  constexpr int32_t kNoInt = std::numeric_limits<int32_t>::min();
  if (const int32_t whole = store.GetInt(kKey, kNoInt); whole != kNoInt) return Clamp(whole);
  engine::Log::Warning("Wallet: stored Coin is not a number; reading the default 100");
  return kStartCoins;
}

int64_t Wallet::Balance() const {
  const engine::PreferenceStore* store = store_ ? store_() : nullptr;
  // Without a store the start balance is only shown; Commit refuses to write in that state.
  return store ? ReadBalance(*store) : kStartCoins;
}

std::optional<CoinAnalytics> Wallet::EarnEvent(CoinReason reason, int64_t amount) {
  if (amount <= 0) return std::nullopt;
  const char* source = nullptr;
  switch (reason) {
    case CoinReason::Crate: source = "boxbonus"; break;
    case CoinReason::CrateDoubled: source = "watchvideoboxbonus"; break;
    case CoinReason::DailyBonus: source = "dailybonus"; break;
    case CoinReason::DailyBonusDoubled: source = "watchvideox2dailybonus"; break;
    // Runs, goals and the videos of the menu and the result screens are not reported as earnings.
    default: break;
  }
  if (!source) return std::nullopt;
  return CoinAnalytics{false, ToEventAmount(amount), source};
}

bool Wallet::Commit(int64_t oldCoins, int64_t newCoins, const engine::PreferenceBatch& others) {
  engine::PreferenceStore* store = store_ ? store_() : nullptr;
  if (!store) return false;
  engine::PreferenceBatch batch;
  Stage(batch, newCoins);
  for (const auto& [key, value] : others.GetWrites()) batch.Set(key, value);
  if (!store->Commit(batch)) return false;
  // The new balance is read back because Stage may have clamped it: a Reset to -5 reports 0 to the
  // listeners.
  changed_.Invoke(oldCoins, Balance());
  return true;
}

int64_t Wallet::Earn(int64_t amount, CoinReason reason) {
  if (amount <= 0) return 0;
  const int64_t oldCoins = Balance();
  const int64_t newCoins = Add(oldCoins, amount);
  // The event reports what was granted, as it did before the balance had a ceiling.
  if (const auto event = EarnEvent(reason, amount); event && analytics) analytics(*event);
  if (newCoins == oldCoins) {
    engine::Log::Warning("Wallet: the balance is full at " + std::to_string(kMaxCoins) + "; " + std::to_string(amount) +
                         " coins not added");
    return 0;
  }
  if (!Commit(oldCoins, newCoins, {})) return 0;
  // Near the ceiling this is less than the amount: 20 coins on 999,999,990 return 9.
  return newCoins - oldCoins;
}

bool Wallet::Buy(int64_t price, const engine::PreferenceBatch& unlock, const std::string& item) {
  if (price < 0) {
    engine::Log::Warning("Wallet: refused a purchase at the negative price " + std::to_string(price));
    return false;
  }
  const int64_t oldCoins = Balance();
  if (oldCoins < price) return false;
  if (!Commit(oldCoins, oldCoins - price, unlock)) return false;
  // Reported only after the write succeeded. A free item still commits its unlock but sends no
  // spend event.
  if (price > 0 && analytics) analytics(CoinAnalytics{true, ToEventAmount(price), item});
  return true;
}

bool Wallet::Reset(int64_t coins, const engine::PreferenceBatch& others) { return Commit(Balance(), coins, others); }

void Wallet::ConvertOldBalance() {
  engine::PreferenceStore* store = store_ ? store_() : nullptr;
  // Text that is already there ends the call, so running this again after a successful rewrite
  // does nothing.
  if (!store || !store->HasKey(kKey) || !store->GetString(kKey).empty()) return;
  const int64_t coins = ReadBalance(*store);
  engine::Log::Info("Wallet: the stored balance was a number of an older build; kept as the whole number " +
                    std::to_string(coins));
  engine::PreferenceBatch batch;
  Stage(batch, coins);
  // Bypasses the wallet's own Commit, so no change event is raised: the balance reads the same
  // before and after.
  store->Commit(batch);
}
