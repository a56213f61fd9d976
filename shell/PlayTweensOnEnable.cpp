#include "shell/PlayTweensOnEnable.h"

#include "engine/core/Core.h"

engine::TweenAlpha* PlayTweensOnEnable::FirstAlpha() const { return twas.empty() ? nullptr : twas.front().Get(); }

void PlayTweensOnEnable::OnEnable() {
  // Forward first, then reset: the reset puts the tween at the start of the forward run.
  for (auto& tween : twas) {
    if (!tween) continue;
    isActiveTwa = true;
    tween->PlayForward();
    tween->ResetToBeginning();
  }
  for (auto& tween : twss) {
    if (!tween) continue;
    tween->PlayForward();
    tween->ResetToBeginning();
  }
}

void PlayTweensOnEnable::OnClose() {
  if (engine::TweenAlpha* fade = FirstAlpha()) fade->PlayReverse();
}

void PlayTweensOnEnable::OnFinishClose() {
  // The same event fires when the panel has faded in; only a fade that ended fully transparent closes it.
  engine::TweenAlpha* fade = FirstAlpha();
  if (fade && fade->GetValue() == 0.f) GetGameObject().SetActive(false);
}

void PlayTweensOnEnable::StopTwa() {
  if (engine::TweenAlpha* fade = FirstAlpha()) {
    fade->SetEnabled(false);
    fade->ResetToBeginning();
  }
  GetGameObject().SetActive(false);
}
