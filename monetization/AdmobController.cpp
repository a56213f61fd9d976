/*
 * Loads and shows app-open and interstitial ads through the ad SDK and reports their outcome to
 * the bridge and to the waiting caller. Update drives it: work queued for the next frame runs
 * first, then loads whose time has come. Each request and each show takes a new number, and its
 * callbacks compare theirs with the newest, so late answers change no state. LoadDataInter
 * supplies the interstitial tiers that the next load uses, and InitializeAds starts the first
 * loads. The bridge's resumeFromAds flag keeps a return from a full-screen ad from opening another
 * one.
 */
#include "monetization/AdmobController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/prefs/Prefs.h"
#include "kit/ConnectInternetManager.h"
#include "kit/DeviceClock.h"
#include "monetization/BridgeController.h"
#include "monetization/RemoteConfig.h"

namespace {

// May be null, so callers test it before use; it is looked up afresh rather than kept.
BridgeController* Bridge() { return BridgeController::instance; }

// Seconds to wait, doubling with each attempt until the exponent reaches its cap: 1 attempt gives
// 2 seconds, 3 give 8.
double Backoff(int attempts) { return std::pow(2.0, std::min(AdmobController::kMaxBackoffExponent, attempts)); }

// The threshold as text in its shortest exact form (0.02 gives "0.02", 1 gives "1").
std::string ShortText(float value) {
  // The shortest form of a float fits easily in 32 characters. to_chars writes no terminating
  // zero, so the text is built from the end pointer it returns.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

void AdmobController::Awake() { ClaimInstance(); }

void AdmobController::OnDestroy() { ReleaseInstance(); }

void AdmobController::Start() {
  // A controller that did not become the instance in Awake must not count the same start a second
  // time.
  if (!IsInstance()) return;
  // This start's number; the loading scene compares it with the starts needed before a launch app-open ad.
  auto* store = GetEngine().GetService<engine::PreferenceStore>();
  // The first start counts as 1. Without a store the number is 1 on each start.
  amountOpen = (store ? store->GetInt("Amount_Open", 0) : 0) + 1;
  if (store) store->SetInt("Amount_Open", amountOpen);
  else engine::Log::Error("AdmobController: no preference store, the start is not counted");
}

void AdmobController::DebugLog(const std::string& text) const {
  if (Bridge() && Bridge()->isDeviceTest()) engine::Log::Info(text);
}
void AdmobController::DebugLogError(const std::string& text) const {
  if (Bridge() && Bridge()->isDeviceTest()) engine::Log::Error(text);
}

// A callable set in `online` takes precedence over the connectivity manager. With neither present
// the device counts as offline.
bool AdmobController::IsOnline() const {
  if (online) return online();
  return Mossgate::ConnectInternetManager::instance && Mossgate::ConnectInternetManager::instance->isOnline;
}

bool AdmobController::HasInternet() const { return Bridge() ? Bridge()->HasInternet() : IsOnline(); }

// Retry pauses are measured in game time, while the expiry of an app-open ad uses the device clock
// from Now.
double AdmobController::GameTime() { return GetEngine().GetTime().GetTime(); }

std::chrono::sys_seconds AdmobController::Now() {
  const auto* clock = GetEngine().GetService<Mossgate::DeviceClock>();
  return (clock ? *clock : Mossgate::DeviceClock::System()).Now();
}

// ---- Frames -----------------------------------------------------------------------------------------------

void AdmobController::Update() {
  if (!IsInstance()) return;
  RunDue();
  // A failed app-open load is requested again once some network is reachable, waiting longer each time.
  if (failedToLoadAOA && HasInternet()) {
    // Clearing the flag schedules the retry once. Left set, it would push the request time forward
    // in each frame and the request would never come due. After two failures the wait is 4
    // seconds.
    failedToLoadAOA = false;
    appOpenRequestAt_ = GameTime() + Backoff(currentRetryAppOpenAds);
  }
}

void AdmobController::RunDue() {
  std::vector<std::function<void()>> due;
  // The queue is swapped out before it runs, so work that queues more work neither disturbs this
  // loop nor runs again in the same frame.
  due.swap(nextFrame_);
  for (auto& work : due) work();
  const double now = GameTime();
  if (appOpenRequestAt_ && now >= *appOpenRequestAt_) {
    appOpenRequestAt_.reset();
    RequestAndLoadAppOpenAd();
  }
  if (interLoadAt_ && now >= *interLoadAt_) {
    // Cleared before the load, because the SDK may answer inside the call and a failed answer sets
    // a new time here, which a later reset would erase.
    interLoadAt_.reset();
    LoadInterstitial();
  }
}

// ---- Start-up ---------------------------------------------------------------------------------------------

void AdmobController::InitializeAds() {
  if (!IsInstance() || initialized) return;
  DebugLog("AdmobController: initialising");
  // The network's start-up completes on the next frame, on the main thread.
  NextFrame([this] {
    initialized = true;
    LoadInterstitial();
    // Each connectivity check that finds the device online asks for an app-open ad. The checker made its first
    // check before the ads started, so one request goes out now as well.
    if (auto* checker = Mossgate::ConnectInternetManager::instance) {
      // The listener stays with the checker after this function ends, so it holds a Ref and tests
      // it before use.
      engine::Ref<AdmobController> self(this);
      checker->onConnectInternet.Add([self] {
        if (self) self->RequestAndLoadAppOpenAd();
      });
    }
    RequestAndLoadAppOpenAd();
  });
}

void AdmobController::LoadDataInter() {
  DebugLog("Meomeo");
  // Rebuilds the tiers in the order of the text: "a,b,c" gives three, a text without a comma gives
  // one. Nothing is loaded here; the new list counts from the next LoadInterstitial. With no text
  // the list stays empty and the load uses `id` as it stands.
  interTierShow.clear();
  const std::string tiers = Bridge() ? Bridge()->GetAdSettings({"TierShow"}).InterTier : std::string();
  if (tiers.empty()) return;
  std::size_t from = 0;
  while (true) {
    const std::size_t comma = tiers.find(',', from);
    interTierShow.push_back(tiers.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
}

// ---- App-open ads -----------------------------------------------------------------------------------------

bool AdmobController::IsAppOpenAdAvailable() {
  // The ad must be loaded, not on screen already, still held by the SDK and not yet expired.
  return appOpenLoaded_ && !isShowingAppOpenAd && Sdk().IsReady(AdFormat::AppOpen) && Now() < appOpenExpireTime;
}

AdRequestState AdmobController::GetAppOpenRequestState() {
  // Pending lasts until the frame after the answer. Once the ad has been discarded, a request that
  // was filled reads as NoFill.
  if (!isDoneRequest_) return AdRequestState::Pending;
  return appOpenFilled_ && appOpenLoaded_ ? AdRequestState::Filled : AdRequestState::NoFill;
}

void AdmobController::DestroyAppOpenAd() {
  if (appOpenLoaded_) Sdk().Discard(AdFormat::AppOpen);
  appOpenLoaded_ = false;
}

void AdmobController::RequestAndLoadAppOpenAd() {
  // A usable ad is kept rather than replaced, and without an ad unit nothing is requested, so the
  // request state does not change either.
  if (IsAppOpenAdAvailable() || openAdsId.empty()) return;
  DestroyAppOpenAd();
  DebugLog("Requesting App Open ad");
  isDoneRequest_ = false;
  const int request = ++appOpenRequest_;
  engine::Ref<AdmobController> self(this);
  // The flag is on the heap because copies of the callback must share it; a captured bool would be
  // separate in each copy.
  auto answered = std::make_shared<bool>(false);
  Sdk().Load(AdFormat::AppOpen, openAdsId, [self, request, answered](const AdLoadAnswer& answer) {
    // One answer per request, and only to the newest request: a network that answers twice or late is ignored.
    if (!self || *answered || request != self->appOpenRequest_) return;
    *answered = true;
    self->OnAppOpenLoaded(answer);
  });
}

void AdmobController::MarkRequestDone() {
  // Put off by one frame, so appOpenFilled_ already holds the answer when a caller polling
  // GetAppOpenRequestState sees the request as done.
  NextFrame([this] {
    DebugLog("Done Request.");
    isDoneRequest_ = true;
  });
}

void AdmobController::OnAppOpenLoaded(const AdLoadAnswer& answer) {
  MarkRequestDone();
  // An unfilled request and a failed one are treated alike: both set failedToLoadAOA, from which
  // Update schedules the retry, and both lengthen the next wait.
  appOpenFilled_ = answer.IsFilled();
  if (answer.IsFilled()) {
    appOpenLoaded_ = true;
    appOpenExpireTime = Now() + APPOPEN_TIMEOUT;
    failedToLoadAOA = false;
    if (Bridge()) Bridge()->LogAdsEvent(AdsEvent::AoaLoad, std::nullopt, "");
    return;
  }
  DebugLogError("App open ad failed to load: " + answer.error);
  failedToLoadAOA = true;
  ++currentRetryAppOpenAds;
  if (Bridge()) Bridge()->LogAdsEvent(AdsEvent::AoaFail, placementAOA, "error_code_" + answer.error);
}

void AdmobController::ShowAppOpenAd(const std::string& placement) {
  BridgeController* bridge = Bridge();
  // Any closed gate returns without showing and without a callback; the overload with onClose
  // notices that from isShowingAppOpenAd.
  if (!RemoteConfig::instance || !bridge || !bridge->servicesReady) return;
  if (!bridge->GetAdSettings({"CanShowAOA"}).CanShowAOA || !IsOnline()) return;
  if (!IsAppOpenAdAvailable()) {
    if (Now() >= appOpenExpireTime) RequestAndLoadAppOpenAd();  // none, or one that has expired
    return;
  }
  placementAOA = placement;
  DebugLog("Show AOA");
  // Set before Show, because the SDK may run handlers inside that call. Set afterwards, it would
  // overwrite the false written by an ad that failed at once, and further shows would stay
  // blocked.
  isShowingAppOpenAd = true;
  const int show = ++appOpenShow_;
  // Shared by the closed and failedToShow handlers: whichever comes first ends the show, and the
  // other is then ignored.
  auto ended = std::make_shared<bool>(false);
  engine::Ref<AdmobController> self(this);
  auto current = [self, show] { return self && self->appOpenShow_ == show; };
  AdShowHandlers handlers;
  handlers.opened = [self, current, ended] {
    if (!current() || *ended) return;
    self->DebugLog("App open ad opened");
    if (!Bridge()) return;
    // While this is set, OnAppStateChanged shows no app-open ad when the player returns from the
    // ad's page.
    Bridge()->resumeFromAds = true;
    Bridge()->HideBanner();
    Bridge()->LogAdsEvent(AdsEvent::AoaShow, self->placementAOA, "");
  };
  handlers.closed = [self, current, ended] {
    if (!current() || *ended) return;
    *ended = true;
    self->DebugLog("App open ad closed");
    self->isShowingAppOpenAd = false;
    self->DestroyAppOpenAd();
    if (Bridge()) {
      Bridge()->resumeFromAds = false;
      Bridge()->ShowBanner();
    }
    self->RequestAndLoadAppOpenAd();
    // Last, so the caller's callback finds the spent ad gone, the banner back and the next request
    // under way.
    self->FinishAppOpen();
  };
  handlers.failedToShow = [self, current, ended](const std::string& error) {
    if (!current() || *ended) return;
    *ended = true;
    self->DebugLogError("App open ad failed to show: " + error);
    self->isShowingAppOpenAd = false;
    self->DestroyAppOpenAd();
    if (Bridge()) Bridge()->resumeFromAds = false;
    // A failed show waits a fixed time instead of the growing load pause. RunDue sends the request
    // when it is due.
    self->appOpenRequestAt_ = self->GameTime() + kAppOpenShowFailRetry;
    if (Bridge()) Bridge()->LogAdsEvent(AdsEvent::AoaFail, self->placementAOA, "error_code_" + error);
    self->FinishAppOpen();
  };
  handlers.paid = [self](double value, const std::string& currency) {
    if (!self) return;
    char text[64];
    // snprintf cuts the line to the buffer, so a long currency text cannot overrun it.
    std::snprintf(text, sizeof text, "App open ad paid %g %s.", value, currency.c_str());
    self->DebugLog(text);
  };
  handlers.clicked = [self] {
    if (self) self->DebugLog("App open ad clicked");
  };
  Sdk().Show(AdFormat::AppOpen, placement, std::move(handlers));
}

void AdmobController::ShowAppOpenAd(const std::string& placement, Action onClose) {
  FinishAppOpen();  // a caller still waiting for an earlier ad hears of it first: each close runs once
  onAppOpenClose_ = std::move(onClose);
  ShowAppOpenAd(placement);
  // Nothing is on screen: a gate refused, or the ad already ended inside the call. In the second
  // case the callback has been taken and this does nothing.
  if (!isShowingAppOpenAd) FinishAppOpen();
}

void AdmobController::FinishAppOpen() {
  // Taken out of the member before it runs, because the callback may ask for another ad and store
  // a new one there. The explicit null is needed as a moved-from function has no defined content.
  Action close = std::move(onAppOpenClose_);
  onAppOpenClose_ = nullptr;
  if (close) close();
}

void AdmobController::OnAppStateChanged(bool foreground) {
  if (!IsInstance()) return;
  DebugLog(std::string("App State is ") + (foreground ? "Foreground" : "Background"));
  // The conditions are tested in the next frame, with the state as it is then.
  NextFrame([this, foreground] {
    // Coming back from a full-screen ad (the player only left for its page) shows nothing.
    // Nor during a jump in flight: the player came back to the jump.
    if (foreground && initialized && Bridge() && !Bridge()->resumeFromAds && !Bridge()->IsHoldingAds())
      ShowAppOpenAd("backtogame_aoa");
  });
}

// ---- Interstitials ----------------------------------------------------------------------------------------

bool AdmobController::IsInterAdsReady() { return interLoaded_ && Sdk().IsReady(AdFormat::Interstitial); }

void AdmobController::LoadInterstitial() {
  // An ad still held is given up first, so a load always starts with none.
  if (interLoaded_) Sdk().Discard(AdFormat::Interstitial);
  interLoaded_ = false;
  if (!interTierShow.empty()) {
    // The list may have become shorter since the index was set: index 2 with two tiers starts
    // again at 0.
    if (tierIndex < 0 || tierIndex >= static_cast<int>(interTierShow.size())) tierIndex = 0;
    id = interTierShow[tierIndex];
  }
  if (id.empty()) return;
  const int request = ++interRequest_;
  engine::Ref<AdmobController> self(this);
  auto answered = std::make_shared<bool>(false);
  Sdk().Load(AdFormat::Interstitial, id, [self, request, answered](const AdLoadAnswer& answer) {
    if (!self || *answered || request != self->interRequest_) return;
    *answered = true;
    self->OnInterstitialLoaded(answer);
  });
}

void AdmobController::OnInterstitialLoaded(const AdLoadAnswer& answer) {
  if (answer.IsFilled()) {
    retryAttemptInter = 0;
    // The next load begins again with the first tier, whichever tier was filled this time.
    tierIndex = 0;
    interLoaded_ = true;
    if (Bridge()) Bridge()->LogAdsEvent(AdsEvent::InterAdmobLoad, std::nullopt, "");
    return;
  }
  std::string line = "Admob inter tier: " + std::to_string(tierIndex);
  // The bounds are tested because a load can also run from `id` alone, with no tiers listed.
  if (tierIndex >= 0 && tierIndex < static_cast<int>(interTierShow.size())) line += " va " + interTierShow[tierIndex];
  DebugLogError(line + " " + answer.error);
  if (Bridge()) Bridge()->LogAdsEvent(AdsEvent::InterAdmobFail, "", "error_code_" + answer.error);
  // With three tiers, a failure of the first loads the second after 2 seconds, and its failure
  // loads the third after 4. When that fails too, the index returns to 0 and no load is scheduled.
  // The attempt count is cleared only by a filled answer, so a later cycle starts with a longer
  // pause, up to the cap.
  ++retryAttemptInter;
  ++tierIndex;
  // The next tier after a growing pause; after the last one the cycle rests until the next show attempt.
  if (tierIndex < static_cast<int>(interTierShow.size())) interLoadAt_ = GameTime() + Backoff(retryAttemptInter);
  else tierIndex = 0;
}

void AdmobController::ShowInterAds(const std::string& placement, Action onClose) {
  // A caller still waiting for an earlier close hears it first: each close callback runs exactly once.
  if (onIntersitialClose) CloseInterstitial();
  onIntersitialClose = std::move(onClose);
  placementInter = placement;
  if (!IsInterAdsReady()) {
    DebugLogError("Interstitial ad is not ready yet.");
    // The caller goes on at once, and the load queued by CloseInterstitial restarts a tier cycle
    // that had come to rest.
    CloseInterstitial();
    return;
  }
  DebugLog("Showing interstitial ad.");
  if (Bridge()) Bridge()->resumeFromAds = true;
  interLoaded_ = false;  // a shown ad is spent
  const int show = ++interShow_;
  auto ended = std::make_shared<bool>(false);
  engine::Ref<AdmobController> self(this);
  auto current = [self, show] { return self && self->interShow_ == show; };
  AdShowHandlers handlers;
  handlers.opened = [self, current] {
    if (current() && Bridge()) Bridge()->LogAdsEvent(AdsEvent::InterAdmobShow, self->placementInter, "");
  };
  handlers.clicked = [self, current] {
    if (current() && Bridge()) Bridge()->LogAdsEvent(AdsEvent::InterAdmobClick, self->placementInter, "");
  };
  // Unlike the closing handlers this one does not look at `ended`, so a payment reported after the
  // close still counts until a newer show begins.
  handlers.paid = [self, current](double value, const std::string& currency) {
    if (!current()) return;
    self->ReportRevenue(value);
    char text[64];
    std::snprintf(text, sizeof text, "Interstitial ad paid %g %s.", value, currency.c_str());
    self->DebugLog(text);
  };
  handlers.closed = [self, current, ended] {
    if (!current() || *ended) return;
    *ended = true;
    if (BridgeController* bridge = Bridge()) {
      // The two intervals run on different clocks, real time and game time. Both are stamped
      // before the callback runs, and only for an ad that closed: a failed show leaves the
      // intervals as they were.
      bridge->lastTimeShowAd = static_cast<float>(self->GetEngine().GetTime().GetRealtimeSinceStartup());
      bridge->lastTimeShowAdIngame = static_cast<float>(self->GameTime());
    }
    self->CloseInterstitial();
  };
  handlers.failedToShow = [self, current, ended](const std::string& error) {
    if (!current() || *ended) return;
    *ended = true;
    self->CloseInterstitial();
    if (Bridge()) Bridge()->LogAdsEvent(AdsEvent::InterAdmobFail, self->placementInter, "error_code_" + error);
  };
  Sdk().Show(AdFormat::Interstitial, placement, std::move(handlers));
}

void AdmobController::CloseInterstitial() {
  // Emptied before the callback runs, so a callback that shows another ad can store its own close
  // without this call erasing it.
  Action close = std::move(onIntersitialClose);
  onIntersitialClose = nullptr;
  if (close) close();
  // The next load waits for the following frame, and resumeFromAds stays set until then.
  NextFrame([this] {
    LoadInterstitial();
    if (Bridge()) Bridge()->resumeFromAds = false;
  });
}

void AdmobController::ReportRevenue(double value) {
  BridgeController* bridge = Bridge();
  if (!bridge) return;
  char amount[32];
  // Rounded to four decimals: 0.00126 is reported as 0.0013. The batch below adds the unrounded
  // value.
  std::snprintf(amount, sizeof amount, "%.4f", value);
  const AnalyticsParameters impression{{"ad_platform", std::string("Admob")}, {"ad_source", std::string("admob")},
                                       {"ad_unit_name", std::string("inter")}, {"ad_format", std::string("custom")},
                                       {"value", std::string(amount)},         {"currency", std::string("USD")}};
  bridge->LogEvent("ad_impression", impression);
  bridge->LogEvent("ad_admob_impression_abi", impression);
  // Revenue is sent in batches of at least the threshold; what is below it waits in the store across starts.
  auto* store = GetEngine().GetService<engine::PreferenceStore>();
  double cache = (store ? store->GetFloat("TaichiTroasCache", 0.f) : 0.f) + value;
  const float threshold = bridge->GetAdSettings({"taichi_threshold"}).TaichiThreshold;
  // The whole sum is sent, not just the threshold: with 0.015 waiting, a payment of 0.01 and a
  // threshold of 0.02, one batch of 0.025 goes out and the cache returns to 0.
  if (cache >= threshold) {
    const AnalyticsParameters revenue{{"value", cache}, {"currency", std::string("USD")}};
    bridge->LogEvent("Total_Ads_Revenue", revenue);
    std::string name = "ads_revenue_" + ShortText(threshold);
    // The threshold becomes part of the event name with its point replaced: 0.02 gives
    // "ads_revenue_0_02".
    std::replace(name.begin(), name.end(), '.', '_');
    bridge->LogEvent(name, revenue);
    cache = 0.0;
  }
  // Written after either outcome, so a batch that was sent is not counted again at the next
  // payment. Without a store, each payment is weighed against the threshold alone.
  if (store) store->SetFloat("TaichiTroasCache", static_cast<float>(cache));
}

// ---- What the bridge asks ---------------------------------------------------------------------------------

void AdmobController::ShowInterstitial(const std::string& placement, Action onClose) {
  ShowInterAds(placement, std::move(onClose));
}

void AdmobController::ShowRewarded(const std::string&, Action, Action onFail) {
  // The direct network serves no rewarded videos.
  if (onFail) onFail();
}
