#include "shell/DailyBonusUI.h"

#include "engine/core/Core.h"
#include "monetization/BridgeController.h"
#include "shell/ItemDaily.h"

std::optional<DailyBonusUI::Due> DailyBonusUI::CheckBonus(const GameData::DateCount& stored, Date today) {
  const Date last{stored.year, stored.month, stored.day};
  if (!(today > last)) return std::nullopt;
  // A damaged index (outside 0..5) starts the cycle again at the first day.
  const int index = stored.count >= 0 && stored.count < kDays ? stored.count : 0;
  const int next = index + 1 >= kDays ? 0 : index + 1;
  return Due{index, {today.day, today.month, today.year, next}};
}

bool DailyBonusUI::IsShown() const { return GetGameObject().IsActiveInHierarchy(); }

void DailyBonusUI::Show(int day) {
  bonus = day >= 0 && day < kDays ? day : 0;
  for (int i = 0; i < kDays; ++i)
    if (ItemDaily* tile = itemList[i].Get()) tile->SetItem(i + 1, listPrize[i], i < bonus, i == bonus);
  paid_ = false;
  ++showing_;
  if (auto* button = CollectButton.Get()) button->SetEnabled(true);
  if (auto* button = DoubleButton.Get()) button->SetEnabled(true);
  if (auto* fade = twa.Get()) {
    fade->SetEnabled(false);
    fade->SetFactor(0.f);
  }
  GetGameObject().SetActive(true);
}

bool DailyBonusUI::Pay(int64_t amount, CoinReason reason) {
  if (paid_) {
    engine::Log::Warning(std::string("daily bonus already paid; ") +
                         (reason == CoinReason::DailyBonusDoubled ? "watchvideox2dailybonus" : "dailybonus") +
                         " ignored");
    return false;
  }
  paid_ = true;
  if (auto* button = CollectButton.Get()) button->SetEnabled(false);
  if (auto* button = DoubleButton.Get()) button->SetEnabled(false);
  // The wallet also reports the earning ("dailybonus" or "watchvideox2dailybonus") when the amount is above 0.
  if (GameData* data = GameData::instance) data->GetWallet().Earn(amount, reason);
  if (auto* fade = twa.Get()) {
    fade->ResetToBeginning();
    fade->PlayForward();
  } else {
    Hide();
  }
  return true;
}

// The doubling is offered only while a video can be shown; otherwise the button says so instead of taking a
// press that does nothing.
void DailyBonusUI::LateUpdate() {
  const bool ready = BridgeController::instance && BridgeController::instance->IsRewardReady();
  if (auto* button = DoubleButton.Get()) button->SetEnabled(!paid_ && ready);
  if (auto* mark = noVideoMark.Get()) mark->SetNoVideo(!paid_ && !ready);
}

void DailyBonusUI::StartHide() { Pay(listPrize[bonus], CoinReason::DailyBonus); }

void DailyBonusUI::X2Bonus() {
  if (paid_ || !BridgeController::instance) return;
  // The reward is tied to this showing: a late or repeated callback, or one after the panel was collected or
  // closed while the video played, pays nothing.
  const int showing = showing_;
  engine::Ref<DailyBonusUI> self(this);
  BridgeController::instance->ShowRewarded("", [self, showing] {
    if (!self || self->showing_ != showing || !self->IsShown()) {
      engine::Log::Warning("daily bonus: a video reward arrived for a panel no longer open; nothing paid");
      return;
    }
    self->Pay(2 * self->listPrize[self->bonus], CoinReason::DailyBonusDoubled);
  });
}

void DailyBonusUI::Hide() { GetGameObject().SetActive(false); }
