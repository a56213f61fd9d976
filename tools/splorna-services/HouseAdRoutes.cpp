/*
 * Connects two HTTP routes to an AdCounter, passing report bodies in and its answers and counts
 * out as JSON.
 */
#include "HouseAdRoutes.h"

#include <nlohmann/json.hpp>

// The handlers keep a reference to counter, so it must outlive the server.
void AddHouseAdRoutes(httplib::Server& server, AdCounter& counter) {
  server.Post("/house-ads/event", [&counter](const httplib::Request& req, httplib::Response& res) {
    const auto answer = counter.Receive(req.body);
    res.status = answer.status;
    res.set_content(answer.body, "application/json");
  });
  server.Get("/house-ads/stats", [&counter](const httplib::Request& req, httplib::Response& res) {
    // Without the parameter this is an empty string, which selects the counts of all creatives.
    const auto counts = counter.GetCounts(req.get_param_value("creative"));
    res.set_content(nlohmann::json{{"impression", counts.impression},
                                   {"click", counts.click},
                                   {"complete", counts.complete},
                                   {"repeats", counts.repeats}}
                        .dump(),
                    "application/json");
  });
}
