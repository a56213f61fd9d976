#pragma once
// One host name look-up as its caller sees it: started by a WebClient, completed once (possibly on a worker
// thread) and polled from the main thread. Nothing in it changes after IsDone() turns true.
#include <string>
#include <utility>
#include <vector>

#include "engine/web/CompletedOnce.h"

namespace engine {

// What a finished look-up holds.
struct NameLookupResult {
  std::string error;                   // empty on success
  std::vector<std::string> addresses;  // numeric IPv4 and IPv6 addresses ("127.0.0.1", "::1"), no duplicates
};

class NameLookup {
 public:
  explicit NameLookup(std::string host) : host_(std::move(host)) {}

  const std::string& GetHost() const { return host_; }
  bool IsDone() const { return result_.IsDone(); }
  bool HasError() const { return !result_.Get().error.empty(); }
  const std::string& GetError() const { return result_.Get().error; }
  const std::vector<std::string>& GetAddresses() const { return result_.Get().addresses; }

  // For clients: finishes the look-up. Only the first call counts; returns whether it was this one.
  bool Complete(NameLookupResult result) { return result_.Set(std::move(result)); }
  bool Fail(std::string error) { return Complete(NameLookupResult{std::move(error), {}}); }

 private:
  std::string host_;
  CompletedOnce<NameLookupResult> result_;
};

}  // namespace engine
