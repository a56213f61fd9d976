#pragma once
// The in-game screens of the gameplay scenes. Minimal for now: the prepare panel and tuck hint switches, the
// verdict banner (its title, second line and icon, popping in) with the hand-over after a failed jump (the
// save-me offer when the verdict brings one, else the end of the run), a light strip of the run's round, stage
// and coins, and the small result screen with a replay. They show what the round reports (JumpVerdict,
// RunProgress, RunResult) and raise what the player asks for; they never reach the round itself.
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "modes/JumpVerdict.h"
#include "modes/RunProgress.h"
#include "modes/RunResult.h"

class UIPlaying2P;
class UIDoneJump2P;
class MenuSelect2PUI;
class CrateUI;
class GoalUI;
class UIPrepare;
class UIDoneJump;
class SaveMeUI;

class UIReplay;

class IngameUI : public engine::Component {
 public:
  static constexpr float kReplayWaitSeconds = 0.25f;
  static constexpr float kSaveMeDelay = 1.f;    // s after the verdict banner; without a video the run ends then
  static constexpr float kDoneJumpDelay = 2.f;  // s after the verdict banner
  static constexpr float kHelpTuckSeconds = 3.f;
  // The save-me offer's countdown (SaveMeUI::savemetime): when it runs out the run ends.
  static constexpr float kSaveMeSeconds = 3.f;
  static constexpr float kFailIconScale = 0.6f;
  static constexpr engine::UiColor kWinColor{22 / 255.f, 167 / 255.f, 14 / 255.f, 1.f};
  static constexpr engine::UiColor kFailColor{229 / 255.f, 3 / 255.f, 3 / 255.f, 1.f};

  engine::Ref<UIPlaying2P> UI2P;
  engine::Ref<MenuSelect2PUI> Select2P;        // the two-player selection screen
  engine::Ref<UIDoneJump2P> PanelDoneJump2P;   // the two-player result screen
  engine::Ref<::CrateUI> CrateUI;
  engine::Ref<::GoalUI> GoalUI;
  engine::Ref<UIPrepare> PanelPrepare;
  engine::Ref<UIDoneJump> PanelDoneJump;
  engine::Ref<UIReplay> Replay;  // the instant replay, offered on the banner
  engine::Ref<::SaveMeUI> SaveMeUI;  // none: a failure ends the run without the offer
  // The verdict banner: child 0 the icon sprite, child 1 the title label, child 0 of child 1 the second line.
  // Scale and alpha tweens on it play forward each time it shows.
  engine::Ref<engine::GameObject> TextDoneJump;
  engine::Ref<engine::GameObject> HelpTuckFirstTime;
  // The run strip: coins picked up in this run, and one pip per stage of the site (the passed ones filled).
  engine::Ref<engine::Label> LabelRunCoins;
  std::vector<engine::Ref<engine::ColorRect>> stagePips;
  engine::UiColor pipPassed{1.f, 0.82f, 0.2f, 1.f}, pipCurrent{1.f, 1.f, 1.f, 1.f}, pipAhead{1.f, 1.f, 1.f, 0.35f};

  // What the last verdict banner said.
  std::string lastTitle, lastSubtitle;
  bool lastIsWin = false;
  bool isSaveMeOpen = false;
  // The result of the last run, as the result screen shows it.
  RunResult lastRunResult;
  int doneJumpCount = 0;  // runs ended in this scene
  // Raised each time the result screen of a run opens (the rate-us panel counts them).
  engine::Event<> onResultShown;
  // Raised when the banner and the save-me offer are done with a failed jump: the run is to end now (the round
  // answers with its result, ShowResult).
  engine::Event<> onRunEndDue;
  // Raised when a panel over the play wants the players' touch input away, and back.
  engine::Event<> onTouchHidden, onTouchShown;

  // Leaving the scene: the exit confirmation panel and which exit was asked for (0 the menu, 1 the one-player
  // map list, 2 the two-player map list, -1 the map list of the mode being played).
  engine::Ref<engine::GameObject> PanelConfirmExit;
  int confirmExitId = 0;

  void LateUpdate() override { ShowRunStrip(); }

  // The prepare panel for a jump to come; without the run's figures the panel only opens.
  void ShowPrepare();
  void ShowPrepare(const RunProgress& progress);
  void HidePrepare();
  void ShowHelpTuck();
  void HideHelpTuck();
  // The run strip shows the last progress it was given (none: the strip is left as it is).
  void ShowRunProgress(const RunProgress& progress);
  // The banner of a judged jump; a failure then leads to the save-me offer or to the end of the run.
  void ShowVerdict(const JumpVerdict& verdict);
  // Opens the save-me offer when a video can pay for it; without one the run ends at once.
  void ShowSaveMe();
  // The offer is done with, without ending the run (a second chance was taken, or the run ended).
  void CloseSaveMe();
  // The banner and the offer are done: asks for the end of the run (onRunEndDue).
  void ShowDoneJump();
  // The run's result on the result screen, with the run's goal.
  void ShowResult(const RunResult& result);

  // An interstitial, then back to the menu (its close leaves once, however often it runs).
  void ExitOnPrepare();
  // The achieved-level report's level: "1_" and the site's number when the menu opened the one-player list.
  static std::string LevelText(int mapID, int menuLoadStage);
  // Leaves at once (the touch input hidden until the scene goes).
  void ShowConfirmExit(int id);
  // Opens the confirmation panel first; its buttons run ButtonExit or HideConfirmExit.
  void AskConfirmExit(int id);
  void ButtonExit();
  void HideConfirmExit();
  bool IsConfirmExitShown() const { return PanelConfirmExit && PanelConfirmExit->IsActiveInHierarchy(); }
  void BackToMenu();
  void BackToSelectMap1P();
  void BackToSelectMap2P();

 private:
  void FillBanner(const std::string& text, bool isWin, const std::string& text2);
  void PopBanner();
  void ShowRunStrip();
  RunProgress runStrip;
  bool hasRunStrip = false;
  void HideTouch();
  void ShowTouch();
  void LeaveTo(const char* logLine, int menuStage);
  void ReportRunEnd(const RunResult& result);
  bool exitAsked_ = false;
};
