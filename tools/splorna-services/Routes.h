#pragma once
// The routes of splorna-services, one function each, put together by AddRoutes. A new route is one more
// function and one more line in AddRoutes.
#include <httplib.h>

#include <string>

class Collector;

struct RouteContext {
  std::string root;  // the served folder
  Collector& collector;
  std::string eventsToken;  // empty: stored events cannot be read over HTTP
};

inline constexpr std::size_t kMaxBatchBytes = 4 * 1024 * 1024;

// Reads the first line of a token file; false if it holds none.
bool ReadToken(const std::string& file, std::string& token);

// Headers on every answer, the file checks and every route; false if the folder cannot be served.
bool AddRoutes(httplib::Server& server, const RouteContext& context);

void RouteAnalyticsBatch(httplib::Server& server, const RouteContext& context);
void RouteAnalyticsStats(httplib::Server& server, const RouteContext& context);
void RouteAnalyticsEvents(httplib::Server& server, const RouteContext& context);
bool RouteFiles(httplib::Server& server, const RouteContext& context);
