// GameplayController, what a judged jump does to the run. The diver raises its judgement once; the order of what
// follows is the game's: beginner counter, splash, voice cue, banner; then, for a success only, goal progress,
// the run's flips, the next stage or level, and the next jump 3 s later. A failure's verdict says whether the
// save-me offer comes; the screens end the run through EndRun when they are done with it.
#include "common/ResultCode.h"
#include "diving/Map.h"
#include "diving/Stickman.h"
#include "lang/MultiLanguage.h"
#include "modes/GameplayController.h"
#include "modes/RoundRecorder.h"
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
  JumpVerdict verdict;
  verdict.code = code;
  verdict.isWin = isWin;
  verdict.title = MultiLanguage::ResultTitle(code, language);
  if (!isWin) {
    verdict.subtitle = MultiLanguage::ResultSecondLine(code, language);
    AnnounceVerdict(std::move(verdict));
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
  onRoundPassed.Invoke(GetProgress());
  AnnounceVerdict(std::move(verdict));
}

void GameplayController::AnnounceVerdict(JumpVerdict verdict) {
  verdict.isSaveMeOffered = !verdict.isWin && CurrentLevel > 0 && isSaveMeShow;
  if (verdict.isSaveMeOffered) isSaveMeShow = false;
  if (const RoundRecorder* record = recording.Get()) {
    verdict.record = record->GetRecord();
    verdict.diver = ControlStickman;
    verdict.isReplayOffered = gConfig && gConfig->GetisReplay();
  }
  onJudged.Invoke(verdict);
}

RunResult GameplayController::MakeRunResult() {
  RunResult result;
  result.mapName = MapName();
  result.mapID = currentMap ? currentMap->mapID : -1;
  result.numJump = JumpCount;
  result.bestJump = gData ? gData->GetPlayerBestJumps() : 0;
  result.numFlip = FlipCount;
  result.bestFlip = gData ? gData->GetPlayerBestFlips() : 0.f;
  result.coinsCollected = CoinsCollected;
  result.coinsFlip = RunResult::FlipCoins(FlipCount);
  const Stickman* diver = ControlStickman.Get();
  result.coinBonusTuck = diver && diver->currentTuck ? diver->currentTuck->coinBonusTuck : 1.f;
  result.videoCoin = GetEngine().GetRandom().Range(7, 12);
  return result;
}

void GameplayController::EndRun() {
  const RunResult result = MakeRunResult();
  if (GameData* data = gData.Get()) result.Settle(*data);
  ClearLevelProgress();
  if (GameData* data = gData.Get()) data->CheckDoneGoal();
  onRunEnded.Invoke(result);
}
