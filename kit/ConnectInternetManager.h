#pragma once
// Decides whether the device is online and tells interested parts when it is. Online means: the network is not
// being switched off, a name look-up of one of the time service's hosts succeeds (getaddrinfo on a worker
// thread, never on the frame) and the connectivity probe page answers. While offline the check repeats every
// 15 s of game time; while online it runs again when the app regains focus outside the loading scene.
// Lives for the whole run; others read `instance`, `isOnline` and subscribe to the two events.
#include <string>

#include "engine/core/Core.h"
#include "kit/ConnectivityProbe.h"

namespace Mossgate {

// The platform's network adapter states, numbered as the phone's Wi-Fi manager numbers them.
enum WifiStatus : int {
  WIFI_STATE_DISABLING = 0,
  WIFI_STATE_DISABLED = 1,
  WIFI_STATE_ENABLING = 2,
  WIFI_STATE_ENABLED = 3,
  WIFI_STATE_UNKNOWN = 4,
};
const char* WifiStatusName(WifiStatus status);

class ConnectInternetManager : public engine::Component, public engine::AppSingleton<ConnectInternetManager> {
 public:

  bool isFirst = false;   // a check has run at least once
  bool isOnline = false;  // the result of the last finished check
  engine::Event<> onConnectInternet;     // after each check that finds the device online
  engine::Event<> onDisconnectInternet;  // after each check that finds it offline

  // Settings.
  std::string probeUrl = kConnectivityProbeUrl;
  float firstCheckDelay = 0.18f;  // real seconds after creation
  float recheckDelay = 15.f;      // game seconds between checks while offline
  float lookupTimeLimit = 5.f;    // wall seconds for all look-ups of one check
  float probeTimeLimit = 5.f;     // wall seconds for the probe request
  static constexpr int kMaxLookups = 10;

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focused) override;

  // Starts one check (a check still running is replaced); isOnline and the events follow when it ends, on the
  // main thread, a few frames later.
  void Check();
  bool IsChecking() const { return checkRoutine_ != 0; }
  // The look-up part of the check: answer(true) at the first host that resolves.
  engine::Routine IsOnline(std::function<void(bool)> answer);

  // What the desktop can tell of the phone's questions: the adapters' state (enabled when a network interface
  // other than loopback is up and running), the platform level (0: not a phone) and the active network.
  // Virtual so that a platform with a real adapter state (or a test) can answer it.
  virtual WifiStatus DeviceWifiAndroidRequest() const;
  int getAPI_Level() const;
  bool NetworkConnectionAndroidRequest() const;

 private:
  engine::Routine RunCheck();
  void Finish(WifiStatus wifi, bool isConnecting);

  engine::RoutineId checkRoutine_ = 0;
  bool isOfflineSaid_ = false;
};

}  // namespace Mossgate
