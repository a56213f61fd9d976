#pragma once
// One GET with libcurl, run to its end on the calling (worker) thread. Internal to CurlWebClient.
#include <chrono>
#include <cstddef>
#include <map>
#include <stop_token>
#include <string>

#include "engine/web/WebRequest.h"

namespace engine {

struct CurlTransferOptions {
  std::chrono::milliseconds timeout{10000};  // for the whole transfer, connection included
  int maxRedirects = 10;
  // Largest body kept, after decompression; a longer one stops the transfer with an error.
  std::size_t maxResponseBytes = std::size_t{32} << 20;
};

// Reserved error texts.
inline constexpr const char* CancelledError = "cancelled";

// Runs the GET; a stop request aborts it within a fraction of a second with the error "cancelled".
WebResponse RunCurlGet(const std::string& url, const std::map<std::string, std::string>& headers,
                       const CurlTransferOptions& options, std::stop_token stop);

// Runs a POST of body with the given content type, like RunCurlGet otherwise (no redirects are followed:
// a redirected POST would resend the body elsewhere).
WebResponse RunCurlPost(const std::string& url, const std::string& body, const std::string& contentType,
                        const std::map<std::string, std::string>& headers, const CurlTransferOptions& options,
                        std::stop_token stop);

// Once per process, before the first transfer; libcurl's global set-up is not safe to race.
void InitCurlOnce();

}  // namespace engine
