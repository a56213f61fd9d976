/*
 * Gates and routes ad requests, forwards analytics calls, and keeps the ad settings in step with
 * the preference store. Control enters three ways: the start-up coroutine waits for the services
 * and then a touch, the per-frame update sends the opening events and runs the idle timer, and
 * screens call the rest directly. The two interstitial paths share the time stamps and the
 * startShow flag, so an idle ad also delays the next requested one. Ad callbacks pass through a
 * run-once wrapper before a network gets them. Settings are loaded afresh where they are used, so
 * a stored change takes effect at the next read.
 */
#include "monetization/BridgeController.h"

#include <memory>

#include "engine/core/Core.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Ui.h"
#include "kit/ConnectInternetManager.h"
#include "kit/MyTime.h"
#include "monetization/AnalyticsManager.h"
#include "monetization/RemoteConfig.h"

namespace {

// Wraps a callback so that it runs at most once however often the wrapper is called: a network that reports
// a close twice (closed, then failed) must not run a screen's next step twice.
BridgeController::Action Once(BridgeController::Action action) {
  // An empty callback stays empty instead of becoming a wrapper around nothing, so callers can
  // still test the result before calling it.
  if (!action) return {};
  // Copying a std::function copies its captures. Holding the callback through a shared pointer
  // makes all copies of the wrapper share one pending call, so a network that keeps two copies
  // still triggers it once.
  auto pending = std::make_shared<BridgeController::Action>(std::move(action));
  return [pending] {
    if (!*pending) return;
    // The callback is taken out and the slot cleared before it runs. If it leads back into the
    // same wrapper, the inner call finds the slot empty and returns.
    BridgeController::Action run = std::move(*pending);
    *pending = nullptr;
    run();
  };
}

// Fills with zeros on the left up to width: 7 at width 3 gives "007", while 1234 at width 3 stays
// "1234". Negative numbers are left alone, as the zeros would land before the sign ("0-5").
std::string Padded(int value, int width) {
  std::string text = std::to_string(value);
  if (value >= 0 && static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), '0');
  return text;
}

}  // namespace

void BridgeController::Awake() {
  // An instance that fails to claim the singleton registers nothing, and Start and OnDestroy then
  // return early for it as well.
  if (!ClaimInstance()) return;
  GetEngine().SetService<Mossgate::TimeServiceBridge>(this);
}

void BridgeController::OnDestroy() {
  if (!IsInstance()) return;
  ReleaseInstance();
  // Clears the service only while it still points here; a bridge registered since then stays in
  // place.
  if (GetEngine().GetService<Mossgate::TimeServiceBridge>() == this)
    GetEngine().SetService<Mossgate::TimeServiceBridge>(nullptr);
}

bool BridgeController::IsTimeServiceDone() const {
  // The replaceable function decides alone when set. Otherwise a time service that does not exist
  // yet counts as not done, which keeps StartUp waiting.
  if (timeServiceDone) return timeServiceDone();
  return Mossgate::MyTime::instance && Mossgate::MyTime::instance->isDoneStart;
}

void BridgeController::Start() {
  if (!IsInstance()) return;
  StartCoroutine(StartUp());
}

// ---- Stored settings -------------------------------------------------------------------------------------

engine::PreferenceStore* BridgeController::Store() const { return GetEngine().GetService<engine::PreferenceStore>(); }

// Although const, this remembers damaged keys in a mutable set. insert reports true only for a new
// key, so the per-frame read of the idle check logs a damaged key once instead of flooding the
// log.
AdSettings BridgeController::GetAdSettings(std::initializer_list<std::string_view> only) const {
  const auto* store = Store();
  if (!store) return {};
  std::vector<std::string> damaged;
  AdSettings settings = AdSettings::Load(*store, &damaged, only);
  for (const std::string& key : damaged)
    if (reportedDamage_.insert(key).second)
      engine::Log::Error("BridgeController: stored ad setting \"" + key + "\" is damaged, its default is used");
  return settings;
}

void BridgeController::SetAdSettings(const AdSettings& settings) {
  StoreAdSettings(settings, settings.ChangedKeys(GetAdSettings()));
}

void BridgeController::StoreAdSettings(const AdSettings& settings, const std::vector<std::string>& keys) {
  // Checked before the store is looked up, so having nothing to save is not reported as lost
  // settings.
  if (keys.empty()) return;
  if (auto* store = Store()) settings.Store(*store, keys);
  else engine::Log::Error("BridgeController: no preference store, lost the ad settings");
}

// ---- Start-up and the idle interstitial ------------------------------------------------------------------

