#pragma once
// Where a one-player run stands, as the round reports it to the prepare panel and the run strip: the site, the
// level and stage, the jumps and flips so far and the coins they will pay, the coins picked up, and the height
// of the platform the diver stands on.
#include <string>

struct RunProgress {
  std::string mapName;
  int level = 0;  // the round shown is level + 1
  int stage = 0;
  int stageCount = 0;
  int jumpCount = 0;
  float flipCount = 0.f;  // in halves of flips
  int flipCoins = 0;      // what the flips pay at the end of the run, before the trick's bonus
  int coinsCollected = 0;
  float meters = 0.f;  // the diver's height over the water, in the tenths the game shows as metres
};
