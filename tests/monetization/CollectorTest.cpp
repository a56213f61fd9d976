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

// Each stored event is printed again, which walks it recursively: a batch of a million nested brackets (2 MB,
// inside the size limit) overflowed the collector's stack. Such batches, and bodies that are not UTF-8, get a
// JSON refusal, and the collector goes on taking good batches.
TEST_F(CollectorTest, DeeplyNestedOrGarbledBatchesAreRefusedAndTheCollectorGoesOn) {
  ASSERT_TRUE(services.IsRunning());
  const std::string deep = R"({"install":"0123456789abcdef0123456789abcdef","events":[{"seq":1,"kind":"event",)"
                           R"("name":"a","params":)" + std::string(1000000, '[') + std::string(1000000, ']') + "}]}";
  const struct {
    const char* what;
    std::string body;
    const char* reason;
  } cases[] = {{"a million levels", deep, "nested deeper than 64"},
               {"not UTF-8", "\xff\xfe{\"install\"", "not JSON"}};
  for (const auto& c : cases) {
    auto answer = Client().Post("/analytics/batch", c.body, "application/json");
    ASSERT_TRUE(answer) << c.what << ": no answer, the collector is gone";
    EXPECT_EQ(answer->status, 400) << c.what;
    const auto refusal = nlohmann::json::parse(answer->body, nullptr, false);
    ASSERT_TRUE(refusal.is_object()) << c.what << ": " << answer->body;
    EXPECT_NE(refusal.value("error", "").find(c.reason), std::string::npos) << c.what << ": " << answer->body;
  }
  auto good = Client().Post("/analytics/batch", kBatch, "application/json");
  ASSERT_TRUE(good);
  EXPECT_EQ(good->status, 200);
  EXPECT_EQ(Stats()["events"], 2);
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
