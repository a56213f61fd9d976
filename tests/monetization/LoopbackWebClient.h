#pragma once
// The real web client, held to the loopback: a test that plays the whole game against splorna-services must
// not let the game's other services (time hosts, connectivity probes) reach the internet.
#include <memory>
#include <string>

#include "engine/web/CurlWebClient.h"

class LoopbackWebClient : public engine::WebClient {
 public:
  std::shared_ptr<engine::WebRequest> Get(const std::string& url, const Headers& headers = {}) override {
    if (!IsLoopback(url)) return Refused(url);
    return curl_.Get(url, headers);
  }
  std::shared_ptr<engine::WebRequest> Post(const std::string& url, std::string body, const std::string& type,
                                           const Headers& headers = {}) override {
    if (!IsLoopback(url)) return Refused(url);
    return curl_.Post(url, std::move(body), type, headers);
  }
  std::shared_ptr<engine::NameLookup> ResolveHost(const std::string& host) override {
    auto lookup = std::make_shared<engine::NameLookup>(host);
    lookup->Fail("only the loopback in tests");
    return lookup;
  }

 private:
  static bool IsLoopback(const std::string& url) { return url.starts_with("http://127.0.0.1:"); }
  static std::shared_ptr<engine::WebRequest> Refused(const std::string& url) {
    auto request = std::make_shared<engine::WebRequest>(url);
    request->Fail("only the loopback in tests");
    return request;
  }
  engine::CurlWebClient curl_;
};
