/*
 * Joins a round and its screens through events, so that neither calls the other directly. Reports
 * run from the round to the panels, and requests run from the panels back to the round. The
 * handlers hold Refs and test them when an event arrives, since either side may be gone by then.
 * Panels that only show something are looked up at each event, but panels that raise requests are
 * looked up once, while connecting.
 */
#include "engine/core/Core.h"
#include "modes/CrateUI.h"
#include "modes/GameplayController.h"
#include "modes/GameplayController2P.h"
#include "modes/GoalUI.h"
#include "modes/IngameUI.h"
#include "modes/MenuSelect2PUI.h"
#include "modes/RoundWiring.h"
#include "modes/SaveMeUI.h"
#include "modes/UIDoneJump.h"
#include "modes/UIDoneJump2P.h"
#include "modes/UIPlaying2P.h"
#include "modes/UIReplay.h"

namespace {

void ShowCrate(IngameUI* screens, int coins) {
  if (screens && screens->CrateUI) screens->CrateUI->Show(coins);
}

// The round's reports, shown by the screens.
void ConnectReports(GameplayController& round, const engine::Ref<IngameUI>& ui) {
  round.onDiverStanding.Add([ui](const RunProgress& progress) {
    if (ui) ui->ShowPrepare(progress);
  });
  round.onDiverCrouched.Add([ui] {
    if (ui) ui->HidePrepare();
  });
  // A player who is not a beginner still needs the hide call, which clears a hint left from an
  // earlier jump.
  round.onDiverTookOff.Add([ui](bool isBeginner) {
    if (!ui) return;
    if (isBeginner) ui->ShowHelpTuck();
    else ui->HideHelpTuck();
  });
  round.onJudged.Add([ui](const JumpVerdict& verdict) {
    if (ui) ui->ShowVerdict(verdict);
  });
  round.onProgressChanged.Add([ui](const RunProgress& progress) {
    if (ui) ui->ShowRunProgress(progress);
  });
  round.onRunEnded.Add([ui](const RunResult& result) {
    if (ui) ui->ShowResult(result);
  });
  round.onRunReady.Add([ui] {
    if (ui && ui->GoalUI) ui->GoalUI->ShowGoal();
  });
  round.onCrateOpened.Add([ui](int coins) { ShowCrate(ui.Get(), coins); });
}

// What the player asks for on the screens, done by the round.
void ConnectRequests(IngameUI& screens, const engine::Ref<GameplayController>& round) {
  screens.onRunEndDue.Add([round] {
    if (round) round->EndRun();
  });
  screens.onTouchHidden.Add([round] {
    if (round) round->HideTouchCanvas();
  });
  screens.onTouchShown.Add([round] {
    if (round) round->ShowTouchCanvas();
  });
  // A panel not yet set when Connect runs gets no handlers, so the screens must have their panels
  // assigned first.
  if (UIReplay* replay = screens.Replay.Get()) {
    // The next jump waits for the replay to close.
    replay->onOpened.Add([round] {
      // Opening and closing form a pair: a hold without its release would keep the next jump
      // waiting.
      if (round) round->HoldNextJump(true);
    });
    replay->onClosed.Add([round] {
      if (round) round->HoldNextJump(false);
    });
  }
  if (SaveMeUI* saveMe = screens.SaveMeUI.Get()) {
    // A second chance places a fresh diver at the stage of the failed jump; the run's counters stay.
    const engine::Ref<IngameUI> ui(&screens);
    saveMe->onSaved.Add([round, ui] {
      // The panel closes before the round is tested, so it does not stay on the screen if the
      // round has gone.
      if (ui) ui->CloseSaveMe();
      if (!round) return;
      round->StartNewGame();
      round->HoldPressesDuringGlide();
    });
    // An offer left to run out goes on to the result panel and does not touch the round.
    saveMe->onExpired.Add([ui] {
      if (ui) ui->ShowDoneJump();
    });
  }
  if (UIDoneJump* result = screens.PanelDoneJump.Get()) {
    // Restarts with the same two calls as a second chance; whatever sets the two apart must be
    // settled before this event is raised.
    result->onReplayChosen.Add([round] {
      if (!round) return;
      round->StartNewGame();
      round->HoldPressesDuringGlide();
    });
    result->onFireworkDue.Add([round](glm::vec3 at) {
      if (round) round->ShowFireworks(at);
    });
    result->onFireworksCleared.Add([round] {
      if (round) round->ClearFireworks();
    });
    const engine::Ref<IngameUI> ui(&screens);
    // The ways out of the result panel go to the screens alone, and the round is not told of them
    // here.
    result->onMapListChosen.Add([ui] {
      if (ui) ui->BackToSelectMap1P();
    });
    result->onTwoPlayerChosen.Add([ui] {
      if (ui) ui->BackToSelectMap2P();
    });
    result->onMenuChosen.Add([ui] {
      if (ui) ui->ShowConfirmExit(0);
    });
  }
}

}  // namespace

