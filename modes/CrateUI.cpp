#include "modes/CrateUI.h"

#include "engine/core/Core.h"
#include "lang/MultiLanguage.h"
#include "monetization/BridgeController.h"
#include "progress/GameConfig.h"
#include "progress/GameData.h"

namespace {
int Language() { return GameConfig::instance ? GameConfig::instance->GetLanguage() : 0; }
constexpr float kUnavailableAlpha = 0.4f;
}  // namespace

void CrateUI::Show(int numCoin) {
  if (numCoin > 0) pending_ += numCoin;
  if (isBusy && isBusy()) return;  // opens when the diver is down
  const int coins = pending_;
  pending_ = 0;
  Open(coins);
}

void CrateUI::Update() {
  const bool busy = isBusy && isBusy();
  if (busy && IsShown() && !paid_) {
    // The player jumped again without closing the crate: it is taken as it is, so the panel leaves the flight
    // and the coins are not lost.
    engine::Log::Info("crate: taken as it is by the next jump");
    Hide();
    return;
  }
  if (pending_ > 0 && !busy) {
    const int coins = pending_;
    pending_ = 0;
    Open(coins);
  }
}

void CrateUI::Open(int numCoin) {
  if (IsShown() && !paid_) {
    // A second crate struck while the first is open: both are paid, the open one first.
    Hide();
  }
  currNumCoin = numCoin > 0 ? numCoin : 0;
  ++showCount;
  ++showing_;
  paid_ = false;
  const int language = Language();
  if (labelNumCoin) labelNumCoin->SetText("+ " + std::to_string(currNumCoin));
  if (labelDescCoin) labelDescCoin->SetText(MultiLanguage::CrateText(currNumCoin, language));
  if (labelTitle) labelTitle->SetText(MultiLanguage::Text(MultiLanguage::CRATE_TITLE, language));
  const bool ready = BridgeController::instance && BridgeController::instance->IsRewardReady();
  OfferDouble(ready);
  // Online or not decides the button only while a video is there to watch.
  if (ready && GameData::instance && viewVideoButton) GameData::instance->CheckInternet(viewVideoButton.Get());
  Panel().SetActive(true);
}

void CrateUI::OfferDouble(bool available) {
  doubleOffered_ = available;
  const int language = Language();
  if (labelDoubleup)
    labelDoubleup->SetText(MultiLanguage::Text(available ? MultiLanguage::CRATE_DOUBLEUP : MultiLanguage::VIDEO_NONE, language));
  engine::GameObject* button = viewVideoButton.Get();
  if (!button) return;
  if (auto* touch = button->GetComponent<engine::TouchArea>()) touch->SetEnabled(available);
  if (auto* widget = button->GetComponent<engine::Widget>()) widget->SetAlpha(available ? 1.f : kUnavailableAlpha);
}

bool CrateUI::Pay(int64_t amount, bool doubled) {
  if (paid_) {
    engine::Log::Warning(std::string("crate already paid; ") + (doubled ? "watchvideoboxbonus" : "boxbonus") + " ignored");
    return false;
  }
  paid_ = true;
  // The wallet reports the earning ("boxbonus" or "watchvideoboxbonus") when the amount is above 0.
  if (GameData* data = GameData::instance)
    data->GetWallet().Earn(amount, doubled ? CoinReason::CrateDoubled : CoinReason::Crate);
  Panel().SetActive(false);
  return true;
}

void CrateUI::Hide() { Pay(currNumCoin, false); }

void CrateUI::ViewClipDouble() {
  if (paid_ || !doubleOffered_ || !BridgeController::instance) return;
  const int showing = showing_;
  engine::Ref<CrateUI> self(this);
  BridgeController::instance->ShowRewarded("", [self, showing] {
    if (!self || self->showing_ != showing || self->paid_) {
      engine::Log::Warning("crate: a video reward arrived for a crate already paid or closed; nothing paid");
      return;
    }
    self->currNumCoin *= 2;
    self->Pay(self->currNumCoin, true);
  });
}
