#pragma once
// Install attribution on a desktop: there is no attribution network, so the first open of an install is
// recorded once, with where the install came from (the --install-source launch option, else the settings'
// source), as the analytics event "install_attributed". Attribution starts only once the player consented to
// usage data (asked for before, it waits for that consent), so nothing is attributed before the answer and a
// refusal records nothing. Survives scene loads.
#include <string>

#include "engine/core/Core.h"
#include "monetization/DorvelAdjustSettings.h"
#include "monetization/DorvelMmpMananger.h"

class AnalyticsManager;

class DorvelAdjust : public engine::Component, public engine::AppSingleton<DorvelAdjust> {
 public:
  static constexpr const char* kRecordedKey = "attribution_first_open";

  DorvelAdjustSettings settings;     // loaded from the resources when the component is created
  DorvelMmpMananger Initialisation;  // start-up hooks of the measurement partners
  AnalyticsManager* analytics = nullptr;
  std::string launchInstallSource;   // from the command line; wins over the settings
  bool initialiseOnStart = false;    // run InitAdjust on the first frame (the desktop has no ad stack to do it)

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Adds Initialize to the start-up hooks and runs them all.
  void InitAdjust();
  // Without an app token nothing starts; without consent to usage data it waits for it; otherwise the first
  // open is recorded (once per install).
  void Initialize();
  void attributionChangedDelegate(const std::string& attribution);
  bool IsStarted() const { return started_; }
  // The source as recorded: letters, digits, '.', '_' and '-', at most 64; anything else reads "organic".
  std::string InstallSource() const;

 private:
  bool started_ = false;
  bool waitingForConsent_ = false;
};

// The platform's app-tracking permission: a desktop has none to ask, so this only publishes itself.
class AppTrackingTransparencyController : public engine::Component {
 public:
  static inline AppTrackingTransparencyController* instance = nullptr;
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};
