/*
 * Takes the game's analytics calls, writes each to the debug log and, while consent holds, passes
 * it on to the sink and the event log. The LogEvent overloads and LogAdsEvent meet in Send, which
 * checks collecting_; SetUserProperty makes the same check itself. Update reads the stored consent
 * again before it drives the uploader, so an upload step works with the current answer. Every
 * change of consent goes through SetCollecting, which empties the queue on withdrawal.
 */
#include "monetization/AnalyticsManager.h"

#include "engine/core/Core.h"
#include "engine/prefs/Prefs.h"
#include "engine/web/Web.h"
#include "monetization/AnalyticsLog.h"
#include "monetization/AnalyticsSink.h"
#include "monetization/AnalyticsUploader.h"
#include "monetization/ConsentAnswer.h"
#include "monetization/RemoteConfig.h"

namespace {

// Indexed by the AdsEvent number, so the order must follow the enum: entry 14, AoaLoad, is
// "ad_aoa_load". A name left out would leave a null pointer at the end, which the constructor
// would copy into a string.
constexpr const char* kAdsEventNames[kAdsEventCount] = {
    "ads_reward_load",     "ads_reward_click",      "ads_reward_show",     "ads_reward_fail",
    "ads_reward_complete", "ad_inter_fail",         "ad_inter_impression", "ad_inter_load",
    "ad_inter_show",       "ad_inter_click",        "ad_admob_inter_fail", "ad_admob_inter_load",
    "ad_admob_inter_show", "ad_admob_inter_click",  "ad_aoa_load",         "ad_aoa_fail",
    "ad_aoa_show"};

}  // namespace

AnalyticsManager::AnalyticsManager() {
  for (int i = 0; i < kAdsEventCount; ++i) AdsKey[static_cast<AdsEvent>(i)] = kAdsEventNames[i];
}

// Defined here because the header only forward-declares the log and the uploader, and unique_ptr
// needs the complete types to delete them.
AnalyticsManager::~AnalyticsManager() = default;

void AnalyticsManager::Awake() {
  auto* store = GetEngine().GetService<engine::PreferenceStore>();
  // Without a preference store there is no answer to read, which counts as no consent.
  collecting_ = store && ConsentAnswer::Read(*store).analyticsUpload;
  // On this path log_ and uploader_ stay null, so later code checks them; the sink can still
  // receive events.
  if (!store || !store->IsPersistent()) {
    engine::Log::Warning("AnalyticsManager: no data folder, events reach the debug log only");
    return;
  }
  log_ = std::make_unique<AnalyticsLog>(
      AnalyticsLog::Options{store->GetFile().parent_path() / "analytics", logSegmentBytes, logCapBytes});
  uploader_ = std::make_unique<AnalyticsUploader>(*log_, AnalyticsUploader::Options{});
  // Records kept without consent (an answer withdrawn just before a kill, or a log from before collection
  // waited for consent) must not leave with a later one.
  if (!collecting_ && log_->GetPendingCount() > 0)
    engine::Log::Info("AnalyticsManager: no usage data consent, dropped " + std::to_string(log_->DropPending()) +
                      " queued records");
}

void AnalyticsManager::OnDestroy() {
  // The uploader was built on the log, so it goes first.
  uploader_.reset();
  log_.reset();
}

void AnalyticsManager::Update() {
  RefreshConsent();
  if (!uploader_) return;
  if (uploader_->GetEndpoint() != uploadUrl) uploader_->SetEndpoint(uploadUrl);
  auto& engine = GetEngine();
  uploader_->Update(engine.GetService<engine::WebClient>(), engine.GetTime().GetWallClockSeconds(), collecting_);
}

// The stored consent, read again at most once a second (the settings can change it at any time, and reading
// it for every event would cost a store lookup each).
void AnalyticsManager::RefreshConsent() {
  const double now = GetEngine().GetTime().GetRealtimeSinceStartup();
  // consentCheckedAt_ starts at -1, so the first frame always reads. After a check at 10.0 s, a
  // frame at 10.9 s returns here and one at 11.0 s reads again.
  if (consentCheckedAt_ >= 0.0 && now - consentCheckedAt_ < 1.0) return;
  consentCheckedAt_ = now;
  auto* store = GetEngine().GetService<engine::PreferenceStore>();
  SetCollecting(store && ConsentAnswer::Read(*store).analyticsUpload);
}

