/*
 * Fallback Post for clients that don't override it: the request returns already failed, so a
 * polling caller never hangs.
 */
#include "engine/web/WebClient.h"

namespace engine {

std::shared_ptr<WebRequest> WebClient::Post(const std::string& url, std::string, const std::string&,
                                            const Headers&) {
  auto request = std::make_shared<WebRequest>(url);
  request->Fail("this web client cannot post");
  return request;
}

}  // namespace engine
