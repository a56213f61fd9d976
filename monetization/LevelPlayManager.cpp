/*
 * Runs banner, interstitial and rewarded ads against one network interface: each load or show
 * hands over callbacks, and the answers move the state. A failed banner or interstitial load sets
 * a due time that Update polls; a rewarded video has no timer and is asked for again when a show
 * closes or fails. Numbers counted up per request and per show let callbacks drop answers
 * overtaken by a newer one. The network may answer inside the call itself, so numbers, stored
 * callbacks and flags must be set before it is called.
 */
#include "monetization/LevelPlayManager.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "monetization/AdmobController.h"
#include "monetization/BridgeController.h"
#include "monetization/DorvelAdjust.h"

namespace {

// Looked up afresh at each use, since callbacks can run long after they were made; the result may
// be null and has to be checked.
BridgeController* Bridge() { return BridgeController::instance; }

// Seconds to wait after the given number of failures in a row: 1 gives 2, 2 gives 4, 6 gives 64,
// and from there on min() holds it at 64.
double Backoff(int attempts) { return std::pow(2.0, std::min(LevelPlayManager::kMaxBackoffExponent, attempts)); }

}  // namespace

void LevelPlayManager::Awake() { ClaimInstance(); }

void LevelPlayManager::OnDestroy() { ReleaseInstance(); }

double LevelPlayManager::GameTime() { return GetEngine().GetTime().GetTime(); }

void LevelPlayManager::DebugLog(const std::string& text) const {
  if (Bridge() && Bridge()->isDeviceTest()) engine::Log::Info(text);
}

// Runs the work queued in earlier calls first, then any load whose time has come. An extra copy
// that did not become the instance does nothing here.
void LevelPlayManager::Update() {
  if (!IsInstance()) return;
  std::vector<std::function<void()>> due;
  // Swapped out before running, so work that queues more work neither disturbs this loop nor runs
  // before the next frame.
  due.swap(nextFrame_);
  for (auto& work : due) work();
  const double now = GameTime();
  if (bannerLoadAt_ && now >= *bannerLoadAt_) {
    // Cleared before the load, not after: a network that refuses at once sets the next retry time
    // inside LoadBanner, and a later reset would wipe it out.
    bannerLoadAt_.reset();
    LoadBanner();
  }
  if (interLoadAt_ && now >= *interLoadAt_) {
    interLoadAt_.reset();
    LoadInterstitial();
  }
}

// ---- Start-up ---------------------------------------------------------------------------------------------

void LevelPlayManager::InitializeAds() {
  if (!IsInstance() || initialized_) return;  // the ad stack starts once per run
  initialized_ = true;
  engine::Log::Error("LevelPlayManager: " + appKey + " initialised");
  LoadAds();
  if (admob) admob->InitializeAds();
}

void LevelPlayManager::LoadAds() {
  LoadBanner();
  LoadInterstitial();
  RequestRewarded();
  // Attribution may have been started elsewhere by now, so it is started here only if it is not
  // running yet.
  if (attribution && !attribution->IsStarted()) attribution->InitAdjust();
}

// ---- Banner -----------------------------------------------------------------------------------------------

void LevelPlayManager::LoadBanner() {
  DebugLog("Load Banner");
  // A newer load makes this number stale, so an answer to the older request is ignored. The shared
  // flag covers the other case, one request answered twice, which would otherwise count two
  // failures.
  const int request = ++bannerRequest_;
  engine::Ref<LevelPlayManager> self(this);
  auto answered = std::make_shared<bool>(false);
  Sdk().Load(AdFormat::Banner, bannerUnit, [self, request, answered](const AdLoadAnswer& answer) {
    if (!self || *answered || request != self->bannerRequest_) return;
    *answered = true;
    self->OnBannerLoaded(answer);
  });
}

void LevelPlayManager::OnBannerLoaded(const AdLoadAnswer& answer) {
  if (answer.IsFilled()) {
    // A filled load ends the row of failures, so the next failure waits 2 seconds again.
    currentRetryBanner = 0;
    bannerLoaded_ = true;
    // A loaded banner appears only where it is wanted (the menu), never over play.
    const bool wanted = Bridge() && Bridge()->canShowBanner;
    Sdk().SetBannerVisible(wanted);
    if (Bridge()) Bridge()->IsBannerShowing = wanted;
    return;
  }
  engine::Log::Error("Banner load faild : " + answer.error + "------" +
                     (answer.result == AdLoadAnswer::Result::NoFill ? "no fill" : "load failed"));
  ++currentRetryBanner;
  // The count is raised first, so the first failure waits 2 seconds, not 1. Update starts the load
  // once game time reaches this value.
  bannerLoadAt_ = GameTime() + Backoff(currentRetryBanner);
}

void LevelPlayManager::ShowBanner() {
  // Shown only once there is a banner to show; a banner that loads later appears then if still wanted.
  if (Bridge()) Bridge()->IsBannerShowing = bannerLoaded_;
  if (bannerLoaded_) Sdk().SetBannerVisible(true);
  DebugLog("Display Banner!");
}

