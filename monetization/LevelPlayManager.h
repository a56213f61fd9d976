#pragma once
// The mediated ad manager: the banner, the preferred interstitial and every rewarded video. The bridge asks
// it first for interstitials and only it for rewarded videos. Its InitializeAds starts the whole ad stack
// (bound to the end of the consent step, so the answer precedes every ad request): the first banner and
// interstitial, the attribution, then the direct network's controller. Failed loads retry with growing
// pauses (at most 64 s). The ads come from the network behind it (sdk); without one, every request is
// answered "no fill". Lives for the whole run on the bridge's object.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "monetization/AdNetwork.h"
#include "monetization/AdSdk.h"
#include "monetization/NoAdsNetwork.h"

class AdmobController;
class DorvelAdjust;

class LevelPlayManager : public engine::Component, public AdNetwork, public engine::AppSingleton<LevelPlayManager> {
 public:
  static constexpr int kMaxBackoffExponent = 6;  // retries wait at most 2^6 = 64 seconds
  static constexpr int kBannerHeight = 150;

  // Settings.
  std::string appKey = "splorna-house";
  std::string platformName = "house";  // sent as "ad_platform" with each impression
  std::string bannerUnit = "house-banner";
  std::string interstitialUnit = "house-interstitial";
  std::string rewardedUnit = "house-rewarded";
  AdSdk* sdk = nullptr;                      // the network that serves the ads; null answers "no fill"
  AdmobController* admob = nullptr;          // started last
  DorvelAdjust* attribution = nullptr;       // started with the first ads, unless it started already

  int currentRetryInterstitial = 0;
  int currentRetryBanner = 0;
  std::string placementInter;
  std::string placementReward;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void InitializeAds();
  bool IsInitialized() const { return initialized_; }
  void LoadAds();
  void LoadBanner();
  void LoadInterstitial();
  void ReloadInterstitial(float reloadTime);
  void DestroyBanner();
  int GetHeightBanner() const { return kBannerHeight; }
  void InvokeInterstitialCallbackOnMainThread();
  void InvokeRewardedVideoCallbackOnMainThread();
  void InvokeRewardedFailVideoCallbackOnMainThread();
  std::optional<double> ScheduledBannerLoad() const { return bannerLoadAt_; }
  std::optional<double> ScheduledInterstitialLoad() const { return interLoadAt_; }

  // What the bridge asks.
  bool IsInterstitialAvailable() override;
  void ShowInterstitial(const std::string& placement, Action onClose) override;
  bool IsRewardVideoAvailable() override;
  void ShowRewarded(const std::string& placement, Action onSuccess, Action callbackFail) override;
  void ShowBanner() override;
  void HideBanner() override;

 private:
  AdSdk& Sdk() { return sdk ? *sdk : noAds_; }
  double GameTime();
  void DebugLog(const std::string& text) const;
  void NextFrame(std::function<void()> work) { nextFrame_.push_back(std::move(work)); }
  void OnBannerLoaded(const AdLoadAnswer& answer);
  void OnInterstitialLoaded(const AdLoadAnswer& answer);
  void CloseInterstitial();
  void ReportImpression(const AdImpression& impression);
  void RequestRewarded();

  NoAdsNetwork noAds_;
  bool initialized_ = false;
  bool bannerLoaded_ = false;
  int bannerRequest_ = 0;
  int interRequest_ = 0;
  int interShow_ = 0;
  int rewardShow_ = 0;  // the reward of a show pays only that show's callback
  Action onIntersitialClose;
  Action onRewardedComplete;
  Action onRewardedFaild;
  std::optional<double> bannerLoadAt_;
  std::optional<double> interLoadAt_;
  std::vector<std::function<void()>> nextFrame_;
};
