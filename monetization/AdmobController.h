#pragma once
// The direct ad network's controller: the app-open ad at launch and on return to the app, and the fallback
// interstitial the bridge uses when the mediated manager has none ready. Interstitials load from the ad unit
// tiers of the remote setting (highest first, falling back tier by tier); every lifecycle step and the ad
// revenue go to analytics; the bridge's resumeFromAds is kept up to date so an app-open ad never follows a
// full-screen ad. The ads themselves come from the network behind it (sdk); without one, every request is
// answered "no fill". Lives for the whole run on the bridge's object; its ad work starts with InitializeAds.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "monetization/AdNetwork.h"
#include "monetization/AdSdk.h"
#include "monetization/AdSettings.h"
#include "monetization/NoAdsNetwork.h"

class AdmobController : public engine::Component, public AdNetwork, public engine::AppSingleton<AdmobController> {
 public:
  static constexpr std::chrono::seconds APPOPEN_TIMEOUT = std::chrono::hours(4);
  static constexpr double kAppOpenShowFailRetry = 5.0;  // seconds
  static constexpr int kMaxBackoffExponent = 6;         // retries wait at most 2^6 = 64 seconds

  // Settings: the ad units of the network behind the controller.
  std::string openAdsId = "house-app-open";
  std::string id = AdSettings::kDefaultInterstitialUnit;  // the interstitial ad unit in use, until tiers exist
  AdSdk* sdk = nullptr;                                   // the network that serves the ads; null answers "no fill"
  // Whether the connectivity check found the device online; unset, it asks the checker itself. Tests set it.
  std::function<bool()> online;

  std::chrono::sys_seconds appOpenExpireTime{};
  std::string placementAOA;
  int currentRetryAppOpenAds = 0;
  bool initialized = false;
  bool isShowingAppOpenAd = false;
  bool failedToLoadAOA = false;
  std::vector<std::string> interTierShow;
  int retryAttemptInter = 0;
  int tierIndex = 0;
  std::string placementInter;
  int amountOpen = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override { OnAppStateChanged(!paused); }

  void InitializeAds();
  void LoadDataInter() override;
  void ShowInterAds(const std::string& placement, Action onClose);
  bool IsInterAdsReady();
  void ShowAppOpenAd(const std::string& placement);
  bool IsAppOpenAdAvailable() override;
  bool isDoneRequest() const { return isDoneRequest_; }
  void RequestAndLoadAppOpenAd();
  void LoadInterstitial();
  void DestroyAppOpenAd();
  // The app came to the foreground (true) or went to the background.
  void OnAppStateChanged(bool foreground);
  // When the next scheduled app-open request or interstitial load is due (game time), if one is scheduled.
  std::optional<double> ScheduledAppOpenRequest() const { return appOpenRequestAt_; }
  std::optional<double> ScheduledInterstitialLoad() const { return interLoadAt_; }

  // What the bridge and the loader ask.
  bool IsInterstitialAvailable() override { return IsInterAdsReady(); }
  void ShowInterstitial(const std::string& placement, Action onClose) override;
  bool IsRewardVideoAvailable() override { return false; }
  void ShowRewarded(const std::string& placement, Action onSuccess, Action onFail) override;
  void ShowBanner() override {}
  void HideBanner() override {}
  AdRequestState GetAppOpenRequestState() override;
  void ShowAppOpenAd(const std::string& placement, Action onClose) override;

  void DebugLog(const std::string& text) const;
  void DebugLogError(const std::string& text) const;

 private:
  AdSdk& Sdk() { return sdk ? *sdk : noAds_; }
  bool IsOnline() const;
  bool HasInternet() const;
  double GameTime();
  std::chrono::sys_seconds Now();
  void NextFrame(std::function<void()> work) { nextFrame_.push_back(std::move(work)); }
  void RunDue();
  void OnAppOpenLoaded(const AdLoadAnswer& answer);
  void OnInterstitialLoaded(const AdLoadAnswer& answer);
  void MarkRequestDone();
  void CloseInterstitial();
  void FinishAppOpen();
  void ReportRevenue(double value);

  NoAdsNetwork noAds_;
  bool appOpenLoaded_ = false;
  bool interLoaded_ = false;
  bool isDoneRequest_ = false;
  bool appOpenFilled_ = false;  // the last answered request brought an ad
  int appOpenRequest_ = 0;      // counts requests, so an answer to an older one is ignored
  int interRequest_ = 0;
  int interShow_ = 0;  // counts shows, so a handler of an older show is ignored
  int appOpenShow_ = 0;
  Action onIntersitialClose;
  Action onAppOpenClose_;
  std::optional<double> appOpenRequestAt_;
  std::optional<double> interLoadAt_;
  std::vector<std::function<void()>> nextFrame_;
};
