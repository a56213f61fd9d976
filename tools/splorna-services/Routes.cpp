/*
 * Wires the HTTP server to the collector and to the served folder. AddRoutes sets the size limit
 * and the answer headers, then mounts the folder, then adds the analytics handlers; a folder that
 * cannot be served ends it before those are added. The method and path checks run ahead of
 * routing, so analytics requests pass through them too. The handlers hold a reference to the
 * collector, which must outlive the server, but own copies of the root and the token, so the
 * RouteContext itself may go once AddRoutes returns.
 */
#include "Routes.h"

#include <openssl/crypto.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "Collector.h"
#include "ServedPath.h"

namespace {

namespace fs = std::filesystem;

// "GMT" is literal text in the format, so the time has to be split as UTC. gmtime_r fills the
// caller's struct instead of a shared one, which lets several server threads format a date at
// once. A time of 0 gives "Thu, 01 Jan 1970 00:00:00 GMT".
std::string HttpDate(std::time_t now) {
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[64];
  std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
  return text;
}

void AnswerError(httplib::Response& res, int status, const std::string& why) {
  res.status = status;
  res.set_content(nlohmann::json{{"error", why}}.dump(), "application/json");
}

// Reads a body of any transfer encoding (a length, chunks, compressed) up to the cap; false once it would
// pass it, and the rest is not read.
bool ReadCapped(const httplib::ContentReader& reader, std::string& body, std::size_t cap) {
  bool isTooLong = false;
  reader([&](const char* data, std::size_t length) {
    // Tested before the append, so body does not grow past cap: with a cap of 10 and 8 bytes held,
    // a piece of 3 makes 11 and stops the read with body still at 8. A body of exactly cap bytes
    // passes.
    if (body.size() + length > cap) {
      isTooLong = true;
      return false;
    }
    body.append(data, length);
    return true;
  });
  return !isTooLong;
}

bool HasToken(const httplib::Request& req, const std::string& token) {
  // An unset token refuses every request; without this line the bare "Bearer " prefix would be the
  // wanted value.
  if (token.empty()) return false;
  const std::string given = req.get_header_value("Authorization");
  const std::string wanted = "Bearer " + token;
  // CRYPTO_memcmp reads the same number of bytes from both sides, so the sizes must match first.
  // Its time does not depend on where the first difference is, so it does not tell how much of a
  // token was right.
  return given.size() == wanted.size() && CRYPTO_memcmp(given.data(), wanted.data(), given.size()) == 0;
}

}  // namespace

// Carriage returns and spaces at the end are dropped, so a file with \r\n line ends gives the bare
// token: "abc \r" becomes "abc". Spaces in front stay.
bool ReadToken(const std::string& file, std::string& token) {
  std::ifstream in(file);
  std::getline(in, token);
  while (!token.empty() && (token.back() == '\r' || token.back() == ' ')) token.pop_back();
  return !token.empty();
}

void RouteAnalyticsBatch(httplib::Server& server, const RouteContext& context) {
  // A handler that takes a ContentReader gets the body in pieces, rather than already read into
  // req.body, so ReadCapped decides how much is kept in memory.
  server.Post("/analytics/batch", [&collector = context.collector](const httplib::Request&, httplib::Response& res,
                                                                   const httplib::ContentReader& reader) {
    std::string body;
    if (!ReadCapped(reader, body, kMaxBatchBytes)) {
      AnswerError(res, 413, "a batch is at most 4 MiB");
      // Part of the refused body may still be unread on the connection, so the client is told not
      // to send another request on it.
      res.set_header("Connection", "close");
      return;
    }
    const auto answer = collector.Receive(body);
    res.status = answer.status;
    res.set_content(answer.body, "application/json");
  });
}

void RouteAnalyticsStats(httplib::Server& server, const RouteContext& context) {
  server.Get("/analytics/stats", [&collector = context.collector](const httplib::Request& req, httplib::Response& res) {
    // Needs no token, unlike the event lines, as two counts are all that leaves here. A request
    // without the parameter passes an empty string on.
    const auto stats = collector.GetStats(req.get_param_value("install"));
    res.set_content(nlohmann::json{{"events", stats.events}, {"duplicates", stats.duplicates}}.dump(),
                    "application/json");
  });
}

void RouteAnalyticsEvents(httplib::Server& server, const RouteContext& context) {
  server.Get("/analytics/events", [&collector = context.collector, token = context.eventsToken](
                                      const httplib::Request& req, httplib::Response& res) {
    if (!HasToken(req, token)) {
      // 403 when no token is configured, because no credentials would help; 401 when one exists
      // and the request did not carry it.
      AnswerError(res, token.empty() ? 403 : 401,
                  token.empty() ? "reading events is off (start with --events-token-file)"
                                : "reading events needs Authorization: Bearer <token>");
      return;
    }
    res.set_content(collector.GetEvents(req.get_param_value("install"), 100000), "application/json");
  });
}

bool RouteFiles(httplib::Server& server, const RouteContext& context) {
  std::error_code error;
  // IsServedPath compares resolved targets with this path, so it has to be resolved as well: a
  // root reached through a link would not match its own files. The error code turns a missing
  // folder into false instead of an exception.
  const fs::path root = fs::canonical(context.root, error);
  if (error || !server.set_mount_point("/", root.string())) return false;
  server.set_file_extension_and_mimetype_mapping("json", "application/json");
  // Files are only read: the remote configuration and the rest of the folder cannot be changed over HTTP, and
  // no link inside the folder leads out of it.
  server.set_pre_routing_handler([root](const httplib::Request& req, httplib::Response& res) {
    // Refused for any path, /analytics included. POST is left out of the list because batches
    // arrive by it.
    if (req.method == "PUT" || req.method == "PATCH" || req.method == "DELETE") {
      AnswerError(res, 405, "the served files are read-only");
      return httplib::Server::HandlerResponse::Handled;
    }
    // HEAD is checked with GET because the library answers it from the same files. A path such as
    // /analytics/stats gets through as well: while the folder holds nothing of that name,
    // IsServedPath returns true and the route answers.
    if ((req.method == "GET" || req.method == "HEAD") && !IsServedPath(root, req.path)) {
      AnswerError(res, 404, "not found");
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });
  return true;
}

bool AddRoutes(httplib::Server& server, const RouteContext& context) {
  server.set_payload_max_length(kMaxBatchBytes);
  // Runs after routing, so error answers get these headers too. "no-store" keeps clients from
  // reusing an old copy of a served file.
  server.set_post_routing_handler([](const httplib::Request&, httplib::Response& res) {
    res.set_header("Date", HttpDate(std::time(nullptr)));
    res.set_header("Cache-Control", "no-store");
  });
  if (!RouteFiles(server, context)) return false;
  RouteAnalyticsBatch(server, context);
  RouteAnalyticsStats(server, context);
  RouteAnalyticsEvents(server, context);
  return true;
}
