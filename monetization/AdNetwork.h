#pragma once
// What the bridge asks of an ad network. Two roles sit behind it: the mediated manager (banner, interstitial,
// rewarded video) and the direct interstitial and app-open controller. Every call runs on the main thread; a
// network that hears from its own threads hands the answer to the main thread before it calls back.
//
// Contracts the screens rely on (the bridge enforces them again, so a faulty network cannot break a screen):
// - ShowInterstitial runs onClose exactly once: when the ad closed, when it failed to show, or at once when
//   no ad is ready.
// - ShowRewarded runs onSuccess only once the viewer watched the video to its end; onFail otherwise.
// - ShowAppOpenAd runs onClose exactly once, like ShowInterstitial.
// The app-open calls have answers that say "no fill" (requested and answered without an ad), so a network
// without them, or without ads, never keeps a caller waiting for an ad that is not coming.
#include <functional>
#include <string>

// How the last app-open request stands. A request that failed or found no ad is NoFill: answered, no ad.
enum class AdRequestState { Pending, Filled, NoFill };

class AdNetwork {
 public:
  using Action = std::function<void()>;

  virtual ~AdNetwork() = default;

  virtual bool IsInterstitialAvailable() = 0;
  virtual void ShowInterstitial(const std::string& placement, Action onClose) = 0;
  virtual bool IsRewardVideoAvailable() = 0;
  virtual void ShowRewarded(const std::string& placement, Action onSuccess, Action onFail) = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  // New remote settings were stored (interstitial tiers): reload what depends on them.
  virtual void LoadDataInter() {}

  // App-open ads. A network that has none answers "no fill" and closes at once.
  virtual AdRequestState GetAppOpenRequestState() { return AdRequestState::NoFill; }
  virtual bool IsAppOpenAdAvailable() { return false; }
  virtual void ShowAppOpenAd(const std::string& placement, Action onClose) {
    if (onClose) onClose();
  }
};
