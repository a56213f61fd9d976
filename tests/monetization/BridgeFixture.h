#pragma once
// A headless engine with the bridge, its analytics writer (recorded), the remote configuration and a fake ad
// network whose ads close, fail, finish or get skipped on demand.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "monetization/AdNetwork.h"
#include "monetization/AnalyticsManager.h"
#include "monetization/AnalyticsSink.h"
#include "monetization/BridgeController.h"
#include "monetization/ConsentAnswer.h"
#include "monetization/RemoteConfig.h"
#include "support/GameFixture.h"

struct RecordedEvent {
  std::string name;
  AnalyticsParameters parameters;
};

class RecordingSink : public AnalyticsSink {
 public:
  void Event(const std::string& name, const AnalyticsParameters& parameters) override {
    events.push_back({name, parameters});
  }
  void UserProperty(const std::string& name, const std::string& value) override {
    properties.emplace_back(name, value);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e.name);
    return out;
  }
  std::vector<RecordedEvent> events;
  std::vector<std::pair<std::string, std::string>> properties;
};

// An ad network under the test's control. A shown ad stays on screen until the test closes it.
class FakeAdNetwork : public AdNetwork {
 public:
  bool interReady = false;
  bool rewardReady = false;
  int interShown = 0;
  int rewardShown = 0;
  int bannerShows = 0;
  int bannerHides = 0;
  int loadDataInter = 0;
  std::vector<std::string> placements;
  Action pendingClose, pendingSuccess, pendingFail;
  std::function<void()> onClosedByAd;  // what a real controller does in its close handler

  bool IsInterstitialAvailable() override { return interReady; }
  void ShowInterstitial(const std::string& placement, Action onClose) override {
    ++interShown;
    placements.push_back(placement);
    pendingClose = std::move(onClose);
  }
  bool IsRewardVideoAvailable() override { return rewardReady; }
  void ShowRewarded(const std::string& placement, Action onSuccess, Action onFail) override {
    ++rewardShown;
    pendingSuccess = std::move(onSuccess);
    pendingFail = std::move(onFail);
  }
  void ShowBanner() override { ++bannerShows; }
  void HideBanner() override { ++bannerHides; }
  void LoadDataInter() override { ++loadDataInter; }

  void CloseAd() {
    if (onClosedByAd) onClosedByAd();
    if (pendingClose) pendingClose();
  }
};

class BridgeFixture : public GameFixture {
 protected:
  explicit BridgeFixture(bool consent = true) : consentToUsageData(consent) { Build(); }

  void Build() {
    // The player shares usage data (answered on an earlier start), so the recorder sees what is collected.
    if (consentToUsageData && !ConsentAnswer::IsAnswered(*prefs)) ConsentAnswer{false, true}.Store(*prefs);
    auto& scene = engine->GetScene();
    auto& go = scene.CreateObject("BridgeController");
    analytics = &go.AddComponent<AnalyticsManager>();
    analytics->SetSink(&sink);
    bridge = &go.AddComponent<BridgeController>();
    bridge->analytics = analytics;
    bridge->AdsManager = &mediated;
    bridge->admobController = &direct;
    bridge->timeServiceDone = [this] { return timeDone; };
    mediated.onClosedByAd = direct.onClosedByAd = [this] {
      bridge->lastTimeShowAd = static_cast<float>(engine->GetTime().GetRealtimeSinceStartup());
    };
    remote = &scene.CreateObject("RemoteConfig").AddComponent<RemoteConfig>();
  }

  // The next start of the app over the same stored data.
  void RestartApp() {
    Restart();
    sink = RecordingSink();
    Build();
  }

  // Changes stored ad settings as the game does: load them, change them, store them back.
  template <class Change>
  void ChangeAds(Change change) {
    AdSettings ads = bridge->GetAdSettings();
    change(ads);
    bridge->SetAdSettings(ads);
  }

  void Frames(int n) { engine->RunFrames(n); }
  // Headless frames until the given seconds of real time since start.
  void RunUntil(double seconds) { engine->RunUntil(seconds); }
  double Now() const { return engine->GetTime().GetRealtimeSinceStartup(); }

  bool consentToUsageData = true;
  RecordingSink sink;
  FakeAdNetwork mediated, direct;
  bool timeDone = false;
  AnalyticsManager* analytics = nullptr;
  BridgeController* bridge = nullptr;
  RemoteConfig* remote = nullptr;
};
