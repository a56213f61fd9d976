#pragma once
// The result screen at the end of a one-player run: the run's jumps and flips against the stored records, the
// coins picked up and the coins the flips pay (with the trick's bonus), the new-record marks with fireworks and
// the "Best" cue, and the video reward: a sliding multiplier over the video's base, paid once through the wallet
// after a finished video. Its buttons lead to a replay (after an interstitial), another stickman, the map list,
// the two-player mode and the menu. It shows the result the round made and paid; what the player asks for is
// raised, or handed to the in-game screens.
#include <glm/glm.hpp>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "modes/RunResult.h"

class IngameUI;
class RunBonus;

class UIDoneJump : public engine::Component {
 public:
  using LabelRef = engine::Ref<engine::Label>;
  static constexpr float kVideoUsedAlpha = 0.1f;
  static constexpr float kFireworkSeconds = 0.5f;  // between two fireworks of a record

  engine::Ref<::IngameUI> ingameUI;
  LabelRef LabelMapName;  // the site of the run, as the screen's title
  LabelRef LabelNumJump, LabelBestJump, LabelNumFlip, LabelBestFlip, LabelCoinsCollected, LabelCoinsFlip;
  LabelRef LabelCoinsForVideo;  // the video reward's base
  LabelRef LabelOtherMode;      // the two-player button's caption
  engine::Ref<engine::GameObject> RJump, RFlips;
  // The video reward's button: its touch area, its alpha and its pulse say whether it can still pay.
  engine::Ref<engine::GameObject> ViewVideoButton;
  engine::Ref<::RunBonus> runBonus;  // the sliding multiplier; none: the video pays its base

  // Raised when the player asks for a new run from the open screen (the round starts it at round 1), after
  // the interstitial closed.
  engine::Event<> onReplayChosen;
  // Raised with the place of each firework of a record, and when the screen hides (the round clears them).
  engine::Event<glm::vec3> onFireworkDue;
  engine::Event<> onFireworksCleared;
  // Raised when the player asks for another stickman: the list opens while the new run starts.
  engine::Event<> onNewStickmanChosen;
  // Raised for the exits: the one-player map list, the two-player map list, the menu (the in-game screens
  // leave the scene).
  engine::Event<> onMapListChosen, onTwoPlayerChosen, onMenuChosen;

  // Once a run, from IngameUI::ShowResult with the run's result.
  void Show(const RunResult& result);
  void Update() override;
  void Hide();
  bool IsShown() const;
  // A new run at round 1 (the counters were reset when the run ended), through an interstitial.
  void Replay();
  // The video reward: a rewarded video, then the multiplied base, once per result.
  void ViewVideo();
  void SelectNewStickman();
  void ShowListMap();
  void Play2PMode();
  void BackToMenu();

  bool IsVideoRewardOpen() const { return !videoPaid_ && videoOffered_; }
  int64_t videoPaidCoins = 0;  // what the last result's video paid
  int fireworksShown = 0;      // fireworks asked for in this scene

 private:
  engine::Routine FireworksSequence();
  void SetVideoButton(bool usable);
  void PayVideo();
  RunResult result_;
  int showing_ = 0;  // which result a callback belongs to
  bool videoPaid_ = true;
  bool videoOffered_ = false;
  bool replaying_ = false;
};
