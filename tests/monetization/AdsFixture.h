#pragma once
// The bridge with its two real ad controllers, each over a scripted network, a test clock for the app-open
// expiry and a switch for the network's reachability.
#include <algorithm>
#include <chrono>
#include <string>

#include "BridgeFixture.h"
#include "kit/DeviceClock.h"
#include "monetization/AdmobController.h"
#include "monetization/LevelPlayManager.h"
#include "support/ScriptedAdSdk.h"

class FixedClock : public Mossgate::DeviceClock {
 public:
  std::chrono::sys_seconds now = std::chrono::sys_days{std::chrono::year{2026} / 5 / 1};
  std::chrono::sys_seconds Now() const override { return now; }
  int UtcOffsetMinutes(std::chrono::sys_seconds) const override { return 0; }
};

class AdsFixture : public BridgeFixture {
 protected:
  AdsFixture() { Link(); }

  void Link() {
    auto& go = bridge->GetGameObject();
    admob = &go.AddComponent<AdmobController>();
    levelPlay = &go.AddComponent<LevelPlayManager>();
    admob->sdk = &directSdk;
    levelPlay->sdk = &mediatedSdk;
    levelPlay->admob = admob;
    admob->online = [this] { return online; };
    bridge->internetReachable = [this] { return online; };
    bridge->admobController = admob;
    bridge->AdsManager = levelPlay;
    bridge->servicesReady = true;
    directSdk.clock = mediatedSdk.clock = [this] { return GameTime(); };
    engine->SetService<Mossgate::DeviceClock>(&clock);
  }
  void RestartAds() {
    RestartApp();
    directSdk = ScriptedAdSdk();
    mediatedSdk = ScriptedAdSdk();
    Link();
  }

  double GameTime() const { return engine->GetTime().GetTime(); }
  // Frames until that many more seconds of game time have passed.
  void Advance(double seconds) {
    const double until = GameTime() + seconds;
    while (GameTime() < until - 1e-9) Frames(1);
  }
  int Count(const std::string& name) const {
    return static_cast<int>(std::count_if(sink.events.begin(), sink.events.end(),
                                          [&](const RecordedEvent& e) { return e.name == name; }));
  }
  const RecordedEvent* Find(const std::string& name) const {
    for (const auto& e : sink.events)
      if (e.name == name) return &e;
    return nullptr;
  }
  // The network's start-up completes on the next frame; one more lets the first answers settle.
  void StartAds() {
    Frames(1);  // Start: the start is counted
    levelPlay->InitializeAds();
    Frames(2);
  }

  ScriptedAdSdk directSdk, mediatedSdk;
  FixedClock clock;
  bool online = true;
  AdmobController* admob = nullptr;
  LevelPlayManager* levelPlay = nullptr;
};
