#pragma once
// The bonus crate that a struck crate opens: its coins, taken with OK or doubled by a rewarded video. Paid
// exactly once per crate: OK pays the coins, the video pays twice the coins only after a finished video, and a
// reward arriving for a crate already paid or closed (a callback firing twice, the panel closed during the
// video) pays nothing. Without a video to watch the double button says so and takes no touch; while offline
// the connectivity check greys it out. A crate struck in flight opens once the diver is down: the panel takes
// the screen's touches, and the player's finger must stay free to open up before the water. It does not hold
// up the run: the screen around it still takes the next jump's press, and a crate left open is taken as it is
// when the diver is in the air again.
#include <cstdint>
#include <functional>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

class CrateUI : public engine::Component {
 public:
  engine::Ref<engine::Label> labelTitle, labelDoubleup, labelNumCoin, labelDescCoin;
  engine::Ref<engine::GameObject> viewVideoButton;
  // What shows and hides; the component itself stays on an object that is always on, so a crate that had to
  // wait still opens. None: its own object.
  engine::Ref<engine::GameObject> panel;
  int currNumCoin = 0;
  int showCount = 0;  // how often a crate opened the panel
  // True while the panel must wait (the diver in the air); given by the scene. None: it opens at once.
  std::function<bool()> isBusy;

  void Show(int numCoin);
  void Update() override;
  int PendingCoins() const { return pending_; }
  // OK: pays the crate's coins and closes the panel.
  void Hide();
  // The double button: a rewarded video, then twice the coins.
  void ViewClipDouble();

  bool IsShown() const { return Panel().IsActiveSelf(); }
  bool IsPaid() const { return paid_; }
  bool IsDoubleOffered() const { return doubleOffered_; }

 private:
  engine::GameObject& Panel() const { return panel ? *panel : GetGameObject(); }
  void Open(int numCoin);
  void OfferDouble(bool available);
  bool Pay(int64_t amount, bool doubled);
  bool paid_ = true;
  bool doubleOffered_ = false;
  int showing_ = 0;
  int pending_ = 0;  // coins of crates struck while the panel had to wait
};