engine::Routine BridgeController::StartUp() {
  auto& time = GetEngine().GetTime();
  // Both intervals count from here at first. The two stamps use different clocks, real time for
  // requested interstitials and game time for the idle one, and must not be compared with each
  // other.
  lastTimeShowAd = static_cast<float>(time.GetRealtimeSinceStartup());
  lastTimeShowAdIngame = static_cast<float>(time.GetTime());
  auto isRemoteConfigUp = [] { return RemoteConfig::instance != nullptr; };
  co_await engine::WaitUntil(isRemoteConfigUp);
  auto isServicesReady = [this] { return servicesReady; };
  co_await engine::WaitUntil(isServicesReady);
  auto isTimeServiceDone = [this] { return IsTimeServiceDone(); };
  co_await engine::WaitUntil(isTimeServiceDone);
  auto isTouched = [this] { return GetEngine().GetInput().GetTouchCount() > 0; };
  co_await engine::WaitUntil(isTouched);
  // Diagnostics stay on only for a first touch of exactly three fingers in the upper half of the screen.
  const auto& input = GetEngine().GetInput();
  const auto* canvas = GetEngine().GetService<engine::UiCanvas>();
  // With a canvas 1280 high the limit is 640: a touch at y 639 counts as upper, one at 640 does
  // not. Without a canvas 360 is used.
  const float half = canvas ? canvas->GetScreenSize().y * 0.5f : 360.f;
  int upper = 0;
  for (const auto& touch : input.GetTouches())
    if (touch.position.y < half) ++upper;  // window pixels grow downward
  // The flag begins as true, so it is cleared first for the toggle to end at true. In the other
  // case listeners are still told false, because the mode they could read until now was true.
  _isDeviceTest = false;
  if (upper == 3) ChangeTestMode();
  else onTestModeChanged.Invoke(false);
}

void BridgeController::FirstOpenProperties() {
  // The flag is stored after both properties are set, so a run that ends in between sets them
  // again next time instead of losing them.
  if (ints_.ReadInt("IsFirstOpen", 0) != 0) return;
  SetUserProperty("level_reach", "1");
  SetPropertyAppVersion();
  ints_.WriteInt("IsFirstOpen", 1);
}

// Only marks the event as due; LogOpeningEvents sends it from a later update. The mark has to be
// set before the opening events go out, since that function does nothing more in the same run
// afterwards.
void BridgeController::LogAppOpen() { appOpenPending_ = true; }

// Waits for the consent to collect usage data: logged before it, these would be dropped, and the first open's
// properties would then be marked as sent without ever being collected.
void BridgeController::LogOpeningEvents() {
  // Without an analytics manager there is no consent to wait for, so only servicesReady holds this
  // back.
  if (openingLogged_ || !servicesReady || (analytics && !analytics->IsCollecting())) return;
  openingLogged_ = true;
  if (appOpenPending_) LogEvent("app_open");
  appOpenPending_ = false;
  FirstOpenProperties();
}

void BridgeController::Update() {
  LogOpeningEvents();
  UpdateIdleInterstitial();
}

void BridgeController::UpdateIdleInterstitial() {
  // Every frame: only the two settings this check needs, not all seventeen.
  const AdSettings settings = GetAdSettings({"CanShowAdsIngame", "TimeShowAdsIngame"});
  // The other fields of this copy hold defaults, not stored values; a check added here that needs
  // another setting must add its key to the list above.
  if (!settings.CanShowAdsIngame) return;
  auto& engine = GetEngine();
  const float now = static_cast<float>(engine.GetTime().GetTime());
  const auto& input = engine.GetInput();
  // Presses and releases restart the idle time, by mouse or by touch. A finger merely resting or
  // moving between those phases does not.
  bool pointer = input.GetMouseButtonDown(0) || input.GetMouseButtonUp(0);
  for (const auto& touch : input.GetTouches())
    pointer = pointer || touch.phase == engine::TouchPhase::Began || touch.phase == engine::TouchPhase::Ended ||
              touch.phase == engine::TouchPhase::Canceled;
  if (pointer || IsHoldingAds()) lastTimeShowAdIngame = now;  // the idle time counts from the end of a jump
  if (!isLoadGameSuccess) return;
  // Runs once, in the first update after loading succeeded, so that time spent loading is not
  // counted as idle.
  if (!adsingame) {
    adsingame = true;
    lastTimeShowAdIngame = now;
  }
  // With a setting of 30 and the last touch at second 100, the ad is asked for at 130. The stamp
  // moves before the request, so the next frame does not ask again even if no ad appears.
  if (now - lastTimeShowAdIngame >= settings.TimeShowAdsIngame) {
    lastTimeShowAdIngame = now;
    ShowInterIdle();
  }
}

