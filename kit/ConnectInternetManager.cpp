/*
 * Runs the online check as a chain of coroutines. Check starts RunCheck, which reads the adapter
 * state, awaits the host look-ups and, only if one succeeds, the probe page; Finish then stores
 * isOnline, fires the matching event and, when offline, schedules the next Check. A new Check
 * stops the one still running and drops the pending recheck, so two chains never report side by
 * side.
 */
#include "kit/ConnectInternetManager.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include <fmt/format.h>

#include "engine/core/Core.h"
#include "engine/web/Web.h"
#include "kit/MyTime.h"
#include "kit/QuillonDelay.h"

namespace Mossgate {
namespace {

constexpr const char* kCheckName = "Check";

// The time service's host at index; without the service, its default list.
std::string HostAt(int index) {
  if (MyTime::instance) return MyTime::instance->GetHostNameOrAddress(index);
  // The service wraps an index past the end of its list and the modulo does the same here, so with
  // a list shorter than kMaxLookups the later look-ups ask the first hosts again.
  std::string host = MyTime::kDefaultUrls[static_cast<size_t>(index) % MyTime::kDefaultUrls.size()];
  if (host.starts_with("https://")) host.erase(0, 8);
  return host;
}

struct IfAddrsDeleter {
  void operator()(ifaddrs* list) const { freeifaddrs(list); }
};

}  // namespace

const char* WifiStatusName(WifiStatus status) {
  switch (status) {
    case WIFI_STATE_DISABLING: return "WIFI_STATE_DISABLING";
    case WIFI_STATE_DISABLED: return "WIFI_STATE_DISABLED";
    case WIFI_STATE_ENABLING: return "WIFI_STATE_ENABLING";
    case WIFI_STATE_ENABLED: return "WIFI_STATE_ENABLED";
    case WIFI_STATE_UNKNOWN: return "WIFI_STATE_UNKNOWN";
  }
  return "WIFI_STATE_UNKNOWN";
}

void ConnectInternetManager::Awake() {
  if (!ClaimInstance()) return;
  StartCoroutine(QuillonDelay::waitRealTime(firstCheckDelay, [this] {
    // Check sets isFirst, so a check begun during the delay makes this one unnecessary.
    if (!isFirst) Check();
  }));
}

void ConnectInternetManager::OnDestroy() {
  ReleaseInstance();
}

void ConnectInternetManager::OnApplicationFocus(bool focused) {
  if (!focused || !IsInstance()) return;
  // The loading scene runs its own first check; the checks after a return belong to the game's scenes.
  if (GetEngine().GetScenes().GetActiveSceneIndex() == 0) return;
  Check();
}

void ConnectInternetManager::Check() {
  if (isFirst && IsInvoking()) CancelInvoke();
  isFirst = true;
  if (checkRoutine_) StopCoroutine(checkRoutine_);
  checkRoutine_ = 0;
  checkRoutine_ = StartCoroutine(RunCheck());
}

engine::Routine ConnectInternetManager::RunCheck() {
  const WifiStatus wifi = DeviceWifiAndroidRequest();
  bool isConnecting = false;
  // Each routine is made in its own statement: no temporary with a destructor may sit in a co_await (gcc 12).
  engine::Routine lookups = IsOnline([&isConnecting](bool found) { isConnecting = found; });
  co_await lookups;
  if (isConnecting) {
    engine::Routine probe =
        ProbeConnection(GetEngine(), probeUrl, [&isConnecting](bool ok) { isConnecting = ok; }, probeTimeLimit);
    co_await probe;
    if (!isConnecting) engine::Log::Warning("ConnectInternetManager: the probe page " + probeUrl + " did not answer");
  }
  // Cleared before Finish so that an event handler calling Check does not stop the coroutine it is
  // running in.
  checkRoutine_ = 0;
  Finish(wifi, isConnecting);
}

void ConnectInternetManager::Finish(WifiStatus wifi, bool isConnecting) {
  engine::Log::Info(fmt::format("wifiStatus: {}   isConnecting: {}", WifiStatusName(wifi),
                                isConnecting ? "True" : "False"));
  // Only WIFI_STATE_DISABLING overrules the connection result: with WIFI_STATE_DISABLED and a
  // probe page that answered, the device still counts as online.
  if (wifi != WIFI_STATE_DISABLING && isConnecting) {
    isOnline = true;
    onConnectInternet.Invoke();
  } else {
    isOnline = false;
    onDisconnectInternet.Invoke();
    Invoke(kCheckName, recheckDelay, [this] { Check(); });
  }
}

// All hosts share one time budget counted from startedAt: with a limit of 5 s, a first host that
// fails after 2 s leaves 3 s for the rest. A quick failure moves on to the next host, while
// running out of time ends the loop. Without a web client the loop is skipped and the answer is
// false.
engine::Routine ConnectInternetManager::IsOnline(std::function<void(bool)> answer) {
  auto* web = GetEngine().GetService<engine::WebClient>();
  const auto realtime = [this] { return GetEngine().GetTime().GetWallClockSeconds(); };
  const double startedAt = realtime();
  const double limit = lookupTimeLimit;
  // A run without network by design (headless, no services) fails every look-up the same way: one line says
  // so, the first time, instead of an error per host on every check.
  const bool isOfflineRun = web && web->IsOffline();
  if (isOfflineRun && !isOfflineSaid_) {
    engine::Log::Info("ConnectInternetManager: this run has no network (offline client); the game plays offline");
    isOfflineSaid_ = true;
  }
  for (int index = 0; web && index < kMaxLookups; ++index) {
    const auto lookup = web->ResolveHost(HostAt(index));
    auto isAnswered = [&] { return lookup->IsDone() || realtime() - startedAt > limit; };
    co_await engine::WaitUntil(isAnswered);
    if (lookup->IsDone() && !lookup->HasError()) {
      if (answer) answer(true);
      co_return;
    }
    if (!isOfflineRun)
      engine::Log::Error(lookup->IsDone() ? "ConnectInternetManager: " + lookup->GetHost() + ": " + lookup->GetError()
                                          : "ConnectInternetManager: " + lookup->GetHost() + ": no answer");
    if (realtime() - startedAt > limit) {
      engine::Log::Error("Time Out!");
      break;
    }
  }
  if (answer) answer(false);
}

// This implementation returns only enabled or disabled; the WIFI_STATE_DISABLING that Finish tests
// for needs an override. A failed getifaddrs reads as disabled, which alone does not make Finish
// report offline.
WifiStatus ConnectInternetManager::DeviceWifiAndroidRequest() const {
  engine::Log::Info(fmt::format("API Level: {}", getAPI_Level()));
  ifaddrs* raw = nullptr;
  if (getifaddrs(&raw) != 0) {
    engine::Log::Error(std::string("Android request exception: ") + std::strerror(errno));
    return WIFI_STATE_DISABLED;
  }
  const std::unique_ptr<ifaddrs, IfAddrsDeleter> list(raw);
  for (const ifaddrs* entry = list.get(); entry; entry = entry->ifa_next) {
    const unsigned flags = entry->ifa_flags;
    // An interface can be up with its cable unplugged, so IFF_RUNNING is needed as well to ask for
    // a working link.
    if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK)) return WIFI_STATE_ENABLED;
  }
  return WIFI_STATE_DISABLED;
}

int ConnectInternetManager::getAPI_Level() const { return 0; }

bool ConnectInternetManager::NetworkConnectionAndroidRequest() const {
  return DeviceWifiAndroidRequest() == WIFI_STATE_ENABLED;
}

}  // namespace Mossgate
