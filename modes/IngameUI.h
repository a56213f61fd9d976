#pragma once
// The in-game screens of the gameplay scenes. Minimal for now: the prepare panel and tuck hint switches, the
// verdict banner with the hand-over after a failed jump (the save-me offer once a run after a passed round,
// else the end of the run), and the end of a run that resets the round's counters. The in-game screens issue
// completes it (panels, lists, exits, the result screen).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class UIPlaying2P;
class CrateUI;
class GoalUI;

class IngameUI : public engine::Component {
 public:
  static constexpr float kSaveMeDelay = 1.f;    // s after the verdict banner
  static constexpr float kDoneJumpDelay = 2.f;  // s after the verdict banner
  static constexpr float kHelpTuckSeconds = 3.f;

  engine::Ref<UIPlaying2P> UI2P;
  engine::Ref<::CrateUI> CrateUI;
  engine::Ref<::GoalUI> GoalUI;
  engine::Ref<engine::GameObject> PanelPrepare;
  engine::Ref<engine::GameObject> TextDoneJump;
  engine::Ref<engine::GameObject> HelpTuckFirstTime;

  // What the last verdict banner said (the drawing of the banner is the screens' business).
  std::string lastTitle, lastSubtitle;
  bool lastIsWin = false;
  bool isSaveMeOpen = false;
  // The values the end of the last run handed to the result screen.
  struct RunResult {
    int numJump = 0;
    float numFlip = 0.f;
    int coinsCollected = 0;
    int coinsFlip = 0;
    int videoCoin = 0;
  };
  RunResult lastRunResult;
  int doneJumpCount = 0;  // runs ended in this scene

  void ShowPrepare();
  void HidePrepare();
  void ShowHelpTuck();
  void HideHelpTuck();
  void ShowTextDoneJump(const std::string& text, bool isWin, const std::string& text2);
  void ShowSaveMe();
  // Ends the one-player run: hands the run's values to the result screen and resets the round's counters.
  void ShowDoneJump();
};
