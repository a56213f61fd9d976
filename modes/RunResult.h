#pragma once
// The result of a one-player run, made by the round when the run ends: its jumps and flips against the records
// stored before it, the coins picked up, the coins its flips pay and the trick's bonus on them, the coins a
// video would add, and which records it beat. The rules of the payment live here, so the round and the result
// screen agree on every figure.
#include <cstdint>
#include <string>

class GameData;

struct RunResult {
  std::string mapName;
  int mapID = -1;  // -1: the run had no site
  int numJump = 0;
  int bestJump = 0;     // the record before this run
  float numFlip = 0.f;  // in halves of flips
  float bestFlip = 0.f;
  int coinsCollected = 0;
  int coinsFlip = 0;          // FlipCoins(numFlip): before the trick's bonus
  float coinBonusTuck = 1.f;  // the trick's bonus on the flips' coins
  int videoCoin = 0;

  bool IsNewBestJump() const { return bestJump < numJump; }
  bool IsNewBestFlip() const { return bestFlip < numFlip; }
  // The flips' coins with the trick's bonus: what the result screen shows and the run pays for the flips.
  int BonusFlipCoins() const { return BonusCoins(coinsFlip, coinBonusTuck); }
  int64_t EarnedCoins() const { return static_cast<int64_t>(BonusFlipCoins()) + coinsCollected; }

  // Pays the run into the wallet and stores the records it beat.
  void Settle(GameData& data) const;

  // A coin for every whole flip: the half flips counted, halved and truncated.
  static int FlipCoins(float halfFlips);
  // The flips' coins with the trick's bonus, rounded to the nearest integer, halves to the even neighbour.
  static int BonusCoins(int coinsFlip, float coinBonusTuck);
};