void LevelPlayManager::HideBanner() {
  if (Bridge()) Bridge()->IsBannerShowing = false;
  Sdk().SetBannerVisible(false);
  DebugLog("Hide Banner!");
}

void LevelPlayManager::DestroyBanner() {
  if (Bridge()) Bridge()->IsBannerShowing = false;
  DebugLog("Destroy Banner!");
  Sdk().SetBannerVisible(false);
  Sdk().Discard(AdFormat::Banner);
  // From here ShowBanner shows nothing until another load is filled.
  bannerLoaded_ = false;
}

// ---- Interstitial -----------------------------------------------------------------------------------------

void LevelPlayManager::LoadInterstitial() {
  DebugLog("Load Interstitial!");
  // Same guard as for the banner: the number drops answers to overtaken requests, the flag drops
  // repeated ones.
  const int request = ++interRequest_;
  engine::Ref<LevelPlayManager> self(this);
  auto answered = std::make_shared<bool>(false);
  Sdk().Load(AdFormat::Interstitial, interstitialUnit, [self, request, answered](const AdLoadAnswer& answer) {
    if (!self || *answered || request != self->interRequest_) return;
    *answered = true;
    self->OnInterstitialLoaded(answer);
  });
}

void LevelPlayManager::OnInterstitialLoaded(const AdLoadAnswer& answer) {
  if (answer.IsFilled()) {
    currentRetryInterstitial = 0;
    if (Bridge()) Bridge()->LogAdsEvent(AdsEvent::InterLoad, std::nullopt, "");
    return;
  }
  ++currentRetryInterstitial;
  interLoadAt_ = GameTime() + Backoff(currentRetryInterstitial);
  // The placement is the one of the latest show request, so it is empty if a load fails before the
  // first.
  if (Bridge()) Bridge()->LogAdsEvent(AdsEvent::InterFail, placementInter, "error_code_" + answer.error);
}

// Overwrites a retry that is already scheduled, as there is one due time for interstitials; the
// delay counts in game seconds from now.
void LevelPlayManager::ReloadInterstitial(float reloadTime) { interLoadAt_ = GameTime() + reloadTime; }

bool LevelPlayManager::IsInterstitialAvailable() { return Sdk().IsReady(AdFormat::Interstitial); }

void LevelPlayManager::ShowInterstitial(const std::string& placement, Action onClose) {
  if (Bridge()) Bridge()->LogEvent("inter_attempt");
  // A caller still waiting for an earlier close hears it first: each close callback runs exactly once.
  if (onIntersitialClose) InvokeInterstitialCallbackOnMainThread();
  placementInter = placement;
  if (!IsInterstitialAvailable()) {
    DebugLog("InterstitialReady: FALSE");
    // With no ad to show, the caller's next step runs at once, so it never waits for a close that
    // cannot come.
    if (onClose) onClose();
    LoadInterstitial();
    return;
  }
  DebugLog("show Interstitial!");
  // Stored before Show, because a network that refuses at once calls failedToShow before Show
  // returns, and that handler runs this callback.
  onIntersitialClose = std::move(onClose);
  if (Bridge()) Bridge()->resumeFromAds = true;
  const int show = ++interShow_;
  // Shared by failedToShow and closed: whichever comes first ends the show, and the other then
  // does nothing, so the ad is closed once.
  auto ended = std::make_shared<bool>(false);
  engine::Ref<LevelPlayManager> self(this);
  // False once the manager is gone or another interstitial has been started, which keeps late
  // events of an old show away from the new one's callback.
  auto current = [self, show] { return self && self->interShow_ == show; };
  AdShowHandlers handlers;
  handlers.opened = [self, current] {
    if (!current() || !Bridge()) return;
    Bridge()->resumeFromAds = true;
    Bridge()->LogAdsEvent(AdsEvent::InterShow, self->placementInter, "");
    Bridge()->LogEvent("ad_inter_show");
  };
  handlers.failedToShow = [self, current, ended](const std::string& error) {
    if (!current() || *ended) return;
    *ended = true;
    self->CloseInterstitial();
    if (Bridge()) Bridge()->LogAdsEvent(AdsEvent::InterFail, self->placementInter, "error_code_" + error);
  };
  handlers.closed = [self, current, ended] {
    if (!current() || *ended) return;
    *ended = true;
    if (BridgeController* bridge = Bridge()) {
      // Both times are taken before the close callback runs, so that code already sees this ad as
      // the latest. One is real time since start-up, the other game time.
      bridge->lastTimeShowAd = static_cast<float>(self->GetEngine().GetTime().GetRealtimeSinceStartup());
      bridge->lastTimeShowAdIngame = static_cast<float>(self->GameTime());
    }
    self->CloseInterstitial();
  };
  // Not tied to the current show: an impression reported late is still passed on after another ad
  // has started.
  handlers.impression = [self](const AdImpression& impression) {
    if (self) self->ReportImpression(impression);
  };
  Sdk().Show(AdFormat::Interstitial, placement, std::move(handlers));
}

void LevelPlayManager::InvokeInterstitialCallbackOnMainThread() { CloseInterstitial(); }

