#include "modes/IngameUI.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "modes/GameplayController.h"
#include "progress/GameData.h"
#include "progress/GoalUI.h"

namespace {
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

void IngameUI::ShowPrepare() {
  SetShown(PanelPrepare, true);
  SetShown(TextDoneJump, false);
}

void IngameUI::HidePrepare() { SetShown(PanelPrepare, false); }

void IngameUI::ShowHelpTuck() {
  SetShown(HelpTuckFirstTime, true);
  Invoke("HideHelpTuck", kHelpTuckSeconds, [this] { HideHelpTuck(); });
}

void IngameUI::HideHelpTuck() { SetShown(HelpTuckFirstTime, false); }

void IngameUI::ShowTextDoneJump(const std::string& text, bool isWin, const std::string& text2) {
  lastTitle = text;
  lastSubtitle = text2;
  lastIsWin = isWin;
  SetShown(TextDoneJump, true);
  if (isWin) return;  // the round controller goes on by itself
  SetShown(PanelPrepare, false);
  GameplayController* round = GameplayController::instance;
  if (round && round->CurrentLevel > 0 && round->isSaveMeShow) {
    Invoke("ShowSaveMe", kSaveMeDelay, [this] { ShowSaveMe(); });
    round->isSaveMeShow = false;
  } else {
    Invoke("ShowDoneJump", kDoneJumpDelay, [this] { ShowDoneJump(); });
  }
}

void IngameUI::ShowSaveMe() {
  isSaveMeOpen = true;
  SetShown(TextDoneJump, false);
}

void IngameUI::ShowDoneJump() {
  SetShown(PanelPrepare, false);
  GameplayController* round = GameplayController::instance;
  if (round) {
    lastRunResult.numJump = round->JumpCount;
    lastRunResult.numFlip = round->FlipCount;
    lastRunResult.coinsCollected = round->CoinsCollected;
    lastRunResult.coinsFlip = static_cast<int>(round->FlipCount * 0.5f);
    lastRunResult.videoCoin = GetEngine().GetRandom().Range(7, 12);
  }
  ++doneJumpCount;
  SetShown(TextDoneJump, false);
  if (round) {
    round->CurrentLevel = 0;
    round->CurrentStage = 0;
    round->JumpCount = 0;
    round->FlipCount = 0.f;
    round->CoinsCollected = 0;
    round->isSaveMeShow = true;
  }
  if (GoalUI) GoalUI->ShowGoal();
  if (GameData::instance) GameData::instance->CheckDoneGoal();
}
