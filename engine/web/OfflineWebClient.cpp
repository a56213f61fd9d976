/*
 * Fails each request and look-up before handing it back, so the caller's first poll already finds
 * it done and no thread is needed.
 */
#include "engine/web/OfflineWebClient.h"

namespace engine {

std::shared_ptr<WebRequest> OfflineWebClient::Post(const std::string& url, std::string, const std::string&,
                                                   const Headers& headers) {
  // The body and content type are dropped, since Get fails regardless.
  return Get(url, headers);
}

std::shared_ptr<WebRequest> OfflineWebClient::Get(const std::string& url, const Headers&) {
  auto request = std::make_shared<WebRequest>(url);
  request->Fail(NoNetworkError);
  return request;
}

std::shared_ptr<NameLookup> OfflineWebClient::ResolveHost(const std::string& host) {
  auto lookup = std::make_shared<NameLookup>(host);
  lookup->Fail(NoNetworkError);
  return lookup;
}

}  // namespace engine
