#include "modes/IngameUI.h"

#include <cmath>

#include "diving/Map.h"
#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "modes/GameplayController.h"
#include "modes/GameplayController2P.h"
#include "modes/GoalUI.h"
#include "modes/UIDoneJump.h"
#include "modes/UIPrepare.h"
#include "progress/GameConfig.h"
#include "progress/GameData.h"

namespace {
void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
template <class T>
engine::GameObject* ObjectOf(const engine::Ref<T>& component) {
  return component ? &component->GetGameObject() : nullptr;
}
engine::GameObject* ChildOf(engine::GameObject* parent, int index) {
  if (!parent || index >= parent->GetTransform().GetChildCount()) return nullptr;
  return &parent->GetTransform().GetChild(index)->GetGameObject();
}
template <class T>
T* ComponentOf(engine::GameObject* object) {
  return object ? object->GetComponent<T>() : nullptr;
}
}  // namespace

void IngameUI::ShowPrepare() {
  // A diver standing again means the run goes on (a second chance, or a jump set up by hand): the hand-over
  // of the jump before is stale, and the result screen must not open over the new jump.
  CancelInvoke("ShowDoneJump");
  CancelInvoke("ShowSaveMe");
  isSaveMeOpen = false;
  SetShown(ObjectOf(PanelPrepare), true);
  if (PanelDoneJump) PanelDoneJump->Hide();
  SetShown(TextDoneJump.Get(), false);
  GameplayController* round = GameplayController::instance;
  if (!PanelPrepare || !round) return;
  const Map* map = round->GetcurrentMap();
  const std::string name = map && GameData::instance ? GameData::instance->GetMapName(map->mapID) : "";
  PanelPrepare->ShowMapInfo(name, round->CurrentLevel + 1);
  const float meters = std::round(round->GetJumpHeight() * 0.1f);
  PanelPrepare->ShowGameProgressInfo(round->JumpCount, meters, round->FlipCount);
}

void IngameUI::HidePrepare() { SetShown(ObjectOf(PanelPrepare), false); }

void IngameUI::ShowHelpTuck() {
  SetShown(HelpTuckFirstTime.Get(), true);
  Invoke("HideHelpTuck", kHelpTuckSeconds, [this] { HideHelpTuck(); });
}

void IngameUI::HideHelpTuck() {
  CancelInvoke("HideHelpTuck");
  SetShown(HelpTuckFirstTime.Get(), false);
}

void IngameUI::FillBanner(const std::string& text, bool isWin, const std::string& text2) {
  engine::GameObject* banner = TextDoneJump.Get();
  engine::GameObject* titleObject = ChildOf(banner, 1);
  if (auto* title = ComponentOf<engine::Label>(titleObject)) {
    title->SetText(text);
    title->SetColor(isWin ? kWinColor : kFailColor);
  }
  engine::GameObject* subtitleObject = ChildOf(titleObject, 0);
  if (auto* subtitle = ComponentOf<engine::Label>(subtitleObject)) subtitle->SetText(text2);
  SetShown(subtitleObject, !text2.empty());
  engine::GameObject* iconObject = ChildOf(banner, 0);
  if (auto* icon = ComponentOf<engine::Sprite>(iconObject)) {
    icon->SetSpriteName(isWin ? "v" : "x");
    icon->SetNativeSize();
    iconObject->GetTransform().SetLocalScale(glm::vec3(isWin ? 1.f : kFailIconScale));
  }
}

// Every time the banner shows it pops in again from the start of its tweens.
void IngameUI::PopBanner() {
  engine::GameObject* banner = TextDoneJump.Get();
  if (!banner) return;
  for (auto* tween : banner->GetComponents<engine::TweenScale>()) {
    tween->ResetToBeginning();
    tween->PlayForward();
  }
  for (auto* tween : banner->GetComponents<engine::TweenAlpha>()) {
    tween->ResetToBeginning();
    tween->PlayForward();
  }
}

void IngameUI::ShowTextDoneJump(const std::string& text, bool isWin, const std::string& text2) {
  lastTitle = text;
  lastSubtitle = text2;
  lastIsWin = isWin;
  // The hint is about the flight, which ended at the entry: it must not linger over the verdict.
  HideHelpTuck();
  FillBanner(text, isWin, text2);
  SetShown(TextDoneJump.Get(), true);
  PopBanner();
  if (isWin) return;  // the round controller goes on by itself
  SetShown(ObjectOf(PanelPrepare), false);
  if (PanelDoneJump) PanelDoneJump->Hide();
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
  SetShown(TextDoneJump.Get(), false);
  // No video can pay for a second chance yet: the offer runs out and the run ends, instead of leaving the
  // player before an empty screen for good.
  Invoke("ShowDoneJump", kSaveMeSeconds, [this] { ShowDoneJump(); });
}