void BridgeController::ShowInterIdle() {
  // On closing, both clocks restart and startShow is set: the idle ad uses up the early first
  // interstitial and makes ShowInterstitial wait a full interval.
  Action onClosed = [this] {
    startShow = true;
    lastTimeShowAdIngame = static_cast<float>(GetEngine().GetTime().GetTime());
    lastTimeShowAd = static_cast<float>(GetEngine().GetTime().GetRealtimeSinceStartup());
  };
  const std::string placement = "ingame_ads";
  // The mediated network goes first if it has an ad. The direct one is the last resort and is
  // asked without checking availability.
  if (Mediated().IsInterstitialAvailable()) Mediated().ShowInterstitial(placement, Once(std::move(onClosed)));
  else Direct().ShowInterstitial(placement, Once(std::move(onClosed)));
}

// ---- Advertising ------------------------------------------------------------------------------------------

AdNetwork& BridgeController::Mediated() { return AdsManager ? *AdsManager : noAds_; }
AdNetwork& BridgeController::Direct() { return admobController ? *admobController : noAds_; }

// Asking has an effect: a true answer sets startShow and so spends the early pass. With an
// interval of 60, the last ad at 0 and OpenAdsOnAwake on, a first question at second 20 gets true,
// a second one at 30 gets false, and from 60 on it is true again.
bool BridgeController::IsInterReady() {
  const AdSettings settings = GetAdSettings();
  const float interval = settings.TimeShowAds;
  const bool openAdsOnAwake = settings.OpenAdsOnAwake;
  engine::Log::Error("Time Inter : " + std::to_string(static_cast<int>(interval)) + "     " +
                     (openAdsOnAwake ? "True" : "False"));
  const float now = static_cast<float>(GetEngine().GetTime().GetRealtimeSinceStartup());
  bool ready = now - lastTimeShowAd >= interval;
  if (!ready && !startShow && openAdsOnAwake) ready = true;  // the run's first interstitial may come early
  if (ready) startShow = true;
  return ready;
}

void BridgeController::ShowInterstitial(const std::string& placement, Action onClosed, bool) {
  Action closeOnce = Once(std::move(onClosed));
  if (!IsInterReady()) {
    // When no ad is due the close callback runs at once, inside this call, so the screen still
    // moves on. Callers must be ready for it before ShowInterstitial returns.
    if (closeOnce) closeOnce();
    return;
  }
  // The networks call back with nothing when the caller gave nothing; they always get a callable.
  if (!closeOnce) closeOnce = [] {};
  if (Mediated().IsInterstitialAvailable()) Mediated().ShowInterstitial(placement, std::move(closeOnce));
  else Direct().ShowInterstitial(placement, std::move(closeOnce));
}

void BridgeController::ShowRewarded(const std::string& placement, Action onRewarded, Action) {
  // A failed or skipped video leaves the screen as it was: the failure callback is never run.
  if (!Mediated().IsRewardVideoAvailable()) return;
  Mediated().ShowRewarded(placement, Once(std::move(onRewarded)), [] {});
}

bool BridgeController::IsRewardReady() { return Mediated().IsRewardVideoAvailable(); }

void BridgeController::ShowBanner() {
  // Records that the game wants the banner, separately from IsBannerShowing, which is not changed
  // here.
  canShowBanner = true;
  Mediated().ShowBanner();
}

void BridgeController::HideBanner() {
  canShowBanner = false;
  Mediated().HideBanner();
  engine::Log::Info("=====Banner Hide success!=====");
}

void BridgeController::ShowIntersitialRewardedAd(Action onRewarded, Action) {
  if (onRewarded) onRewarded();
}

void BridgeController::LoadNative(int id) { engine::Log::Info("NATIVE -----x- load" + std::to_string(id)); }
void BridgeController::ShowNative() { engine::Log::Info("NATIVE -----x- show"); }
void BridgeController::HideNative() { engine::Log::Info("NATIVE -----x- hide"); }

bool BridgeController::HasInternet() const {
  // As with the time service, the replaceable function has the last word, and a missing
  // connectivity checker counts as offline.
  if (internetReachable) return internetReachable();
  return Mossgate::ConnectInternetManager::instance && Mossgate::ConnectInternetManager::instance->isOnline;
}

bool BridgeController::CheckAppInstallation(const std::string& bundleId) const {
  // A desktop has no package manager to ask about phone apps.
  return false;
}

// ---- Analytics --------------------------------------------------------------------------------------------

