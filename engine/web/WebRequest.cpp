/*
 * Answers a caller's questions about a finished response and provides the failure path for
 * clients. The getters read the shared result_ and return copies, so a caller may keep them after
 * the request is gone. Header names are compared without regard to case, while values are kept as
 * received. Fail wraps an error text in an otherwise empty response and hands it to Complete.
 */
#include "engine/web/WebRequest.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

bool IsSameName(std::string_view a, std::string_view b) {
  // The four-iterator form also compares lengths, so a name that is only a prefix of the other
  // does not match.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

std::string WebRequest::GetText() const {
  const auto& body = GetBytes();
  return std::string(body.begin(), body.end());
}

std::optional<std::string> WebRequest::GetResponseHeader(std::string_view name) const {
  std::optional<std::string> joined;
  for (const auto& [headerName, value] : result_.Get().headers) {
    if (!IsSameName(headerName, name)) continue;
    joined = joined ? *joined + ", " + value : value;
  }
  return joined;
}

std::map<std::string, std::string> WebRequest::GetResponseHeaders() const {
  std::map<std::string, std::string> headers;
  for (const auto& header : result_.Get().headers) {
    // A plain variable, not a structured binding: clang before 16 cannot capture a binding in a lambda.
    const std::string& name = header.first;
    // The map's own order is case-sensitive, so find() would treat "Set-Cookie" and "set-cookie"
    // as two headers; hence the scan.
    auto same = std::find_if(headers.begin(), headers.end(), [&](const auto& entry) { return IsSameName(entry.first, name); });
    if (same == headers.end()) headers.emplace(name, header.second);
    else same->second += ", " + header.second;
  }
  return headers;
}

bool WebRequest::Fail(std::string error) {
  // The response code stays 0 and the body empty. If the request was already completed, this
  // returns false and the earlier result stands.
  WebResponse response;
  response.error = std::move(error);
  return Complete(std::move(response));
}

}  // namespace engine