void IngameUI::ShowDoneJump() {
  CancelInvoke("ShowDoneJump");  // the run ends once, whichever way got here first
  isSaveMeOpen = false;
  SetShown(ObjectOf(PanelPrepare), false);
  GameplayController* round = GameplayController::instance;
  GameData* data = GameData::instance;
  if (round) {
    lastRunResult.numJump = round->JumpCount;
    lastRunResult.numFlip = round->FlipCount;
    lastRunResult.coinsCollected = round->CoinsCollected;
    lastRunResult.coinsFlip = static_cast<int>(round->FlipCount * 0.5f);
    lastRunResult.videoCoin = GetEngine().GetRandom().Range(7, 12);
    if (PanelDoneJump) {
      const RunResult& r = lastRunResult;
      PanelDoneJump->Show(r.numJump, data ? data->GetPlayerBestJumps() : 0, r.numFlip,
                          data ? data->GetPlayerBestFlips() : 0.f, r.coinsCollected, r.coinsFlip, r.videoCoin);
    }
  }
  ++doneJumpCount;
  SetShown(TextDoneJump.Get(), false);
  if (round) round->ClearLevelProgress();
  if (GoalUI) GoalUI->ShowGoal();
  if (data) data->CheckDoneGoal();
  onResultShown.Invoke();
}

void IngameUI::HideTouch() {
  if (GameplayController::instance) GameplayController::instance->HideTouchCanvas();
  else if (GameplayController2P::instance) GameplayController2P::instance->HideAllTouch();
}

void IngameUI::ShowTouch() {
  if (GameplayController::instance) GameplayController::instance->ShowTouchCanvas();
  else if (GameplayController2P::instance) GameplayController2P::instance->ShowAllTouch();
}

void IngameUI::ExitOnPrepare() { ShowConfirmExit(0); }

void IngameUI::ShowConfirmExit(int id) {
  confirmExitId = id;
  HideTouch();
  ButtonExit();
}

void IngameUI::AskConfirmExit(int id) {
  confirmExitId = id;
  HideTouch();
  SetShown(PanelConfirmExit.Get(), true);
}

void IngameUI::HideConfirmExit() {
  SetShown(PanelConfirmExit.Get(), false);
  ShowTouch();
}

void IngameUI::ButtonExit() {
  switch (confirmExitId) {
    case 0: BackToMenu(); break;
    case 1: BackToSelectMap1P(); break;
    case 2: BackToSelectMap2P(); break;
    default: {
      GameData* data = GameData::instance;
      if (data && data->LoadType == OnePlayer) {
        confirmExitId = 1;
        BackToSelectMap1P();
      } else {
        confirmExitId = 2;
        BackToSelectMap2P();
      }
    }
  }
}

void IngameUI::BackToMenu() { LeaveTo("Back menu", 0); }
void IngameUI::BackToSelectMap1P() { LeaveTo("Back 1p", 1); }
void IngameUI::BackToSelectMap2P() { LeaveTo("Back 2p", 2); }

void IngameUI::LeaveTo(const char* logLine, int menuStage) {
  if (engine::SceneFader::IsChanging(GetEngine())) return;  // a second exit while the first fades out
  engine::Log::Info(logLine);
  if (GameConfig::instance) GameConfig::instance->MenuLoadStage = menuStage;
  if (GameData* data = GameData::instance) {
    data->PrevLoad = data->LoadType;
    data->LoadType = MenuGame;
  }
  engine::SceneFader::Load(GetEngine(), "MenuGame");
  GetEngine().GetTime().SetTimeScale(1.f);
}

void IngameUI::ShowRunStrip() {
  GameplayController* round = GameplayController::instance;
  if (!round) return;
  if (engine::Label* coins = LabelRunCoins.Get()) coins->SetText(std::to_string(round->CoinsCollected));
  const int stages = round->GetStageCount();
  for (int i = 0; i < static_cast<int>(stagePips.size()); ++i) {
    engine::ColorRect* pip = stagePips[i].Get();
    if (!pip) continue;
    pip->GetGameObject().SetActive(i < stages);
    pip->SetColor(i < round->CurrentStage ? pipPassed : i == round->CurrentStage ? pipCurrent : pipAhead);
  }
}