void BridgeController::LogEvent(const std::string& eventName) {
  // With no manager linked the call ends here, so game code can log without testing the link. The
  // other forwarding methods do the same.
  if (analytics) analytics->LogEvent(eventName);
}
void BridgeController::LogEvent(const std::string& eventName, const std::string& paramName,
                                const std::string& paramValue) {
  if (analytics) analytics->LogEvent(eventName, paramName, paramValue);
}
void BridgeController::LogEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
  if (analytics) analytics->LogEvent(eventName, parameters);
}
void BridgeController::LogAdsEvent(AdsEvent eventType, std::optional<std::string> placement,
                                   const std::string& errorMsg) {
  if (analytics) analytics->LogAdsEvent(eventType, std::move(placement), errorMsg);
}
void BridgeController::SetUserProperty(const std::string& name, const std::string& value) {
  if (analytics) analytics->SetUserProperty(name, value);
}
void BridgeController::SetPropertyRetendDay(const std::string& value) { SetUserProperty("retent_type", value); }
void BridgeController::SetPropertyDayPlayed(const std::string& value) { SetUserProperty("days_playing", value); }
void BridgeController::SetPropertyLevel(const std::string& value) { SetUserProperty("level_reach", value); }
// Reads appVersion at the moment of the call, so the text must be set before the opening events go
// out.
void BridgeController::SetPropertyAppVersion() { SetUserProperty("app_version", appVersion); }
void BridgeController::SetPropertyCoinSpend(const std::string& value) { SetUserProperty("total_spent", value); }
void BridgeController::SetPropertyCoinEarn(const std::string& value) { SetUserProperty("total_earn", value); }

std::string BridgeController::PadLevel(int level) { return Padded(level, 3); }
std::string BridgeController::PadMap(int level) { return Padded(level, 4); }

// The flag lives in the preference store, so "first" means first across runs, not just in this
// one. Only a stored 1 counts as taken.
bool BridgeController::TakeOnceFlag(const std::string& key) {
  if (ints_.ReadInt(key.c_str(), 0) == 1) return false;
  ints_.WriteInt(key.c_str(), 1);
  return true;
}

void BridgeController::LogLevelStartWithParameter(int level) {
  LogEvent("start_level", AnalyticsParameters{{"level", static_cast<std::int32_t>(level)}});
  // The first start of level 7 stores "playlevel_7" and logs "level_start_007"; later starts log
  // "level_retry_007". The key is unpadded and the event name padded. Changing the key would make
  // levels already played count as new.
  const bool first = TakeOnceFlag("playlevel_" + std::to_string(level));
  LogEvent((first ? "level_start_" : "level_retry_") + PadLevel(level));
}

void BridgeController::LogLevelStartWithParameterGame2(int level) {
  LogEvent("start_map", AnalyticsParameters{{"map", static_cast<std::int32_t>(level)}});
  // Maps have their own key prefix, so level 7 and map 7 are counted apart; the event name has
  // four digits, as in "map_start_0007".
  const bool first = TakeOnceFlag("playmap_" + std::to_string(level));
  LogEvent((first ? "map_start_" : "map_retry_") + PadMap(level));
}

void BridgeController::LogLevelCompleteWithParameter(int level) {
  LogEvent("win_level", AnalyticsParameters{{"level", static_cast<std::int32_t>(level)}});
  // Each win logs "win_level", but the numbered completion event goes out only for the first win
  // of that level.
  if (TakeOnceFlag("winlevel_" + std::to_string(level))) LogEvent("level_complete_" + PadLevel(level));
}

void BridgeController::LogLevelFailWithParameter(int level) {
  LogEvent("lose_level", AnalyticsParameters{{"level", static_cast<std::int32_t>(level)}});
}

void BridgeController::LogSpendCurrency(const std::string& typeCurrency, int amountSpend,
                                        const std::string& itemName) {
  LogEvent("spend_virtual_currency", AnalyticsParameters{{"virtual_currency_name", typeCurrency},
                                                         {"value", static_cast<std::int32_t>(amountSpend)},
                                                         {"item_name", itemName}});
}

void BridgeController::LogEarnCurrency(const std::string& typeCurrency, int amountEarn, const std::string& source) {
  LogEvent("earn_virtual_currency", AnalyticsParameters{{"virtual_currency_name", typeCurrency},
                                                        {"value", static_cast<std::int32_t>(amountEarn)},
                                                        {"source", source}});
}

// ---- Remote values ----------------------------------------------------------------------------------------

void BridgeController::GetData(const std::string& platform) {
  RemoteConfig* remote = RemoteConfig::instance;
  if (!remote) {
    engine::Log::Warning("BridgeController: remote values asked for without a remote configuration");
    return;
  }
  // Loads every setting, not a selection, so that those without a remote value keep what was
  // stored. Only the keys reported as taken are written back.
  AdSettings settings = GetAdSettings();
  const auto taken = settings.ApplyRemote(platform, [remote](const std::string& key) { return remote->GetValue(key); });
  StoreAdSettings(settings, taken);
  // Comes after the write, so whatever is read from the store during this call already has the new
  // values.
  Direct().LoadDataInter();
}

// ---- Diagnostics ------------------------------------------------------------------------------------------

void BridgeController::ChangeTestMode() {
  // Flips the state rather than setting it, so the result depends on the current mode; StartUp
  // clears the flag first for that reason.
  _isDeviceTest = !_isDeviceTest;
  onTestModeChanged.Invoke(_isDeviceTest);
}
