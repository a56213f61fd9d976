/*
 * Shows one of two result marks at a time and restarts the hide timer with each new one.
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
  const long long tenths = std::llround(static_cast<double>(value) * 10.0);
  // The sign is written apart because integer division would lose it: -0.5 is -5 tenths, and -5 /
  // 10 is 0. A value of -0.04 rounds to 0 tenths and reads "0.0".
  return fmt::format("{}{}.{}", tenths < 0 ? "-" : "", std::llabs(tenths) / 10, std::llabs(tenths) % 10);
}

void UIPlaying2P::ShowNotiOK(float flips, float entry) {
  if (lbFlips) lbFlips->SetText(OneDecimal(flips));
  if (lbEntry) lbEntry->SetText(OneDecimal(entry));
  SetShown(ResultOK, true);
  SetShown(ResultFail, false);
  CancelInvoke();  // an earlier mark's hiding must not cut this one short
  Invoke("HideNoti", kOkShownFor, [this] { HideNoti(); });
}

void UIPlaying2P::ShowNotiFail() {
  SetShown(ResultOK, false);
  SetShown(ResultFail, true);
  CancelInvoke();
  Invoke("HideNoti", kFailShownFor, [this] { HideNoti(); });
}

void UIPlaying2P::HideNoti() {
  SetShown(ResultOK, false);
  SetShown(ResultFail, false);
}
