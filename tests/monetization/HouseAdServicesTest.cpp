// splorna-services as the house-ad server on the loopback: it serves an inventory the game can read, and counts
// each impression, click and completed view once per id, however often it is sent.
#include <gtest/gtest.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "ServicesProcess.h"
#include "monetization/HouseAdInventory.h"
#include "support/GameFixture.h"

namespace {

// Runs the real services process against a new, empty database in every test, so the counts a test
// reads are just the ones it sent. Reports go in over HTTP through Report, and the totals come
// back through Stats, optionally narrowed to one creative. Both helpers open a new client for the
// port taken from the process's base URL. The tests cover the inventory as the game's own parser
// reads it, the counting of repeated reports, and the refusal of malformed ones.
class HouseAdServicesTest : public ::testing::Test {
 protected:
  httplib::Client Client() {
    const std::string base = services.BaseUrl();
    return httplib::Client("127.0.0.1", std::stoi(base.substr(base.rfind(':') + 1)));
  }
  int Report(const std::string& id, const std::string& kind, const std::string& creative = "site-cliff") {
    auto client = Client();
    const auto answer = client.Post("/house-ads/event",
                                    nlohmann::json{{"id", id}, {"kind", kind}, {"creative", creative}}.dump(),
                                    "application/json");
    // With no HTTP answer there is no status to read; -1 then fails a comparison with 200 instead
    // of dereferencing an empty result.
    return answer ? answer->status : -1;
  }
  nlohmann::json Stats(const std::string& creative = "") {
    auto client = Client();
    const auto answer = client.Get(("/house-ads/stats" + (creative.empty() ? "" : "?creative=" + creative)).c_str());
    // Parsing with exceptions off turns a bad body into a discarded value, so a broken answer
    // shows up as a failed check and not as a throw.
    return answer ? nlohmann::json::parse(answer->body, nullptr, false) : nlohmann::json();
  }

  // Declared before services, which puts its database here; members are destroyed in reverse
  // order, so the process handle goes before the folder.
  TempDir dir;
  ServicesProcess services{dir.Path() / "collector.db"};
};

TEST_F(HouseAdServicesTest, TheServedInventoryIsOneTheGameReads) {
  ASSERT_TRUE(services.IsRunning());
  auto client = Client();
  const auto answer = client.Get("/house-ads/inventory.json");
  ASSERT_TRUE(answer);
  ASSERT_EQ(answer->status, 200);
  std::string error;
  const auto inventory = HouseAdInventory::Parse(answer->body, &error);
  EXPECT_TRUE(error.empty()) << error;
  EXPECT_EQ(inventory.Skipped(), 0u);
  EXPECT_TRUE(inventory.Serves(AdFormat::Rewarded));
  EXPECT_TRUE(inventory.Serves(AdFormat::Interstitial));
  EXPECT_TRUE(inventory.Serves(AdFormat::AppOpen));
  EXPECT_TRUE(inventory.Serves(AdFormat::Banner));
}

TEST_F(HouseAdServicesTest, EachReportCountsOncePerIdAndKind) {
  ASSERT_TRUE(services.IsRunning());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Report("imp-1", "impression"), 200);  // sent again: a lost answer
  EXPECT_EQ(Report("imp-2", "impression"), 200);
  EXPECT_EQ(Report("imp-1", "click"), 200);
  EXPECT_EQ(Report("imp-1", "complete"), 200);
  EXPECT_EQ(Report("imp-1", "complete"), 200);
  EXPECT_EQ(Report("imp-3", "impression", "mode-two-players"), 200);
  const auto all = Stats();
  EXPECT_EQ(all["impression"], 3);
  EXPECT_EQ(all["click"], 1);
  EXPECT_EQ(all["complete"], 1);
  // Two extra impressions and one extra complete of imp-1. Its click is no repeat, because the
  // kind is part of the key.
  EXPECT_EQ(all["repeats"], 3);
  const auto one = Stats("mode-two-players");
  EXPECT_EQ(one["impression"], 1);
  EXPECT_EQ(one["click"], 0);
}

TEST_F(HouseAdServicesTest, AReportThatIsNotOneIsRefusedAndCountsNothing) {
  ASSERT_TRUE(services.IsRunning());
  auto client = Client();
  for (const std::string body : {std::string("not json"), std::string("[]"),
                                 std::string(R"({"id":"a/b","kind":"impression","creative":"x"})"),
                                 std::string(R"({"id":"a","kind":"view","creative":"x"})"),
                                 std::string(R"({"id":"a","kind":"click"})"), std::string(5000, ' ')}) {
    // Cut to 40 characters so that the 5000 spaces don't flood a failure message.
    SCOPED_TRACE(body.substr(0, 40));
    const auto answer = client.Post("/house-ads/event", body, "application/json");
    ASSERT_TRUE(answer);
    EXPECT_GE(answer->status, 400);
  }
  const auto all = Stats();
  EXPECT_EQ(all["impression"], 0);
  EXPECT_EQ(all["click"], 0);
  EXPECT_EQ(all["repeats"], 0);
}

}  // namespace
