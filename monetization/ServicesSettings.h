#pragma once
// Where the game's outside services answer, and the launch's install source: settings of the build or of one
// launch (--services, --install-source), attached to the engine as a service. An empty address keeps every
// service local: the stored settings apply and the event log stays on disk.
#include <string>
#include <vector>

struct ServicesSettings {
  // Base address of the services (http or https), e.g. "http://127.0.0.1:8765". The paths below it are fixed
  // (see docs/services.md).
  std::string baseUrl;
  // Where this install came from ("organic" when nothing says otherwise).
  std::string installSource;
  // No outside contact at all: no time hosts, no connectivity probe, no services (--offline, or the stored
  // setting "outsideContactOff" set to 1).
  bool isOutsideContactOff = false;
  // The time hosts, tried in order, and the connectivity probe's address (--time-hosts, --probe-url, or the
  // stored settings "timeHosts", comma-separated, and "connectivityProbe"); empty: the built-in ones.
  std::vector<std::string> timeUrls;
  std::string probeUrl;
  // Which ad network serves the ads: "house" (the game's own creatives) or "none" (every request no fill).
  std::string ads = "house";

  static constexpr const char* kRemoteConfigPath = "/remote-config.json";
  static constexpr const char* kAnalyticsPath = "/analytics/batch";
  static constexpr const char* kHouseAdEventPath = "/house-ads/event";
  static constexpr const char* kHouseAdInventoryPath = "/house-ads/inventory.json";

  std::string RemoteConfigUrl() const { return baseUrl.empty() ? std::string() : Trimmed() + kRemoteConfigPath; }
  std::string AnalyticsUrl() const { return baseUrl.empty() ? std::string() : Trimmed() + kAnalyticsPath; }
  std::string HouseAdEventUrl() const { return baseUrl.empty() ? std::string() : Trimmed() + kHouseAdEventPath; }
  std::string HouseAdInventoryUrl() const {
    return baseUrl.empty() ? std::string() : Trimmed() + kHouseAdInventoryPath;
  }

 private:
  std::string Trimmed() const {
    std::string base = baseUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
  }
};
