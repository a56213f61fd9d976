// The stored balance as a player or a damaged file may leave it (any text, or an older build's float): it reads
// as a whole number in 0..kMaxCoins, and earning and buying from it keep it there.
#include <cstring>
#include <string>

#include "engine/core/Core.h"
#include "engine/prefs/Prefs.h"
#include "fuzz/FuzzSupport.h"
#include "progress/Wallet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog quiet;
  static engine::PreferenceStore store(":memory:");
  if (size >= 1 && data[0] == 'F' && size >= 5) {
    float old = 0.f;
    std::memcpy(&old, data + 1, sizeof old);
    store.SetFloat(Wallet::kKey, old);
  } else {
    store.SetString(Wallet::kKey, std::string(fuzz::Text(data, size)));
  }
  const auto inRange = [](int64_t coins) { return coins >= 0 && coins <= Wallet::kMaxCoins; };
  if (!inRange(Wallet::ReadBalance(store))) __builtin_trap();
  engine::Event<int64_t, int64_t> changed;
  Wallet wallet([] { return &store; }, changed);
  wallet.analytics = nullptr;
  wallet.ConvertOldBalance();
  wallet.Earn(static_cast<int64_t>(size) * 100'000'000, CoinReason::Run);
  if (!inRange(wallet.Balance())) __builtin_trap();
  wallet.Buy(static_cast<int64_t>(size) * 7, {}, "map_0");
  if (!inRange(wallet.Balance())) __builtin_trap();
  return 0;
}
