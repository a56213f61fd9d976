/*
 * Turns a host name into numeric address strings with getaddrinfo, which blocks until the resolver
 * answers, so it belongs on a worker thread. Failures come back as text in the result's error.
 */
#include "engine/web/internal/HostResolver.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <memory>

namespace engine {
namespace {

struct AddrInfoDeleter {
  void operator()(addrinfo* list) const { freeaddrinfo(list); }
};

// Empty for a family other than IPv4 or IPv6, or a failed conversion; the caller skips such
// entries.
std::string NumericAddress(const addrinfo& entry) {
  char text[INET6_ADDRSTRLEN] = {};
  const void* address = nullptr;
  if (entry.ai_family == AF_INET) address = &reinterpret_cast<const sockaddr_in*>(entry.ai_addr)->sin_addr;
  if (entry.ai_family == AF_INET6) address = &reinterpret_cast<const sockaddr_in6*>(entry.ai_addr)->sin6_addr;
  if (address == nullptr || inet_ntop(entry.ai_family, address, text, sizeof text) == nullptr) return {};
  return text;
}

}  // namespace

NameLookupResult ResolveHostNow(const std::string& host) {
  if (host.empty()) return {"empty host name", {}};
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;  // one entry per address instead of one per socket type
  addrinfo* raw = nullptr;
  const int rc = getaddrinfo(host.c_str(), nullptr, &hints, &raw);
  // Takes ownership before rc is checked, so every return below frees the list.
  const std::unique_ptr<addrinfo, AddrInfoDeleter> list(raw);
  if (rc != 0) return {gai_strerror(rc), {}};

  NameLookupResult result;
  for (const addrinfo* entry = list.get(); entry != nullptr; entry = entry->ai_next) {
    std::string address = NumericAddress(*entry);
    if (!address.empty() && std::find(result.addresses.begin(), result.addresses.end(), address) == result.addresses.end())
      result.addresses.push_back(std::move(address));
  }
  // Without this, a list with no usable entry would read as success.
  if (result.addresses.empty()) result.error = "no address for " + host;
  return result;
}

}  // namespace engine
