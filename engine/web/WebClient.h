#pragma once
// What the game calls to reach the web: GET and POST requests and host name look-ups. Both return at once; the caller
// polls IsDone() from the main thread (a routine waits on it) and then reads the result.
#include <map>
#include <memory>
#include <string>

#include "engine/web/NameLookup.h"
#include "engine/web/WebRequest.h"

namespace engine {

class WebClient {
 public:
  using Headers = std::map<std::string, std::string>;

  virtual ~WebClient() = default;

  // headers: extra request headers, name to value.
  virtual std::shared_ptr<WebRequest> Get(const std::string& url, const Headers& headers = {}) = 0;
  // Sends body (of the given content type) and completes with the answer. A client that cannot post
  // completes the request at once with an error.
  virtual std::shared_ptr<WebRequest> Post(const std::string& url, std::string body, const std::string& contentType,
                                           const Headers& headers = {});
  virtual std::shared_ptr<NameLookup> ResolveHost(const std::string& host) = 0;
  // True for a client that has no network by design (every request fails at once): its failures are the
  // expected state of the run, not faults, and callers may say so once instead of once per request.
  virtual bool IsOffline() const { return false; }
};

}  // namespace engine