void LevelPlayManager::CloseInterstitial() {
  // Moved out and cleared before the call, so a callback that opens another interstitial can store
  // its own close callback without having it erased here.
  Action close = std::move(onIntersitialClose);
  onIntersitialClose = nullptr;
  if (close) close();
  // The next load and the end of the ad state wait for the next Update, after the close callback
  // has finished. Capturing this is enough, as the queue belongs to the object and is run by its
  // own Update.
  NextFrame([this] {
    LoadInterstitial();
    if (Bridge()) Bridge()->resumeFromAds = false;
  });
}

// ---- Rewarded video ---------------------------------------------------------------------------------------

void LevelPlayManager::RequestRewarded() {
  // The network keeps a rewarded video ready by itself; this asks it to, and the answer is only logged.
  engine::Ref<LevelPlayManager> self(this);
  // No request number is needed, since the answer changes no state.
  Sdk().Load(AdFormat::Rewarded, rewardedUnit, [self](const AdLoadAnswer& answer) {
    if (self && !answer.IsFilled()) self->DebugLog("Rewarded video not loaded: " + answer.error);
  });
}

bool LevelPlayManager::IsRewardVideoAvailable() { return Sdk().IsReady(AdFormat::Rewarded); }

void LevelPlayManager::ShowRewarded(const std::string& placement, Action onSuccess, Action callbackFail) {
  if (Bridge()) Bridge()->LogEvent("reward_attempt");
  // Callbacks of an earlier video are dropped without being run.
  onRewardedComplete = nullptr;
  onRewardedFaild = nullptr;
  ++rewardShow_;  // an earlier video's late reward pays nothing now
  placementReward = placement;
  if (!IsRewardVideoAvailable()) {
    if (Bridge()) Bridge()->resumeFromAds = false;
    DebugLog("Ad Reward not ready");
    return;
  }
  onRewardedComplete = std::move(onSuccess);
  onRewardedFaild = std::move(callbackFail);
  if (Bridge()) Bridge()->resumeFromAds = true;
  const int show = rewardShow_;
  engine::Ref<LevelPlayManager> self(this);
  auto current = [self, show] { return self && self->rewardShow_ == show; };
  AdShowHandlers handlers;
  // The reward may come before or after the close; either way it pays once, and only this show's callback.
  handlers.rewardEarned = [self, current] {
    if (!current()) return;
    // Read before the call below, which empties the callback. If the network reports the reward
    // twice, the second pass finds it empty, so it neither pays nor logs.
    const bool paying = static_cast<bool>(self->onRewardedComplete);
    self->InvokeRewardedVideoCallbackOnMainThread();
    if (paying && Bridge()) Bridge()->LogAdsEvent(AdsEvent::RewardComplete, self->placementReward, "");
  };
  handlers.failedToShow = [self, current](const std::string& error) {
    if (!current()) return;
    self->DebugLog("Rewarded ad failed to display with error code: " + error);
    if (Bridge()) {
      Bridge()->resumeFromAds = false;
      Bridge()->LogAdsEvent(AdsEvent::RewardFail, self->placementReward, "error_code_" + error);
    }
    self->RequestRewarded();
  };
  // Leaves onRewardedComplete in place, so a reward that arrives after the close can still pay
  // until the next ShowRewarded drops it.
  handlers.closed = [self, current] {
    if (!current()) return;
    self->DebugLog("Ads Reward Hidden");
    if (Bridge()) Bridge()->resumeFromAds = false;
    self->RequestRewarded();
  };
  handlers.impression = [self](const AdImpression& impression) {
    if (self) self->ReportImpression(impression);
  };
  Sdk().Show(AdFormat::Rewarded, placement, std::move(handlers));
}

void LevelPlayManager::InvokeRewardedVideoCallbackOnMainThread() {
  // Both callbacks are cleared before paying: a success rules out a later failure call, and pay()
  // may itself start another video and store new ones.
  Action pay = std::move(onRewardedComplete);
  onRewardedComplete = nullptr;
  onRewardedFaild = nullptr;
  if (pay) pay();
}

void LevelPlayManager::InvokeRewardedFailVideoCallbackOnMainThread() {
  Action fail = std::move(onRewardedFaild);
  onRewardedComplete = nullptr;
  onRewardedFaild = nullptr;
  if (fail) fail();
}

// ---- Revenue ----------------------------------------------------------------------------------------------

void LevelPlayManager::ReportImpression(const AdImpression& impression) {
  DebugLog("Impression: " + impression.adNetwork + " " + impression.adUnit);
  if (!Bridge()) return;
  // Stays empty when the network gives no revenue; the event is sent all the same.
  std::string value;
  if (impression.revenue) {
    char text[32];
    // Six significant digits: 0.0123456789 becomes "0.0123457", and very small amounts take an
    // exponent, 0.00001 becoming "1e-05".
    std::snprintf(text, sizeof text, "%g", *impression.revenue);
    value = text;
  }
  Bridge()->LogEvent("ad_impression", AnalyticsParameters{{"ad_platform", platformName},
                                                          {"ad_source", impression.adNetwork},
                                                          {"ad_unit_name", impression.adUnit},
                                                          {"currency", std::string("USD")},
                                                          {"value", value}});
}
