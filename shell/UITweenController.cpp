#include "shell/UITweenController.h"

#include "engine/core/Core.h"

void UITweenController::FetchPositionTween() {
  twner = GetGameObject().GetComponent<engine::TweenPosition>();
  // The delay as the scene set it; a tween found only later is remembered when it is found.
  if (twner) ori_delayTwp = twner->GetDelay();
}

void UITweenController::Awake() {
  FetchPositionTween();
  tws = GetGameObject().GetComponent<engine::TweenScale>();
}

float UITweenController::ChooseDelay() const {
  const bool onePlayer = GetEngine().GetScenes().GetActiveSceneName() == kOnePlayerScene;
  if (!onePlayer || !isFullDelay) return ori_delayTwp;
  return isFullDelay() ? ori_delayTwp : ori_delayTwp - kReturnShortcut;
}

void UITweenController::OnEnable() {
  if (!twner) FetchPositionTween();
  if (engine::TweenPosition* move = twner.Get()) {
    move->SetDelay(ChooseDelay());  // a delay below 0 counts as none
    move->ResetToBeginning();
    move->PlayForward();
  }
  if (engine::TweenScale* grow = tws.Get()) {
    grow->ResetToBeginning();
    grow->PlayForward();
  }
}
