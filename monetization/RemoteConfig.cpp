/*
 * Loads the kept document in Awake, then from Start waits for the bridge, marks the services ready
 * and fetches in a coroutine. Each way a fetch can end leads to FetchComplete, which logs the
 * outcome and, on success, keeps the text on disk, replaces the values and then tells the bridge
 * and the cross promotion. A failed fetch leaves the values as they were.
 */
#include "monetization/RemoteConfig.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Core.h"
#include "engine/prefs/Prefs.h"
#include "engine/web/Web.h"
#include "monetization/BridgeController.h"
#include "monetization/ConstRemoteConfig.h"
#include "monetization/RemoteConfigDocument.h"
#include "monetization/UrlOpener.h"

namespace {

// Removes the platform prefix and compares the whole rest with the known names: for the platform
// "android_", the first 8 characters are cut off.
bool IsKnownKey(const std::string& key, const std::string& platform) {
  if (!key.starts_with(platform)) return false;
  const std::string_view name = std::string_view(key).substr(platform.size());
  return std::find(ConstRemoteConfig::kAll.begin(), ConstRemoteConfig::kAll.end(), name) !=
         ConstRemoteConfig::kAll.end();
}

}  // namespace

void RemoteConfig::Awake() {
  if (!ClaimInstance()) return;
  // Done this early so that GetValue can answer from the last document before a fetch has
  // finished, or when none succeeds.
  LoadKeptDocument();
}

void RemoteConfig::OnDestroy() {
  ReleaseInstance();
}

void RemoteConfig::Start() {
  if (!IsInstance()) return;
  StartCoroutine(StartServices());
}

engine::Routine RemoteConfig::StartServices() {
  // The desktop's services need no platform check: they are available as soon as the game runs.
  dependencyStatus = Available;
  auto isBridgeUp = [] { return BridgeController::instance != nullptr; };
  // The bridge may come up later than this component, and the steps below use its instance without
  // a check.
  co_await engine::WaitUntil(isBridgeUp);
  BridgeController::instance->LogAppOpen();
  BridgeController::instance->servicesReady = true;
  InitializeServices();
}

void RemoteConfig::InitializeServices() {
  engine::Log::Warning("Init Remote Config");
  FetchDataAsync();
  engine::Log::Info("Init Listener Remote Config");
}

void RemoteConfig::FetchDataAsync() {
  engine::Log::Info("Fetching data...");
  StartCoroutine(Fetch());
}

engine::Routine RemoteConfig::Fetch() {
  if (configUrl.empty()) {
    // Having no address counts as cancelled, not faulted, which keeps the log lines at the info
    // level.
    FetchComplete(TaskOutcome::Cancelled, {}, "no configuration address set");
    co_return;
  }
  if (!IsWebAddress(configUrl)) {
    FetchComplete(TaskOutcome::Faulted, {}, "not an http or https address: " + configUrl);
    co_return;
  }
  auto* web = GetEngine().GetService<engine::WebClient>();
  if (!web) {
    FetchComplete(TaskOutcome::Faulted, {}, "no web client");
    co_return;
  }
  // Always from the server: the last document is kept by the game itself.
  std::shared_ptr<engine::WebRequest> request = web->Get(configUrl, {{"Cache-Control", "no-cache"}});
  // Measured on the wall clock, so the limit does not depend on how game time runs.
  const double deadline = GetEngine().GetTime().GetWallClockSeconds() + kFetchTimeoutSeconds;
  auto isAnswered = [this, request, deadline] {
    return request->IsDone() || GetEngine().GetTime().GetWallClockSeconds() >= deadline;
  };
  co_await engine::WaitUntil(isAnswered);
  // Asks the request, not the clock: if the answer and the deadline are both found at the same
  // check, the answer is still used.
  if (!request->IsDone()) {
    FetchComplete(TaskOutcome::Faulted, {}, "no answer within " + std::to_string(int(kFetchTimeoutSeconds)) + " s");
  } else if (request->HasError()) {
    FetchComplete(TaskOutcome::Faulted, {}, request->GetError());
  } else {
    FetchComplete(TaskOutcome::Completed, request->GetText(), {});
  }
}

