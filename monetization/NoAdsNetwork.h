#pragma once
// The ad network of a game without ads: every request answers "no fill". It stands in until a real network is
// linked, and stays the network of a player who turned ads off. Interstitials close at once (so the caller's
// next step runs), rewarded videos never pay, the banner never appears.
#include "monetization/AdNetwork.h"

class NoAdsNetwork : public AdNetwork {
 public:
  bool IsInterstitialAvailable() override { return false; }
  void ShowInterstitial(const std::string& placement, Action onClose) override;
  bool IsRewardVideoAvailable() override { return false; }
  void ShowRewarded(const std::string& placement, Action onSuccess, Action onFail) override;
  void ShowBanner() override {}
  void HideBanner() override {}
};
