/*
 * Runs a short coroutine of random numbers that ends on the prize set by Show, and pays that prize
 * into the wallet on OK once the roll is over.
 */
#include "shell/RandomRewardUI.h"

#include <string>

#include "engine/core/Core.h"
#include "progress/GameData.h"

// Pads one digit with a zero: 7 gives "07", while 42 and -3 stay as they are.
std::string RandomRewardUI::TwoDigits(int64_t value) {
  std::string text = std::to_string(value);
  return value >= 0 && text.size() < 2 ? "0" + text : text;
}

void RandomRewardUI::SetShown(bool shown) {
  shown_ = shown;
  if (panel) {
    panel->SetDepth(shown ? kShownDepth : kHiddenDepth);
    panel->GetGameObject().SetActive(shown);
  }
}

void RandomRewardUI::Show(int64_t value) {
  prize = value;
  SetShown(true);
  if (rolling_) StopCoroutine(rolling_);
  rolling_ = StartCoroutine(Roll());
}

engine::Routine RandomRewardUI::Roll() {
  if (OKButton) OKButton->SetActive(false);
  // Five frames long, measured once: at 60 frames a second about 0.083 s, so nine numbers pass
  // before 0.69 s is reached. A step of 0 would never get there, hence the second loop condition.
  const float step = GetEngine().GetTime().GetDeltaTime() * 5.f;
  for (float t = 0.f; t < kRollSeconds && step > 0.f;) {
    t += step;
    if (auto* label = labelReward.Get()) label->SetText(TwoDigits(GetEngine().GetRandom().Range(100, 501)));
    co_await engine::WaitSeconds(step);
  }
  if (auto* label = labelReward.Get()) label->SetText(TwoDigits(prize));
  if (OKButton) OKButton->SetActive(true);
  rolling_ = 0;
}

void RandomRewardUI::OK() {
  if (!shown_ || rolling_) return;  // paid once, and only for a prize the player has seen
  if (GameData* data = GameData::instance) data->GetWallet().Earn(prize, CoinReason::RollingReward);
  SetShown(false);
}
