/*
 * Runs a timed offer that ends through the bar reaching zero or through a finished rewarded video.
 * Both endings test open_ first and call Close before raising their event, so a handler already
 * finds the offer closed and the other ending does nothing.
 */
#include "modes/SaveMeUI.h"

#include <algorithm>

#include "engine/core/Core.h"
#include "monetization/BridgeController.h"

bool SaveMeUI::IsVideoAvailable() {
  return BridgeController::instance && BridgeController::instance->IsRewardReady();
}

void SaveMeUI::ShowSaveMe() {
  StopCountdown();
  ++showing_;
  ++offerCount;
  open_ = true;
  remaining_ = savemetime > 0.f ? savemetime : 0.f;
  ShowFill();
  Panel().SetActive(true);
  countdown_ = StartCoroutine(Countdown());
}

// One decrement per physics step, so the bar and its end are the same at any frame rate.
engine::Routine SaveMeUI::Countdown() {
  while (remaining_ > 0.f) {
    co_await engine::NextFixedStep();
    if (isHeld && isHeld()) continue;  // the video plays: its seconds are not the player's to lose
    remaining_ -= GetEngine().GetTime().GetFixedDeltaTime();
    ShowFill();
  }
  // Cleared first, so that the Close reached through HideSaveMe does not try to stop the coroutine
  // still running here.
  countdown_ = 0;
  HideSaveMe();
}

void SaveMeUI::ShowFill() {
  if (engine::ColorRect* bar = sprthanhchay.Get())
    bar->SetFillAmount(savemetime > 0.f ? std::clamp(remaining_ / savemetime, 0.f, 1.f) : 0.f);
}

void SaveMeUI::StopCountdown() {
  if (countdown_ != 0) StopCoroutine(countdown_);
  countdown_ = 0;
}

void SaveMeUI::SaveMe() {
  if (!open_ || !BridgeController::instance) return;
  // Captured so that a reward asked for in offer 1 is refused while offer 2 is open, when open_
  // alone would let it through.
  const int showing = showing_;
  engine::Ref<SaveMeUI> self(this);
  BridgeController::instance->ShowRewarded("", [self, showing] {
    if (!self || !self->open_ || self->showing_ != showing) {
      engine::Log::Warning("save me: a video reward arrived for an offer already closed; the run is not continued");
      return;
    }
    self->Close();
    self->onSaved.Invoke();
  });
}

void SaveMeUI::HideSaveMe() {
  if (!open_) return;
  Close();
  onExpired.Invoke();
}

void SaveMeUI::Close() {
  StopCountdown();
  open_ = false;
  Panel().SetActive(false);
}
