#pragma once
// The one door through which the game reaches advertising, analytics and the remotely tuned ad settings.
// Screens ask it for an interstitial (and continue in its close callback), a rewarded video (and pay in its
// reward callback), the banner, and analytics events. The ad settings live in the preference store with no
// cache, so a remote value stored once stays in force on later runs, also offline. Lives for the whole run.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/StoreInts.h"
#include "engine/core/Core.h"
#include "kit/TimeServiceBridge.h"
#include "monetization/AdNetwork.h"
#include "monetization/AdSettings.h"
#include "monetization/AdsEvent.h"
#include "monetization/AnalyticsValue.h"
#include "monetization/BridgeLinks.h"
#include "monetization/NoAdsNetwork.h"

namespace engine {
class PreferenceStore;
}
class AnalyticsManager;
class CommunityController;
class RemoteConfig;
class ReviewFlow;

class BridgeController : public engine::Component, public Mossgate::TimeServiceBridge, public engine::AppSingleton<BridgeController> {
 public:
  using Action = std::function<void()>;


  static constexpr int kBannerHeightInPixels = 150;

  // Set in the scene. Null links fall back to the "no ads" network and to log-only analytics.
  AnalyticsManager* analytics = nullptr;
  AdNetwork* admobController = nullptr;  // direct interstitial and app-open controller
  AdNetwork* AdsManager = nullptr;       // mediated banner, interstitial and rewarded manager
  CommunityController* Communnity = nullptr;
  ReviewFlow* reviewFlow = nullptr;  // the platform's in-app review; none on a desktop
  // The version text sent as the "app_version" user property on the first run.
  std::string appVersion = "1.0";
  // The kit's services, read through these; unset, they ask the time service (exists and finished its start)
  // and the connectivity checker (online) themselves. Tests replace them.
  std::function<bool()> timeServiceDone;
  std::function<bool()> internetReachable;
  // While this answers true no ad starts by itself (the idle interstitial, an app-open ad on return): a jump
  // in flight. Set by the game; unset never holds.
  std::function<bool()> holdAds;
  bool IsHoldingAds() const { return holdAds && holdAds(); }
  // The store page, review, share and social links.
  BridgeLinks links{*this};

  bool servicesReady = false;
  bool IsBannerShowing = false;
  bool canShowBanner = false;
  bool resumeFromAds = false;
  float lastTimeShowAd = 0.f;  // seconds of real time since start
  bool isLoadGameSuccess = false;
  float lastTimeShowAdIngame = 0.f;  // seconds of scaled game time

  // Raised with the new state whenever the diagnostics mode changes (the frame-rate display follows it).
  engine::Event<bool> onTestModeChanged;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The ad settings, loaded from the preference store at each call (straight through, no cache; the defaults
  // without a store). A damaged stored value answers its default, with one error line per key and run.
  // The stored ad settings; with `only`, just those keys are read (the rest answer their defaults).
  AdSettings GetAdSettings(std::initializer_list<std::string_view> only = {}) const;
  // Stores the settings that differ from those stored now.
  void SetAdSettings(const AdSettings& settings);

  // Advertising.
  void ShowInterstitial(const std::string& placement, Action onClosed, bool skipCheckCappingTime = false);
  void ShowRewarded(const std::string& placement, Action onRewarded, Action onFailed = {});
  bool IsRewardReady();
  bool IsInterReady();
  bool CheckShowInter() { return IsInterReady(); }
  void ShowInterIdle();
  void ShowBanner();
  void HideBanner();
  bool IsShowingBanner() const { return IsBannerShowing; }
  int GetBannerHeightInPixels() const { return kBannerHeightInPixels; }
  bool InterAdsCanShow() const { return true; }
  bool CheckShowInterReward() const { return false; }
  void ShowIntersitialRewardedAd(Action onRewarded, Action onFailed = {});
  void LoadNative(int id);
  void ShowNative();
  void HideNative();
  bool HasInternet() const;
  bool CheckAppInstallation(const std::string& bundleId) const;

  // Remote values: called after a successful fetch; reads platform + key from the remote configuration.
  void GetData(const std::string& platform);

  // Analytics.
  // This start's "app_open": logged, with the first open's properties, once usage data may be collected (at
  // once when consented before; when the consent is given, if it is given this run).
  void LogAppOpen();
  void LogEvent(const std::string& eventName);
  void LogEvent(const std::string& eventName, const std::string& paramName, const std::string& paramValue);
  void LogEvent(const std::string& eventName, const AnalyticsParameters& parameters);
  void LogAdsEvent(AdsEvent eventType, std::optional<std::string> placement, const std::string& errorMsg);
  void SetUserProperty(const std::string& name, const std::string& value);
  void SetPropertyDayPlayed(const std::string& value);
  void SetPropertyLevel(const std::string& value);
  void SetPropertyAppVersion();
  void SetPropertyCoinSpend(const std::string& value);
  void SetPropertyCoinEarn(const std::string& value);
  void LogLevelStartWithParameter(int level);
  void LogLevelStartWithParameterGame2(int level);
  void LogLevelCompleteWithParameter(int level);
  void LogLevelFailWithParameter(int level);
  void LogSpendCurrency(const std::string& typeCurrency, int amountSpend, const std::string& itemName);
  void LogEarnCurrency(const std::string& typeCurrency, int amountEarn, const std::string& source);
  void TrackingDataAppflyer(const std::string& eventName, const std::map<std::string, std::string>& values) {}

  // Diagnostics mode.
  void ChangeTestMode();
  bool isDeviceTest() const { return _isDeviceTest; }

  // What the time service asks of the facade (registered as its engine service while this bridge lives).
  bool IsServicesReady() const override { return servicesReady; }
  bool IsDeviceTest() const override { return _isDeviceTest; }
  void SetPropertyRetendDay(const std::string& value) override;

  // Level-event names: level 7 gives "007", map 7 gives "0007"; 100 (1000 for maps) and more as is.
  static std::string PadLevel(int level);
  static std::string PadMap(int level);

 private:
  engine::Routine StartUp();
  bool IsTimeServiceDone() const;
  void UpdateIdleInterstitial();
  void FirstOpenProperties();
  void LogOpeningEvents();
  bool TakeOnceFlag(const std::string& key);  // true the first time; the flag is then stored
  AdNetwork& Mediated();
  AdNetwork& Direct();
  engine::PreferenceStore* Store() const;
  StoreInts ints_{"BridgeController", [this] { return Store(); }};  // the stored numbers, straight through
  void StoreAdSettings(const AdSettings& settings, const std::vector<std::string>& keys);

  bool _isDeviceTest = true;
  bool adsingame = false;
  bool startShow = false;
  bool appOpenPending_ = false;
  bool openingLogged_ = false;
  NoAdsNetwork noAds_;
  mutable std::set<std::string> reportedDamage_;  // stored ad setting keys already logged as damaged
};
