#include "engine/web/internal/CurlTransfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>
#include <string_view>

namespace engine {
namespace {

// What the callbacks fill in while the transfer runs.
struct TransferState {
  WebResponse response;
  std::stop_token stop;
  std::size_t maxBodyBytes = 0;
  bool isTooLarge = false;
};

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct ListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;
using HeaderList = std::unique_ptr<curl_slist, ListDeleter>;

std::string_view Trim(std::string_view text) {
  constexpr std::string_view Space = " \t\r\n";
  const auto first = text.find_first_not_of(Space);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(Space) - first + 1);
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto& state = *static_cast<TransferState*>(user);
  auto& body = state.response.body;
  // The cap holds for what arrives after decompression, so a small gzip that inflates to gigabytes stops too.
  if (size * count > state.maxBodyBytes - body.size()) {
    state.isTooLarge = true;
    return 0;  // anything but size * count ends the transfer with CURLE_WRITE_ERROR
  }
  body.insert(body.end(), data, data + size * count);
  return size * count;
}

// Called once per header line of every response, redirects included: a status line starts a new response, so
// only the final response's headers remain.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto& headers = static_cast<TransferState*>(user)->response.headers;
  const std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    headers.clear();
  } else if (const auto colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
    headers.emplace_back(std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1))));
  }
  return size * count;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<TransferState*>(user)->stop.stop_requested() ? 1 : 0;  // non-zero aborts the transfer
}

// A header name is an HTTP token; a value may not hold line breaks. Anything else could smuggle in headers of
// its own, so such a request is refused rather than sent.
bool IsSafeHeader(const std::string& name, const std::string& value) {
  const auto isTokenChar = [](unsigned char c) {
    return std::isalnum(c) || std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
  };
  const auto isBreak = [](char c) { return c == '\r' || c == '\n' || c == '\0'; };
  return !name.empty() && std::all_of(name.begin(), name.end(), isTokenChar) &&
         std::none_of(value.begin(), value.end(), isBreak);
}

void SetOptions(CURL* easy, const std::string& url, const CurlTransferOptions& options, TransferState& state,
                char* errorText) {
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  // Only the web: a URL from data must not reach local files or other protocols, nor redirect to them.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(options.maxRedirects));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeout.count()));
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.timeout.count()));
  // Signals cannot be used for timeouts on worker threads; the threaded resolver honours the timeout anyway.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // whatever compression this libcurl can undo
  // Certificates are checked against the system's CA store (libcurl's default, kept explicit here).
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &state);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &state);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &state);
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
}

std::string DescribeFailure(CURLcode code, const char* errorText, const std::stop_token& stop) {
  if (code == CURLE_ABORTED_BY_CALLBACK && stop.stop_requested()) return CancelledError;
  return errorText[0] != '\0' ? std::string(errorText) : std::string(curl_easy_strerror(code));
}

}  // namespace

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

namespace {

struct PostBody {
  const std::string* body = nullptr;
  const std::string* contentType = nullptr;
};

WebResponse RunTransfer(const std::string& url, const std::map<std::string, std::string>& headers,
                        const CurlTransferOptions& options, std::stop_token stop, PostBody post) {
  TransferState state{{}, stop, options.maxResponseBytes, false};
  EasyHandle easy(curl_easy_init());
  if (!easy) return WebResponse{"cannot start a transfer", 0, {}, {}};

  std::map<std::string, std::string> allHeaders = headers;
  if (post.body) {
    allHeaders["Content-Type"] = *post.contentType;
    allHeaders["Expect"] = "";  // no "100-continue" round trip before small bodies
  }
  HeaderList headerList;
  for (const auto& [name, value] : allHeaders) {
    if (!IsSafeHeader(name, value)) return WebResponse{"invalid request header \"" + name + "\"", 0, {}, {}};
    // "Name;" is curl's way to send a header with an empty value; "Name:" removes one of curl's own.
    const std::string line = value.empty() ? (name == "Expect" ? name + ":" : name + ";") : name + ": " + value;
    curl_slist* grown = curl_slist_append(headerList.get(), line.c_str());
    if (grown == nullptr) return WebResponse{"cannot build the request headers", 0, {}, {}};
    (void)headerList.release();  // grown is the same list, now one longer
    headerList.reset(grown);
  }

  char errorText[CURL_ERROR_SIZE] = {};
  SetOptions(easy.get(), url, options, state, errorText);
  if (post.body) {
    curl_easy_setopt(easy.get(), CURLOPT_POST, 1L);
    curl_easy_setopt(easy.get(), CURLOPT_POSTFIELDS, post.body->data());
    curl_easy_setopt(easy.get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(post.body->size()));
    curl_easy_setopt(easy.get(), CURLOPT_FOLLOWLOCATION, 0L);
  }
  if (headerList) curl_easy_setopt(easy.get(), CURLOPT_HTTPHEADER, headerList.get());

  const CURLcode code = curl_easy_perform(easy.get());
  long status = 0;
  curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
  state.response.responseCode = static_cast<int>(status);
  if (state.isTooLarge) {
    state.response.error = "response larger than " + std::to_string(options.maxResponseBytes) + " bytes";
    state.response.body.clear();
    state.response.body.shrink_to_fit();
  } else if (code != CURLE_OK) {
    state.response.error = DescribeFailure(code, errorText, stop);
  } else if (status >= 400) {
    state.response.error = "HTTP " + std::to_string(status);
  }
  return std::move(state.response);
}

}  // namespace

WebResponse RunCurlGet(const std::string& url, const std::map<std::string, std::string>& headers,
                       const CurlTransferOptions& options, std::stop_token stop) {
  return RunTransfer(url, headers, options, stop, {});
}

WebResponse RunCurlPost(const std::string& url, const std::string& body, const std::string& contentType,
                        const std::map<std::string, std::string>& headers, const CurlTransferOptions& options,
                        std::stop_token stop) {
  return RunTransfer(url, headers, options, stop, {&body, &contentType});
}

}  // namespace engine
