#pragma once
// One web request as its caller sees it: started by a WebClient, completed once (possibly on a worker thread)
// and polled from the main thread. Nothing in it changes after IsDone() turns true, so the references it hands
// out stay valid as long as the request lives. Before that, every getter answers empty.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/web/CompletedOnce.h"

namespace engine {

// What a finished request holds; filled in by the client that ran it.
struct WebResponse {
  std::string error;  // empty on success; "HTTP <code>" for a status of 400 or more, with body and headers kept
  int responseCode = 0;  // 0 when no response arrived
  std::vector<std::uint8_t> body;
  std::vector<std::pair<std::string, std::string>> headers;  // of the final response, in arrival order
};

class WebRequest {
 public:
  explicit WebRequest(std::string url) : url_(std::move(url)) {}

  const std::string& GetUrl() const { return url_; }
  bool IsDone() const { return result_.IsDone(); }
  bool HasError() const { return !result_.Get().error.empty(); }
  const std::string& GetError() const { return result_.Get().error; }
  int GetResponseCode() const { return result_.Get().responseCode; }
  std::string GetText() const;
  const std::vector<std::uint8_t>& GetBytes() const { return result_.Get().body; }
  // By name, ignoring case; a header sent several times reads as its values joined by ", ".
  std::optional<std::string> GetResponseHeader(std::string_view name) const;
  // Every header under the spelling of its first occurrence, repeated headers joined by ", ".
  std::map<std::string, std::string> GetResponseHeaders() const;

  // For clients: finishes the request. Only the first call counts; returns whether it was this one.
  bool Complete(WebResponse response) { return result_.Set(std::move(response)); }
  bool Fail(std::string error);

 private:
  std::string url_;
  CompletedOnce<WebResponse> result_;
};

}  // namespace engine
