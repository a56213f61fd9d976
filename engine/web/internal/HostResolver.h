#pragma once
// Host name to numeric addresses through the system resolver (getaddrinfo), run on the calling worker thread.
// Internal to CurlWebClient. getaddrinfo cannot be interrupted: a look-up ends only when the resolver gives up.
#include <string>

#include "engine/web/NameLookup.h"

namespace engine {

NameLookupResult ResolveHostNow(const std::string& host);

}  // namespace engine
