#pragma once
// A web client for a machine without network: every request and look-up is complete at once with the error
// "no network". Headless runs and tests use it so that nothing ever leaves the machine.
#include "engine/web/WebClient.h"

namespace engine {

class OfflineWebClient : public WebClient {
 public:
  static constexpr const char* NoNetworkError = "no network";

  std::shared_ptr<WebRequest> Get(const std::string& url, const Headers& headers = {}) override;
  std::shared_ptr<WebRequest> Post(const std::string& url, std::string body, const std::string& contentType,
                                   const Headers& headers = {}) override;
  std::shared_ptr<NameLookup> ResolveHost(const std::string& host) override;
  bool IsOffline() const override { return true; }
};

}  // namespace engine
