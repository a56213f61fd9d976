#include "modes/IngameUI.h"

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "modes/GoalUI.h"
#include "modes/SaveMeUI.h"
#include "modes/UIDoneJump.h"
#include "modes/UIPrepare.h"
#include "modes/UIReplay.h"
#include "monetization/BridgeController.h"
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
// Null for a null parent or an index past the last child, so lookups can be chained without a test
// between them. The index must not be negative.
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
  if (Replay) Replay->Withdraw();  // the offer was of the jump before
  CancelInvoke("ShowSaveMe");
  CloseSaveMe();
  SetShown(ObjectOf(PanelPrepare), true);
  if (PanelDoneJump) PanelDoneJump->Hide();
  SetShown(TextDoneJump.Get(), false);
}

void IngameUI::ShowPrepare(const RunProgress& progress) {
  ShowPrepare();
  if (!PanelPrepare) return;
  PanelPrepare->ShowMapInfo(progress.mapName, progress.level + 1);
  PanelPrepare->ShowGameProgressInfo(progress);
}

void IngameUI::HidePrepare() { SetShown(ObjectOf(PanelPrepare), false); }

void IngameUI::ShowHelpTuck() {
  SetShown(HelpTuckFirstTime.Get(), true);
  Invoke("HideHelpTuck", kHelpTuckSeconds, [this] { HideHelpTuck(); });
}

void IngameUI::HideHelpTuck() {
  // When the hint is hidden early its timer must go too. Hidden at 1 s and shown again at 2 s, it
  // would otherwise vanish at 3 s, after one second instead of three.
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
  // An empty second line hides its object; a successful jump passes "" and shows the title alone.
  SetShown(subtitleObject, !text2.empty());
  engine::GameObject* iconObject = ChildOf(banner, 0);
  if (auto* icon = ComponentOf<engine::Sprite>(iconObject)) {
    icon->SetSpriteName(isWin ? "v" : "x");
    // Follows SetSpriteName because the native size is that of the sprite now set.
    icon->SetNativeSize();
    // Both outcomes set the scale, since they share one icon object: without the 1 a tick after a
    // failure would stay at 0.6.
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

void IngameUI::ShowVerdict(const JumpVerdict& verdict) {
  lastTitle = verdict.title;
  lastSubtitle = verdict.subtitle;
  lastIsWin = verdict.isWin;
  // The hint is about the flight, which ended at the entry: it must not linger over the verdict.
  HideHelpTuck();
  FillBanner(verdict.title, verdict.isWin, verdict.subtitle);
  if (Replay) Replay->Offer(verdict);
  SetShown(TextDoneJump.Get(), true);
  PopBanner();
  if (verdict.isWin) return;  // the round controller goes on by itself
  SetShown(ObjectOf(PanelPrepare), false);
  if (PanelDoneJump) PanelDoneJump->Hide();
  if (verdict.isSaveMeOffered) {
    Invoke("ShowSaveMe", kSaveMeDelay, [this] { ShowSaveMe(); });
  } else {
    Invoke("ShowDoneJump", kDoneJumpDelay, [this] { ShowDoneJump(); });
  }
}

void IngameUI::ShowSaveMe() {
  SetShown(TextDoneJump.Get(), false);
  if (!SaveMeUI || !::SaveMeUI::IsVideoAvailable()) {
    // An offer nothing can pay for would only make the player wait for the result.
    engine::Log::Info("save me: no video to pay for a second chance; the run ends");
    ShowDoneJump();
    return;
  }
  isSaveMeOpen = true;
  SaveMeUI->ShowSaveMe();
}

void IngameUI::CloseSaveMe() {
  isSaveMeOpen = false;
  if (SaveMeUI && SaveMeUI->IsShown()) SaveMeUI->Close();
}

void IngameUI::ShowDoneJump() {
  // The run's end waits for an open replay, as the next jump does.
  if (Replay && Replay->IsOpen()) {
    Invoke("ShowDoneJump", kReplayWaitSeconds, [this] { ShowDoneJump(); });
    return;
  }
  CancelInvoke("ShowDoneJump");  // the run ends once, whichever way got here first
  CancelInvoke("ShowSaveMe");
  CloseSaveMe();
  SetShown(ObjectOf(PanelPrepare), false);
  onRunEndDue.Invoke();
}

void IngameUI::ShowResult(const RunResult& result) {
  lastRunResult = result;
  if (PanelDoneJump) PanelDoneJump->Show(result);
  ++doneJumpCount;
  SetShown(TextDoneJump.Get(), false);
  if (GoalUI) GoalUI->ShowGoal();
  ReportRunEnd(result);
  onResultShown.Invoke();
}

std::string IngameUI::LevelText(int mapID, int menuLoadStage) {
  return menuLoadStage == 1 && mapID >= 0 ? "1_" + std::to_string(mapID + 1) : "";
}

void IngameUI::ReportRunEnd(const RunResult& result) {
  BridgeController* bridge = BridgeController::instance;
  if (!bridge) return;
  // The beginner's tutorial is over with the first run that ends, whatever it scored; once per player.
  if (GameData::instance && GameData::instance->TakeFirstRunEnd()) {
    bridge->TrackingDataAppflyer("af_tutorial_completion", {{"af_success", "true"}, {"af_tutorial_id", "1"}});
    bridge->LogEvent("tutorial_end");
  }
  if (result.mapID < 0) return;  // no site, no level to name
  const int stage = GameConfig::instance ? GameConfig::instance->MenuLoadStage : 0;
  bridge->TrackingDataAppflyer("af_level_achieved", {{"af_level", LevelText(result.mapID, stage)}});
}

void IngameUI::HideTouch() { onTouchHidden.Invoke(); }

void IngameUI::ShowTouch() { onTouchShown.Invoke(); }

void IngameUI::ExitOnPrepare() {
  if (exitAsked_) return;  // a second tap while the interstitial plays
  exitAsked_ = true;
  engine::Ref<IngameUI> self(this);
  auto leave = [self] {
    if (!self || !self->exitAsked_) return;  // the close ran once already
    self->exitAsked_ = false;
    self->ShowConfirmExit(0);
  };
  if (BridgeController::instance) BridgeController::instance->ShowInterstitial("", leave, false);
  else leave();
}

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
    // An id such as -1 is resolved from the mode being played and written back as 1 or 2. Without
    // GameData the two-player list is taken.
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
    // PrevLoad has to take the mode before LoadType is overwritten on the next line.
    data->PrevLoad = data->LoadType;
    data->LoadType = MenuGame;
  }
  engine::SceneFader::Load(GetEngine(), "MenuGame");
  // The scale is set on the engine's time, so a slowed or paused round does not pass its speed on
  // to the menu.
  GetEngine().GetTime().SetTimeScale(1.f);
}

void IngameUI::ShowRunProgress(const RunProgress& progress) {
  runStrip = progress;
  hasRunStrip = true;
}

void IngameUI::ShowRunStrip() {
  if (!hasRunStrip) return;
  if (engine::Label* coins = LabelRunCoins.Get()) coins->SetText(std::to_string(runStrip.coinsCollected));
  for (int i = 0; i < static_cast<int>(stagePips.size()); ++i) {
    engine::ColorRect* pip = stagePips[i].Get();
    if (!pip) continue;
    pip->GetGameObject().SetActive(i < runStrip.stageCount);
    pip->SetColor(i < runStrip.stage ? pipPassed : i == runStrip.stage ? pipCurrent : pipAhead);
  }
}
