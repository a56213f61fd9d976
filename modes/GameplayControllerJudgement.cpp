// GameplayController, what a judged jump does to the run. The diver raises its judgement once; the order of what
// follows is the game's: beginner counter, splash, voice cue, banner; then, for a success only, goal progress,
// the run's flips, the next stage or level, and the next jump 3 s later. A failure hands over to the banner's
// save-me offer or the end of the run (IngameUI).
#include "common/ResultCode.h"
#include "diving/Stickman.h"
#include "lang/MultiLanguage.h"
#include "modes/GameplayController.h"
#include "modes/IngameUI.h"
#include "progress/GameConfig.h"
#include "progress/GameData.h"
#include "progress/Goal.h"
#include "sound/SoundManager.h"

namespace {
constexpr int kBeginnerDone = 10;  // FirstTime from here on: no more beginner hints
}  // namespace

void GameplayController::OnDiverJudged(Stickman& diver, int code, glm::vec3 torso) {
  const int language = gConfig ? gConfig->GetLanguage() : 0;
  GameData* data = gData.Get();
  if (data && data->GetFirstTime() <= kBeginnerDone - 1) data->SetFirstTime(data->GetFirstTime() + 1);
  const bool isWin = ResultCode::IsSuccess(code);
  if (!isWin) {
    if (code != ResultCode::GOT_HIT) ShowSplashFail(torso);
  } else {
    ShowSplashSuccess(torso);
    if (data) data->SetFirstTime(kBeginnerDone);
  }
  if (SoundManager* sound = SoundManager::instance) sound->PlayResultCue(code, diver.pitch);
  const std::string& title = MultiLanguage::ResultTitle(code, language);
  if (!isWin) {
    if (IngameUI) IngameUI->ShowTextDoneJump(title, false, MultiLanguage::ResultSecondLine(code, language));
    return;
  }
  if (data && data->CurrentPlayerGoal) {
    const int trickId = diver.currentTuck ? diver.currentTuck->id : 0;
    if (data->CurrentPlayerGoal->Type == GoalType::FlipCount)
      data->AddGoalProgress(static_cast<int>(diver.tempFlip), diver.stickid, trickId);
    else if (data->CurrentPlayerGoal->Type == GoalType::JumpCount)
      data->AddGoalProgress(1, diver.stickid, trickId);
  }
  FlipCount += diver.tempFlip;
  IncreaseLevelProgress();
  StartNewGameDelay(kNextJumpDelay);
  if (IngameUI) IngameUI->ShowTextDoneJump(title, true, "");
}
