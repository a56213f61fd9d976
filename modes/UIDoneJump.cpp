#include "modes/UIDoneJump.h"

#include <string>

#include "diving/RunBonus.h"
#include "engine/core/Core.h"
#include "lang/MultiLanguage.h"
#include "modes/UIPrepare.h"
#include "monetization/BridgeController.h"
#include "progress/GameConfig.h"
#include "progress/GameData.h"
#include "sound/SoundManager.h"

namespace {
void SetText(const UIDoneJump::LabelRef& label, const std::string& text) {
  if (engine::Label* l = label.Get()) l->SetText(text);
}
void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
int Language() { return GameConfig::instance ? GameConfig::instance->GetLanguage() : 0; }
// Where the fireworks of a record go off: over the sea, above the boards' tops.
constexpr int kFireworksMin = 7, kFireworksMax = 11;
constexpr float kFireworkHalfWidth = 18.f, kFireworkLow = 8.f, kFireworkHigh = 30.f;
}  // namespace

void UIDoneJump::Show(const RunResult& result) {
  result_ = result;
  ++showing_;
  replaying_ = false;
  SetText(LabelMapName, result.mapName);
  SetText(LabelNumJump, std::to_string(result.numJump));
  SetText(LabelBestJump, "Best: " + std::to_string(result.bestJump));
  SetText(LabelNumFlip, UIPrepare::NumberText(result.numFlip));
  SetText(LabelBestFlip, "Best: " + UIPrepare::NumberText(result.bestFlip));
  SetText(LabelCoinsCollected, "+ " + std::to_string(result.coinsCollected));
  SetText(LabelCoinsFlip, "+ " + std::to_string(result.BonusFlipCoins()));
  SetText(LabelCoinsForVideo, "+ " + std::to_string(result.videoCoin));
  SetText(LabelOtherMode, MultiLanguage::Text(MultiLanguage::MENU_2PLAY, Language()));
  SetShown(RJump.Get(), false);
  SetShown(RFlips.Get(), false);
  videoPaid_ = false;
  videoPaidCoins = 0;
  videoOffered_ = BridgeController::instance && BridgeController::instance->IsRewardReady();
  SetVideoButton(videoOffered_);
  SetShown(&GetGameObject(), true);
  const bool isRecord = result.IsNewBestJump() || result.IsNewBestFlip();
  if (isRecord) {
    StartCoroutine(FireworksSequence());
    if (SoundManager::instance) SoundManager::instance->Best();
  }
  // The round stored the records it beat; the labels keep the old ones, the marks say which fell.
  SetShown(RJump.Get(), result.IsNewBestJump());
  SetShown(RFlips.Get(), result.IsNewBestFlip());
  if (RunBonus* bonus = runBonus.Get()) bonus->ActiveRunBonus(result.videoCoin);
  // Offline the connectivity check greys the video out again when its answer comes.
  if (videoOffered_ && GameData::instance && ViewVideoButton) GameData::instance->CheckInternet(ViewVideoButton.Get());
}

void UIDoneJump::SetVideoButton(bool usable) {
  engine::GameObject* button = ViewVideoButton.Get();
  if (!button) return;
  if (auto* touch = button->GetComponent<engine::TouchArea>()) touch->SetEnabled(usable);
  if (auto* widget = button->GetComponent<engine::Widget>()) widget->SetAlpha(usable ? 1.f : kVideoUsedAlpha);
  for (auto* pulse : button->GetComponents<engine::UiTween>()) pulse->SetEnabled(usable);
  if (!usable) button->GetTransform().SetLocalScale(glm::vec3(1.f));
}

// A connectivity answer that comes after the reward was paid must not make the used button look usable again.
void UIDoneJump::Update() {
  if (!videoPaid_ || !ViewVideoButton) return;
  auto* touch = ViewVideoButton->GetComponent<engine::TouchArea>();
  if (touch && touch->IsEnabled()) SetVideoButton(false);
}

engine::Routine UIDoneJump::FireworksSequence() {
  engine::Log::Info("show fireworks");
  engine::Random& random = GetEngine().GetRandom();
  const int count = random.Range(kFireworksMin, kFireworksMax + 1);
  for (int i = 0; i < count; ++i) {
    const glm::vec3 at{random.Range(-kFireworkHalfWidth, kFireworkHalfWidth), random.Range(kFireworkLow, kFireworkHigh),
                       0.f};
    ++fireworksShown;
    onFireworkDue.Invoke(at);
    if (SoundManager::instance) SoundManager::instance->Fireworks();
    co_await engine::WaitSeconds(kFireworkSeconds);
  }
}

void UIDoneJump::Hide() {
  const bool wasShown = IsShown();
  SetShown(&GetGameObject(), false);  // stops the fireworks' sequence with the screen
  if (wasShown) onFireworksCleared.Invoke();
}

bool UIDoneJump::IsShown() const { return GetGameObject().IsActiveSelf(); }

void UIDoneJump::Replay() {
  // A second tap on a closing screen, or while its interstitial plays, must not start a second run.
  if (!IsShown() || replaying_) return;
  replaying_ = true;
  const int showing = showing_;
  engine::Ref<UIDoneJump> self(this);
  auto startRun = [self, showing] {
    if (!self || self->showing_ != showing || !self->replaying_) return;  // ran once already
    self->replaying_ = false;
    self->Hide();
    self->onReplayChosen.Invoke();
  };
  if (BridgeController::instance) BridgeController::instance->ShowInterstitial("", startRun);
  else startRun();
}

void UIDoneJump::ViewVideo() {
  if (!IsShown() || videoPaid_ || !videoOffered_ || !BridgeController::instance) return;
  const int showing = showing_;
  engine::Ref<UIDoneJump> self(this);
  BridgeController::instance->ShowRewarded("", [self, showing] {
    if (!self || self->showing_ != showing || self->videoPaid_) {
      engine::Log::Warning("result: a video reward arrived for a reward already paid or another run's; nothing paid");
      return;
    }
    self->PayVideo();
  });
}

// The reward belongs to the result it was asked on: paid once, also when the screen closed during the video.
void UIDoneJump::PayVideo() {
  videoPaid_ = true;
  int amount = runBonus ? runBonus->GetEarnCoinBonus() : result_.videoCoin;
  if (amount < result_.videoCoin) amount = result_.videoCoin;  // the bar never pays less than its base
  videoPaidCoins = amount;
  if (GameData* data = GameData::instance) data->GetWallet().Earn(amount, CoinReason::RunVideo);
  SetVideoButton(false);
}

void UIDoneJump::SelectNewStickman() {
  if (!IsShown()) return;
  Replay();
  onNewStickmanChosen.Invoke();
}

void UIDoneJump::ShowListMap() {
  if (IsShown()) onMapListChosen.Invoke();
}

void UIDoneJump::Play2PMode() {
  if (!IsShown()) return;
  engine::Log::Info("show");
  onTwoPlayerChosen.Invoke();
}

void UIDoneJump::BackToMenu() {
  if (IsShown()) onMenuChosen.Invoke();
}
