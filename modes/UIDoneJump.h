#pragma once
// The result screen at the end of a one-player run, minimal for now: the run's jumps and flips against the
// stored records, the coins picked up and the coins the flips pay (with the trick's bonus), the new-record
// marks, and a replay button that asks for a new run. It shows the result the round made and paid; the in-game
// screens issue completes it (video reward, fireworks, the other exits).
#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "modes/RunResult.h"

class IngameUI;

class UIDoneJump : public engine::Component {
 public:
  using LabelRef = engine::Ref<engine::Label>;
  engine::Ref<::IngameUI> ingameUI;
  LabelRef LabelMapName;  // the site of the run, as the screen's title
  LabelRef LabelNumJump, LabelBestJump, LabelNumFlip, LabelBestFlip, LabelCoinsCollected, LabelCoinsFlip;
  engine::Ref<engine::GameObject> RJump, RFlips;

  // Raised when the player asks for a new run from the open screen (the round starts it at round 1).
  engine::Event<> onReplayChosen;

  // Once a run, from IngameUI::ShowResult with the run's result.
  void Show(const RunResult& result);
  void Hide();
  bool IsShown() const;
  // A new run at round 1 (the counters were reset when the run ended).
  void Replay();
};
