/*
 * Turns a run's flips into coins and books a finished run into the wallet and the stored records.
 */
#include "modes/RunResult.h"

#include <cmath>

#include "progress/GameData.h"

int RunResult::FlipCoins(float halfFlips) { return static_cast<int>(halfFlips * 0.5f); }

int RunResult::BonusCoins(int coinsFlip, float coinBonusTuck) {
  const float coins = coinBonusTuck * static_cast<float>(coinsFlip);
  if (!std::isfinite(coins) || coins <= 0.f) return 0;  // a damaged bonus pays nothing rather than garbage
  // Five coins at 1.5 make 7.5: 7 is odd, so 8 is paid. Three make 4.5: 4 is even and stays.
  float whole = std::floor(coins);
  const float part = coins - whole;
  if (part > 0.5f || (part == 0.5f && std::fmod(whole, 2.f) != 0.f)) whole += 1.f;  // halves go to the even one
  return static_cast<int>(whole);
}

void RunResult::Settle(GameData& data) const {
  data.GetWallet().Earn(EarnedCoins(), CoinReason::Run);
  if (IsNewBestJump()) data.SetPlayerBestJumps(numJump);
  if (IsNewBestFlip()) data.SetPlayerBestFlips(numFlip);
}