// Nothing here removes a handler, so connect a given round and screens once.
void RoundWiring::Connect(GameplayController& round, IngameUI& screens) {
  ConnectReports(round, engine::Ref<IngameUI>(&screens));
  ConnectRequests(screens, engine::Ref<GameplayController>(&round));
}

void RoundWiring::Connect(GameplayController2P& round, IngameUI& screens) {
  const engine::Ref<IngameUI> ui(&screens);
  round.onSeatJudged.Add([ui](const SeatVerdict& verdict) {
    // Gives null both when the screens are gone and when they have no two-player panel, so one
    // test covers the two cases.
    UIPlaying2P* mark = ui ? ui->UI2P.Get() : nullptr;
    if (!mark) return;
    if (verdict.isWin) mark->ShowNotiOK(verdict.flips, verdict.entry);
    else mark->ShowNotiFail();
  });
  round.onCrateOpened.Add([ui](int coins) { ShowCrate(ui.Get(), coins); });
  const engine::Ref<GameplayController2P> target(&round);
  round.onSelectionDue.Add([ui, target] {
    // The setup is read from the round when the event arrives, so the selection opens on the
    // round's current choices rather than those present at connection.
    if (ui && ui->Select2P && target) ui->Select2P->Show(target->CurrentSetup());
  });
  round.onContestStarted.Add([ui, target] {
    if (!ui || !target) return;
    // The last contest's result is hidden before the playing panel appears, so a rematch does not
    // run beneath it.
    if (ui->PanelDoneJump2P) ui->PanelDoneJump2P->Hide();
    const ContestSetup setup = target->CurrentSetup();
    if (ui->UI2P) ui->UI2P->Show(setup.names[0], setup.names[1]);
  });
  round.onTimeLeft.Add([ui](int left) {
    if (ui && ui->UI2P) ui->UI2P->ShowTimeRun(left);
  });
  // A press from either seat hides the back button, and repeated presses simply ask for it again.
  round.onSeatPressed.Add([ui] {
    if (ui && ui->UI2P) ui->UI2P->HideBackButton();
  });
  round.onContestEnded.Add([ui](const ContestResult& result) {
    if (!ui) return;
    // The reverse of the start: the playing panel goes away before the result takes its place.
    if (ui->UI2P) ui->UI2P->Hide();
    if (ui->PanelDoneJump2P) ui->PanelDoneJump2P->Show(result);
  });
  // Closes the loop: onSelectionDue shows this panel with the round's setup, and the panel hands
  // the edited one back here.
  if (MenuSelect2PUI* selection = screens.Select2P.Get())
    selection->onPlayChosen.Add([target](const ContestSetup& setup) {
      if (!target) return;
      // The setup must be taken before the start, or the new contest would begin with the previous
      // names, divers and duration.
      target->TakeSetup(setup);
      target->StartNewGame();
    });
  // The one-player Connect listens to these same two events, so screens connected to both rounds
  // would switch touch for both.
  screens.onTouchHidden.Add([target] {
    if (target) target->HideAllTouch();
  });
  screens.onTouchShown.Add([target] {
    if (target) target->ShowAllTouch();
  });
}
