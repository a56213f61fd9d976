#pragma once
// The result screen at the end of a one-player run, minimal for now: the run's jumps and flips against the
// stored records, the coins picked up and the coins the flips pay (with the trick's bonus), which it pays into
// the balance, the new-record marks, and a replay button that starts a new run. The in-game screens issue
// completes it (video reward, fireworks, the other exits).
#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

class IngameUI;

class UIDoneJump : public engine::Component {
 public:
  using LabelRef = engine::Ref<engine::Label>;
  engine::Ref<::IngameUI> ingameUI;
  LabelRef LabelMapName;  // the site of the run, as the screen's title
  LabelRef LabelNumJump, LabelBestJump, LabelNumFlip, LabelBestFlip, LabelCoinsCollected, LabelCoinsFlip;
  engine::Ref<engine::GameObject> RJump, RFlips;

  // Once a run, from IngameUI::ShowDoneJump with the run's counters and the stored records.
  void Show(int numJump, int bestJump, float numFlip, float bestFlip, int coinsCollected, int coinsFlip,
            int videoCoin);
  void Hide();
  bool IsShown() const;
  // A new run at round 1 (the counters were reset when the screen opened).
  void Replay();

  // The flips' coins with the trick's bonus, rounded to the nearest integer, halves to the even neighbour.
  static int BonusCoins(int coinsFlip, float coinBonusTuck);
};
