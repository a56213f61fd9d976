#pragma once
// Starts the analytics and remote-configuration services, fetches the remote values once per start and hands
// them to the bridge (which stores the ad settings) and to the cross promotion. The last document fetched is
// kept in the data folder, so its values answer GetValue on later runs, also offline. Lives for the whole run.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Core.h"
#include "monetization/RemoteConfigValue.h"

namespace engine {
class WebRequest;
}

class RemoteConfig : public engine::Component, public engine::AppSingleton<RemoteConfig> {
 public:

  // Readiness of the services (the phone platform's codes); a desktop's are always 0, available.
  enum DependencyStatus { Available = 0, UnavailableOther = 7 };
  enum class FetchStatus { Success = 0, Failure = 1, Pending = 2 };
  enum class FailureReason { Invalid = 0, Throttled = 1, Error = 2 };
  enum class TaskOutcome { Completed, Faulted, Cancelled };

  static constexpr double kFetchTimeoutSeconds = 8.0;  // wall seconds; the request is abandoned after that

  std::string platform = "android_";
  int dependencyStatus = UnavailableOther;
  // The document's address (http or https); empty: no fetch this start, the stored values stay.
  std::string configUrl;
  // Part of the cross promotion: SetUp(platform) after a successful fetch. Unset until it exists.
  std::function<void(const std::string&)> crossPromotionSetUp;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The fetched (or last kept) value under key, prefix included; absent when none.
  RemoteConfigValue GetValue(const std::string& key) const;
  FetchStatus GetLastFetchStatus() const { return lastFetchStatus_; }
  bool IsFetchFinished() const { return fetchFinished_; }

  void InitializeServices();
  void FetchDataAsync();
  // Handles the end of the fetch (main thread).
  void FetchComplete(TaskOutcome outcome, const std::string& body, const std::string& error);

 private:
  engine::Routine StartServices();
  engine::Routine Fetch();
  std::filesystem::path KeptDocumentFile() const;
  void LoadKeptDocument();
  void KeepDocument(const std::string& text) const;
  void Activate(std::map<std::string, nlohmann::json> values);

  std::map<std::string, nlohmann::json> values_;
  FetchStatus lastFetchStatus_ = FetchStatus::Pending;
  FailureReason lastFailureReason_ = FailureReason::Invalid;
  bool fetchFinished_ = false;
};
