#pragma once
// The bonus crate panel that a floating crate opens. Minimal for now: it shows the amount and pays it on OK;
// the daily bonus and rewards issue completes it (labels, double by video, analytics).
#include <cstdint>

#include "engine/core/Core.h"

class CrateUI : public engine::Component {
 public:
  int currNumCoin = 0;
  int showCount = 0;  // how often a crate opened the panel

  void Show(int numCoin);
  // Pays the crate's coins and closes the panel.
  void Hide();
};
