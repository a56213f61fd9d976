/*
 * Runs the analytics manager and its uploader through the real curl client against a small
 * collector on the loopback address. Frames drive the uploader on the test's thread while the
 * collector answers on the server's, so the tests alternate frames with short sleeps until a
 * condition holds. A batch leaves the log only when the collector acknowledges it; error statuses,
 * unreadable answers, hangs and closed connections must all leave the events pending. Consent has
 * to be given first, or nothing is kept or sent.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/web/CurlWebClient.h"
#include "engine/web/LoopbackServer.h"
#include "monetization/AnalyticsLog.h"
#include "monetization/AnalyticsManager.h"
#include "monetization/AnalyticsUploader.h"
#include "monetization/ConsentAnswer.h"
#include "support/GameFixture.h"

namespace {

using namespace std::chrono_literals;

// A collector that records every seq it was sent, answering as the test says.
struct TestCollector {
  enum class Mode { Acknowledge, Fail500, Garbage, Nested, Hang };
  // Guards received, which the server's thread fills while the test reads it; the other fields are
  // atomic for the same reason.
  std::mutex mutex;
  std::vector<std::uint64_t> received;  // every delivery, repeats included
  std::atomic<Mode> mode{Mode::Acknowledge};
  // Checked before the mode, so these first posts get a 500 whatever the mode says, and their
  // events are not recorded.
  std::atomic<int> failuresLeft{0};
  std::atomic<bool> released{false};
  std::atomic<int> posts{0};

  void Routes(httplib::Server& server) {
    server.Post("/analytics/batch", [this](const httplib::Request& req, httplib::Response& res) {
      ++posts;
      if (failuresLeft > 0) {
        --failuresLeft;
        res.status = 500;
        return;
      }
      if (mode == Mode::Hang) {
        // Waits for released, or about 3 s at the longest, then goes on: the mode is read again
        // below, so a request held here can still be recorded and acknowledged.
        for (int i = 0; i < 3000 && !released; ++i) std::this_thread::sleep_for(1ms);
      }
      if (mode == Mode::Garbage) {
        res.set_content("ok", "text/plain");
        return;
      }
      if (mode == Mode::Nested) {
        res.set_content(R"({"acknowledged": 1000, "more": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
                        "application/json");
        return;
      }
      const auto batch = nlohmann::json::parse(req.body);
      std::uint64_t last = 0;
      std::lock_guard lock(mutex);
      for (const auto& e : batch["events"]) {
        received.push_back(e["seq"]);
        // The answer names the highest number in the batch, which acknowledges everything up to
        // it.
        last = std::max<std::uint64_t>(last, e["seq"]);
      }
      res.set_content(nlohmann::json{{"acknowledged", last}}.dump(), "application/json");
    });
  }
  std::size_t Distinct() {
    std::lock_guard lock(mutex);
    return std::set<std::uint64_t>(received.begin(), received.end()).size();
  }
  // Counts repeats too, so equal results from this and Distinct() mean that no event came twice.
  std::size_t Deliveries() {
    std::lock_guard lock(mutex);
    return received.size();
  }
};

class AnalyticsUploadTest : public GameFixture {
 protected:
  AnalyticsUploadTest() {
    engine->SetService<engine::WebClient>(&web);
    auto& go = engine->GetScene().CreateObject("Analytics");
    analytics = &go.AddComponent<AnalyticsManager>();
    analytics->uploadUrl = server.Url("/analytics/batch");
  }
  // Lets a request still held in Hang mode finish, so that stopping the server need not wait for
  // it.
  ~AnalyticsUploadTest() override { collector.released = true; }

  // As the consent panel gives an answer: stored, and told to the analytics at once.
  void Consent(bool upload) {
    const ConsentAnswer answer{false, upload};
    answer.Store(*prefs);
    analytics->ApplyConsent(answer);
  }
  // Frames (headless, 1/90 s of game time each) with a little wall time between them for the network.
  bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      engine->RunFrames(1);
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }
  void LogEvents(int n) {
    for (int i = 0; i < n; ++i) analytics->LogEvent("e", "i", std::to_string(i));
  }
  AnalyticsLog& Log() { return *analytics->GetLog(); }

  TestCollector collector;
  // Declared after collector and so destroyed before it: the handler uses collector and must not
  // outlive it.
  webtest::LoopbackServer server{[this](httplib::Server& s) { collector.Routes(s); }};
  engine::CurlWebClient web;
  AnalyticsManager* analytics = nullptr;
};

TEST_F(AnalyticsUploadTest, NothingLeavesBeforeConsentNorAfterARefusal) {
  LogEvents(5);
  // Game time passes first so that an upload could fall due, then a little wall time lets a
  // request reach the collector before the posts are counted.
  engine->RunUntil(3.0);
  std::this_thread::sleep_for(50ms);
  engine->RunFrames(10);
  Consent(false);
  engine->RunUntil(6.0);
  std::this_thread::sleep_for(50ms);
  engine->RunFrames(10);
  EXPECT_EQ(collector.posts, 0);
  EXPECT_EQ(Log().GetPendingCount(), 0u);  // not even kept: nothing is collected without consent
}

TEST_F(AnalyticsUploadTest, WithConsentEveryEventArrivesOnceAndLeavesTheLog) {
  Consent(true);
  LogEvents(450);  // more than two batches
  ASSERT_TRUE(PumpUntil([&] { return Log().GetPendingCount() == 0; }));
  EXPECT_EQ(collector.Distinct(), 450u);
  EXPECT_EQ(collector.Deliveries(), 450u);
  EXPECT_EQ(Log().GetAcknowledged(), 450u);
}

TEST_F(AnalyticsUploadTest, AFailingCollectorKeepsTheEventsForLaterWithGrowingPauses) {
  Consent(true);
  // Three refusals, then an acknowledgement. The events must remain pending through all of them.
  collector.failuresLeft = 3;
  LogEvents(10);
  ASSERT_TRUE(PumpUntil([&] { return analytics->GetUploader()->GetFailuresInARow() == 1; }));
  EXPECT_EQ(Log().GetPendingCount(), 10u);
  const double first = engine->GetTime().GetRealtimeSinceStartup();
  ASSERT_TRUE(PumpUntil([&] { return analytics->GetUploader()->GetFailuresInARow() == 2; }));
  const double second = engine->GetTime().GetRealtimeSinceStartup();
  EXPECT_GE(second - first, 2.0);  // backoff: 2 s, then 4 s, ...
  ASSERT_TRUE(PumpUntil([&] { return Log().GetPendingCount() == 0; }, 10000ms));
  EXPECT_GE(engine->GetTime().GetRealtimeSinceStartup() - second, 4.0);
  // Refused posts are not recorded, so 10 means that the batch was accepted exactly once.
  EXPECT_EQ(collector.Deliveries(), 10u);
}

TEST_F(AnalyticsUploadTest, AnAnswerThatIsNoAcknowledgementKeepsTheBatch) {
  Consent(true);
  // This answer has a success status but the body "ok"; the status alone must not empty the log.
  collector.mode = TestCollector::Mode::Garbage;
  LogEvents(3);
  ASSERT_TRUE(PumpUntil([&] { return analytics->GetUploader()->GetFailuresInARow() >= 1; }));
  EXPECT_EQ(Log().GetPendingCount(), 3u);
}

// An answer nested a hundred thousand levels deep is not read (printing or copying it would overflow the
// stack), even though it starts like an acknowledgement: the batch stays, with a line saying why.
TEST_F(AnalyticsUploadTest, AnAnswerNestedTooDeepKeepsTheBatchWithALine) {
  Consent(true);
  collector.mode = TestCollector::Mode::Nested;
  engine::LogCapture capture;
  LogEvents(3);
  ASSERT_TRUE(PumpUntil([&] { return analytics->GetUploader()->GetFailuresInARow() >= 1; }));
  EXPECT_EQ(Log().GetPendingCount(), 3u);
  EXPECT_EQ(Log().GetAcknowledged(), 0u);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "not acknowledged (the answer is not JSON: nested deeper"));
}

TEST_F(AnalyticsUploadTest, FramesGoOnWhileTheCollectorHangs) {
  Consent(true);
  collector.mode = TestCollector::Mode::Hang;
  LogEvents(3);
  // Waits until the collector has the request in hand, so that the frames below really run during
  // the hang.
  ASSERT_TRUE(PumpUntil([&] { return collector.posts == 1; }));
  const long before = engine->GetTime().GetFrameCount();
  engine->RunFrames(90);  // a second of frames while the request hangs
  analytics->LogEvent("during_the_hang");
  EXPECT_EQ(engine->GetTime().GetFrameCount() - before, 90);
  EXPECT_TRUE(analytics->GetUploader()->IsInFlight());
  // The three events in flight stay pending until they are acknowledged, and the one logged
  // meanwhile joins them.
  EXPECT_EQ(Log().GetPendingCount(), 4u);
  collector.mode = TestCollector::Mode::Acknowledge;
  collector.released = true;
  ASSERT_TRUE(PumpUntil([&] { return Log().GetPendingCount() == 0; }, 10000ms));
  // Counts distinct numbers, so a repeat of the held batch would be accepted here.
  EXPECT_EQ(collector.Distinct(), 4u);
}

// A port that accepts connections and closes them at once, as a collector that crashes mid-request.
class ClosingPort {
 public:
  // The port is left at 0 so that the system picks a free one, and getsockname reads back which.
  // Listening starts before the thread, so a client can connect as soon as the constructor
  // returns.
  ClosingPort() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    listen(fd_, 8);
    thread_ = std::thread([this] {
      while (!stop_) {
        const int client = accept(fd_, nullptr, nullptr);
        if (client < 0) return;
        ++accepted;
        close(client);
      }
    });
  }
  // The thread usually sits in accept(), where it cannot see stop_; shutting the socket down wakes
  // it with an error and the loop ends. The join must come before the members go, since destroying
  // a running std::thread ends the program.
  ~ClosingPort() {
    stop_ = true;
    shutdown(fd_, SHUT_RDWR);
    close(fd_);
    thread_.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/analytics/batch"; }
  std::atomic<int> accepted{0};

 private:
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

TEST_F(AnalyticsUploadTest, AClosedConnectionKeepsTheEventsAndTheNextCollectorGetsThem) {
  Consent(true);
  {
    ClosingPort closing;
    analytics->uploadUrl = closing.Url();
    LogEvents(4);
    ASSERT_TRUE(PumpUntil([&] { return analytics->GetUploader()->GetFailuresInARow() >= 1; }));
    EXPECT_GE(closing.accepted, 1);
  }
  EXPECT_EQ(Log().GetPendingCount(), 4u);
  // The address is changed on the running manager, and the pending events go to the new collector
  // without being logged again.
  analytics->uploadUrl = server.Url("/analytics/batch");
  ASSERT_TRUE(PumpUntil([&] { return Log().GetPendingCount() == 0; }, 10000ms));
  EXPECT_EQ(collector.Deliveries(), 4u);
}

TEST_F(AnalyticsUploadTest, OnlyWebAddressesAreUploadedTo) {
  Consent(true);
  // libcurl can open file addresses as well, so the uploader has to refuse the scheme itself; the
  // empty endpoint shows that it did.
  analytics->uploadUrl = "file:///etc/passwd";
  LogEvents(2);
  engine->RunUntil(5.0);
  EXPECT_EQ(collector.posts, 0);
  EXPECT_TRUE(analytics->GetUploader()->GetEndpoint().empty());
}

TEST(AnalyticsUploaderAnswer, ReadsOnlyAWellFormedAcknowledgement) {
  // 0 stands for no acknowledgement, which cannot be mistaken for a real one because sequence
  // numbers start at 1.
  EXPECT_EQ(AnalyticsUploader::ReadAcknowledgement(R"({"acknowledged":12})"), 12u);
  for (const char* bad : {"", "ok", "[]", R"({"acknowledged":-1})", R"({"acknowledged":"12"})", "{\"ack"})
    EXPECT_EQ(AnalyticsUploader::ReadAcknowledgement(bad), 0u) << bad;
}

}  // namespace
