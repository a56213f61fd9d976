#pragma once
// The ad network of a game without ads: every request answers "no fill". It stands in for the bridge until a
// controller is linked, and serves the controllers of a build or a player without ads. Interstitials and
// app-open ads close at once (so the caller's next step runs), rewarded videos never pay, the banner never
// appears, and every load is answered "no fill" at once, so nothing waits for an ad that is not coming.
#include "monetization/AdNetwork.h"
#include "monetization/AdSdk.h"

class NoAdsNetwork : public AdNetwork, public AdSdk {
 public:
  bool IsInterstitialAvailable() override { return false; }
  void ShowInterstitial(const std::string& placement, Action onClose) override;
  bool IsRewardVideoAvailable() override { return false; }
  void ShowRewarded(const std::string& placement, Action onSuccess, Action onFail) override;
  void ShowBanner() override {}
  void HideBanner() override {}

  void Load(AdFormat format, const std::string& unitId, Answer answer) override;
  bool IsReady(AdFormat) override { return false; }
  void Show(AdFormat format, const std::string& placement, AdShowHandlers handlers) override;
};
