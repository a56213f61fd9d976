/*
 * Drives the contest overlay by switching objects on and letting named timers switch them off
 * again. The mark and the tutorial have separate timer names, so restarting one leaves the other
 * running. Labels and objects that were not assigned are skipped.
 */
#include "modes/UIPlaying2P.h"

#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

namespace {

void SetShown(const engine::Ref<engine::GameObject>& mark, bool shown) {
  if (mark) mark->SetActive(shown);
}

}  // namespace

std::string UIPlaying2P::OneDecimal(float value) {
  // Rounding to whole tenths first keeps carry and sign right: 2.96 gives 30 and prints 3.0, while
  // -0.04 gives 0 and prints without a minus.
  const long long tenths = std::llround(static_cast<double>(value) * 10.0);
  return fmt::format("{}{}.{}", tenths < 0 ? "-" : "", std::llabs(tenths) / 10, std::llabs(tenths) % 10);
}

void UIPlaying2P::ShowNotiOK(float flips, float entry) {
  if (lbFlips) lbFlips->SetText(OneDecimal(flips));
  if (lbEntry) lbEntry->SetText(OneDecimal(entry));
  SetShown(ResultOK, true);
  SetShown(ResultFail, false);
  CancelInvoke("HideNoti");  // an earlier mark's hiding must not cut this one short
  Invoke("HideNoti", kOkShownFor, [this] { HideNoti(); });
}

void UIPlaying2P::ShowNotiFail() {
  SetShown(ResultOK, false);
  SetShown(ResultFail, true);
  CancelInvoke("HideNoti");
  Invoke("HideNoti", kFailShownFor, [this] { HideNoti(); });
}

void UIPlaying2P::HideNoti() {
  SetShown(ResultOK, false);
  SetShown(ResultFail, false);
}

void UIPlaying2P::Show(const std::string& p1Name, const std::string& p2Name) {
  GetGameObject().SetActive(true);
  SetShown(BackButton, true);
  ShowTutorial(p1Name, p2Name);
  HideNoti();
}

void UIPlaying2P::Hide() {
  // Without a name this drops both timers, so none left from this contest can hide something shown
  // in the next.
  CancelInvoke();
  GetGameObject().SetActive(false);
}

void UIPlaying2P::ShowTutorial(const std::string& p1Name, const std::string& p2Name) {
  if (lbP1Name) lbP1Name->SetText(p1Name);
  if (lbP2Name) lbP2Name->SetText(p2Name);
  SetShown(Tutorial, true);
  // A repeated call starts the full time again.
  CancelInvoke("HideTutorial");
  Invoke("HideTutorial", kTutorialShownFor, [this] { HideTutorial(); });
}

void UIPlaying2P::HideTutorial() { SetShown(Tutorial, false); }

void UIPlaying2P::HideBackButton() { SetShown(BackButton, false); }

void UIPlaying2P::ShowTimeRun(int timeLeft) {
  if (lbTimeRun) lbTimeRun->SetText(fmt::format("{:02d}", timeLeft < 0 ? 0 : timeLeft));
}