void RemoteConfig::FetchComplete(TaskOutcome outcome, const std::string& body, const std::string& error) {
  fetchFinished_ = true;
  std::optional<RemoteConfigDocument> document;
  std::string reason = error;
  if (outcome == TaskOutcome::Completed) {
    // A body that arrived but does not parse turns the outcome into a fault, with the parser's
    // reason in place of the empty one. After this, Completed means that a document exists.
    document = RemoteConfigDocument::Parse(body, reason);
    if (!document) outcome = TaskOutcome::Faulted;
  }
  switch (outcome) {
    case TaskOutcome::Cancelled: engine::Log::Info("Fetch canceled."); break;
    case TaskOutcome::Faulted: engine::Log::Info("Fetch encountered an error."); break;
    case TaskOutcome::Completed: engine::Log::Info("Fetch completed successfully!"); break;
  }
  // Playing without the services (no address) is the normal case, not a fault.
  if (!reason.empty())
    engine::Log::Write(configUrl.empty() ? engine::LogLevel::Info : engine::LogLevel::Warning,
                       "RemoteConfig: " + reason + " (" + configUrl + ")");
  lastFetchStatus_ = document ? FetchStatus::Success : FetchStatus::Failure;
  // A cancelled fetch is a failure with reason Invalid, so it skips the "unknown reason" line
  // below; a fault gets Error and logs it.
  lastFailureReason_ = document ? FailureReason::Invalid
                                : (outcome == TaskOutcome::Cancelled ? FailureReason::Invalid : FailureReason::Error);
  engine::Log::Info(std::string("LastFetchStatus: ") +
                    (lastFetchStatus_ == FetchStatus::Success ? "Success" : "Failure"));
  if (lastFetchStatus_ == FetchStatus::Failure) {
    if (lastFailureReason_ == FailureReason::Error) engine::Log::Info("Fetch failed for unknown reason");
    return;
  }
  KeepDocument(body);
  // Comes before the two calls below, so that whatever they read through GetValue is from the new
  // document.
  Activate(std::move(document->values));
  if (BridgeController::instance) BridgeController::instance->GetData(platform);
  if (crossPromotionSetUp) crossPromotionSetUp(platform);
}

void RemoteConfig::Activate(std::map<std::string, nlohmann::json> values) {
  for (const auto& [key, value] : values)
    if (!IsKnownKey(key, platform)) engine::Log::Warning("RemoteConfig: unknown key \"" + key + "\" ignored");
  // Replaces the whole map: a key missing from the new document becomes absent and does not keep
  // its earlier value.
  values_ = std::move(values);
}

RemoteConfigValue RemoteConfig::GetValue(const std::string& key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? RemoteConfigValue() : RemoteConfigValue(it->second);
}

// An empty path means there is no lasting storage; loading and keeping then both do nothing.
std::filesystem::path RemoteConfig::KeptDocumentFile() const {
  auto* store = GetEngine().GetService<engine::PreferenceStore>();
  if (!store || !store->IsPersistent()) return {};
  return store->GetFile().parent_path() / "remote-config.json";
}

void RemoteConfig::LoadKeptDocument() {
  const auto file = KeptDocumentFile();
  std::error_code ec;
  if (file.empty() || !std::filesystem::exists(file, ec)) return;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  // The file passes the same checks as a fetched body, so a damaged one is refused and values_
  // stays empty.
  auto document = RemoteConfigDocument::Parse(text.str(), error);
  if (!document) {
    engine::Log::Warning("RemoteConfig: kept document ignored: " + error);
    return;
  }
  values_ = std::move(document->values);
}

void RemoteConfig::KeepDocument(const std::string& text) const {
  const auto file = KeptDocumentFile();
  if (file.empty()) return;
  // Written beside and renamed over, so a crash leaves the old document or the new one, never half of one.
  const auto temporary = std::filesystem::path(file.string() + ".tmp");
  {
    // The inner block closes the stream before the rename, which can fail on an open file on some
    // systems.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    // Buffered text may fail only when it is written out, so the flush has to precede the check.
    // On failure the earlier document is left untouched.
    out.flush();
    if (!out) {
      engine::Log::Warning("RemoteConfig: cannot keep the document in " + file.string());
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, file, ec);
  if (ec) engine::Log::Warning("RemoteConfig: cannot keep the document: " + ec.message());
}
