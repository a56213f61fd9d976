// splorna-services' analytics collector: a batch sent again (its answer lost) is stored once and counted as a
// repeat; malformed batches are refused and store nothing; every answer carries a Date header.
#include <gtest/gtest.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "ServicesProcess.h"
#include "support/GameFixture.h"

namespace {

class CollectorTest : public ::testing::Test {
 protected:
  httplib::Client Client() const {
    const std::string& base = services.BaseUrl();
    return httplib::Client("127.0.0.1", std::stoi(base.substr(base.rfind(':') + 1)));
  }
  nlohmann::json Stats() {
    auto answer = Client().Get("/analytics/stats");
    return answer ? nlohmann::json::parse(answer->body) : nlohmann::json();
  }
  TempDir dir;
  ServicesProcess services{dir.Path() / "collector.db"};
};

constexpr const char* kBatch =
    R"({"install":"0123456789abcdef0123456789abcdef","events":[)"
    R"({"seq":1,"kind":"event","name":"start_level","params":{"level":1}},)"
    R"({"seq":2,"kind":"property","name":"level_reach","value":"1_1"}]})";

TEST_F(CollectorTest, ABatchSentTwiceIsStoredOnceAndCountedAsARepeat) {
  ASSERT_TRUE(services.IsRunning());
  for (int i = 0; i < 2; ++i) {
    auto answer = Client().Post("/analytics/batch", kBatch, "application/json");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(nlohmann::json::parse(answer->body)["acknowledged"], 2);
    EXPECT_TRUE(answer->has_header("Date"));
  }
  const auto stats = Stats();
  EXPECT_EQ(stats["events"], 2);
  EXPECT_EQ(stats["duplicates"], 2);
}

TEST_F(CollectorTest, MalformedBatchesAreRefusedAndStoreNothing) {
  ASSERT_TRUE(services.IsRunning());
  for (const char* bad : {"junk", "[]", R"({"install":"x","events":[{"seq":1,"kind":"event","name":"a"}]})",
                          R"({"install":"0123456789abcdef0123456789abcdef","events":[]})",
                          R"({"install":"0123456789abcdef0123456789abcdef","events":[{"seq":0,"kind":"e","name":"a"}]})",
                          R"({"install":"0123456789abcdef0123456789abcdef","events":[{"seq":1,"name":"a"}]})",
                          R"({"install":"0123456789abcdef0123456789abcdef'; DROP TABLE events;--","events":[]})"}) {
    auto answer = Client().Post("/analytics/batch", bad, "application/json");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 400) << bad;
  }
  EXPECT_EQ(Stats()["events"], 0);
}

TEST_F(CollectorTest, ServesTheFolderAndNothingOutsideIt) {
  ASSERT_TRUE(services.IsRunning());
  auto config = Client().Get("/remote-config.json");
  ASSERT_TRUE(config);
  EXPECT_EQ(config->status, 200);
  EXPECT_TRUE(nlohmann::json::parse(config->body).contains("android_timeIntersitialDefault"));
  EXPECT_TRUE(config->has_header("Date"));
  auto outside = Client().Get("/../CMakeLists.txt");
  ASSERT_TRUE(outside);
  EXPECT_NE(outside->status, 200);
}

}  // namespace