// Acts at once instead of at the next timed read. That read goes by the stored answer, so the
// answer has to be stored as well or it is undone within about a second.
void AnalyticsManager::ApplyConsent(const ConsentAnswer& answer) { SetCollecting(answer.analyticsUpload); }

void AnalyticsManager::SetCollecting(bool collecting) {
  // Only a change gets past this line, so the timed reads neither repeat the messages nor drop the
  // queue again.
  if (collecting == collecting_) return;
  collecting_ = collecting;
  if (collecting) {
    engine::Log::Info("AnalyticsManager: usage data consented, events are collected from now on");
    return;
  }
  const std::size_t dropped = log_ ? log_->DropPending() : 0;
  engine::Log::Info("AnalyticsManager: usage data consent withdrawn, collection stopped; dropped " +
                    std::to_string(dropped) + " queued records");
}

void AnalyticsManager::Send(const std::string& eventName, const AnalyticsParameters& parameters) {
  if (!collecting_) return;
  if (sink_) sink_->Event(eventName, parameters);
  if (log_) {
    log_->AppendEvent(eventName, parameters);
    ReportDropped();
  }
}

void AnalyticsManager::ReportDropped() {
  // Callers make sure log_ exists. Taking the flag clears it, so each change is reported once.
  if (!log_->TakeDroppedChanged()) return;
  const std::string total = std::to_string(log_->GetDropped());
  engine::Log::Warning("AnalyticsManager: the event log reached its cap; dropped: " + total);
  // This append can itself reach the cap and set the flag again; the new total then goes out with
  // the next event or property, not by recursion.
  log_->AppendProperty("dropped", total);
}

void AnalyticsManager::LogEvent(const std::string& eventName) {
  engine::Log::Info("Analytics: " + eventName);
  Send(eventName, {});
}

void AnalyticsManager::LogEvent(const std::string& eventName, const std::string& paramName,
                                const std::string& paramValue) {
  engine::Log::Info("Analytics: " + eventName + " " + paramName + " " + paramValue);
  Send(eventName, {{paramName, paramValue}});
}

void AnalyticsManager::LogEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
  for (const auto& [key, value] : parameters)
    engine::Log::Info("Analytics: " + eventName + " " + key + " " + AnalyticsValueText(value));
  if (parameters.empty()) engine::Log::Info("Analytics: " + eventName);
  Send(eventName, parameters);
}

void AnalyticsManager::LogAdsEvent(AdsEvent eventType, std::optional<std::string> placement,
                                   const std::string& errorMsg) {
  // The constructor names the values 0 to 16, so a number from outside such as 17 is noted in the
  // debug log and not sent.
  const auto it = AdsKey.find(eventType);
  if (it == AdsKey.end()) {
    engine::Log::Info("gg No such event type " + AdsEventMemberName(eventType));
    return;
  }
  AnalyticsParameters parameters;
  // Without a placement the error text is left out too. An empty placement with the error "no
  // fill" sends errormsg alone.
  if (placement) {
    if (!placement->empty()) parameters.emplace_back("placement", *placement);
    if (!errorMsg.empty()) parameters.emplace_back("errormsg", errorMsg);
  }
  LogEvent(it->second, parameters);
}

void AnalyticsManager::SetUserProperty(const std::string& name, const std::string& value) {
  engine::Log::Info(name + ": " + value);
  if (!collecting_) return;
  if (sink_) sink_->UserProperty(name, value);
  if (log_) {
    log_->AppendProperty(name, value);
    ReportDropped();
  }
}

// Gives empty text both when there is no RemoteConfig and when the entry has no string value, so a
// caller cannot tell either from an entry that is really empty.
std::string AnalyticsManager::GetConfigData(const std::string& cfgName) const {
  if (!RemoteConfig::instance) return {};
  return RemoteConfig::instance->GetValue(cfgName).StringValue().value_or(std::string());
}
