// The time service against real web requests (libcurl) to loopback servers on 127.0.0.1.
#include <gtest/gtest.h>

#include <memory>

#include "KitFakes.h"
#include "LoopbackHosts.h"
#include "engine/core/Core.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/web/CurlWebClient.h"
#include "kit/ConnectInternetManager.h"
#include "kit/MyTime.h"
#include "support/GameFixture.h"

using Mossgate::MyTime;
using namespace std::chrono_literals;

namespace {

// Pages with every kind of answer a time host may give.
void AddTimeRoutes(httplib::Server& server) {
  const auto withDate = [](const char* date) {
    return [date](const httplib::Request&, httplib::Response& res) {
      res.set_header("Date", date);
      res.set_content("ok", "text/plain");
    };
  };
  server.Get("/good", withDate("Tue, 23 Dec 2025 10:00:00 GMT"));
  server.Get("/other", withDate("Wed, 24 Dec 2025 12:00:00 GMT"));
  server.Get("/malformed", withDate("the 23rd of December"));
  server.Get("/future", withDate("Fri, 01 Jan 2300 00:00:00 GMT"));
  server.Get("/past", withDate("Fri, 01 Jan 1999 00:00:00 GMT"));
  server.Get("/none", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
  server.Get("/error", [](const httplib::Request&, httplib::Response& res) {
    res.status = 500;
    res.set_header("Date", "Tue, 23 Dec 2025 10:00:00 GMT");
  });
  server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
    std::this_thread::sleep_for(300ms);
    res.set_header("Date", "Thu, 25 Dec 2025 08:00:00 GMT");
  });
  server.Get("/probe", [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
  server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/hostname"); });
  server.Get("/to-ftp", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("ftp://127.0.0.1/x"); });
}

class MyTimeOnlineTest : public ::testing::Test {
 protected:
  MyTimeOnlineTest() {
    clock.offsetMinutes = 7 * 60;
    clock.SetLocal(2026, 12, 16, 10, 0);
    engine->SetService<engine::PreferenceStore>(prefs.get());
    engine->SetService<engine::WebClient>(web.get());
    engine->SetService<Mossgate::DeviceClock>(&clock);
    engine->SetService<Mossgate::TimeServiceBridge>(&bridge);
  }
  ~MyTimeOnlineTest() override { engine.reset(); }

  MyTime& StartOnline(std::array<std::string, 5> urls) {
    MyTime& time = engine->GetScene().CreateObject("MyTime").AddComponent<MyTime>();
    time.isAllowGetTimeOnline = true;
    time.urls = std::move(urls);
    time.retryDelay = 0.02f;
    time.requestTimeout = 1.f;
    return time;
  }
  bool RunUntilStarted(MyTime& time, std::chrono::milliseconds limit = 10s) {
    return kittest::RunRealFramesUntil(*engine, [&] { return time.isDoneStart; }, limit).finished;
  }
  std::string Url(const std::string& path) const { return server.Url(path); }

  TempDir dir;
  webtest::LoopbackServer server{AddTimeRoutes};
  kittest::FakeDeviceClock clock;
  kittest::FakeBridge bridge;
  std::unique_ptr<engine::PreferenceStore> prefs = std::make_unique<engine::PreferenceStore>(dir.Path() / "p.db");
  std::unique_ptr<engine::CurlWebClient> web = std::make_unique<engine::CurlWebClient>();
  std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
};

TEST_F(MyTimeOnlineTest, TheFirstGoodHostWinsAndBadOnesAreSkippedWithOneLineEach) {
  ASSERT_TRUE(server.IsRunning());
  kittest::ClosingListener closing;
  bridge.deviceTest = true;
  engine::LogCapture log;
  MyTime& time = StartOnline({Url("/malformed"), Url("/error"), closing.Url(), Url("/good"), Url("/other")});
  ASSERT_TRUE(RunUntilStarted(time));
  EXPECT_TRUE(time.isCheckedTimeOnline);
  // 10:00 GMT in the device's +07:00 zone.
  EXPECT_EQ(time.GetStrTime(time.timeOnline), "23/12/2025 17:00:00");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "host 0 (" + Url("/malformed") + ") sent a malformed date"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "host 1 (" + Url("/error") + ") failed: HTTP 500"));
  // A host that cannot be reached is what offline looks like: information, not a warning.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "host 2 (" + closing.Url() + ") failed"));
  EXPECT_TRUE(log.Contains("Done get time online with index: 3"));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
  int asked = 0;
  for (const auto& line : log.Lines()) asked += line.text == "Start Check Time!!";
  EXPECT_EQ(asked, 4);
  // The stored days come from the online time, not from the device's 16 December.
  EXPECT_EQ(prefs->GetString("FirstLoginDay").substr(0, 10), "23/12/2025");
}

TEST_F(MyTimeOnlineTest, WithoutAUsableHostTheDeviceClockIsTheReference) {
  kittest::SilentListener silent;
  engine::LogCapture log;
  MyTime& time = StartOnline({Url("/none"), Url("/future"), Url("/past"), "http://no..such..host/", silent.Url()});
  ASSERT_TRUE(RunUntilStarted(time));
  EXPECT_FALSE(time.isCheckedTimeOnline);
  EXPECT_EQ(time.GetStrTime(time.timeOnline), "16/12/2026 10:00:00");
  EXPECT_TRUE(log.Contains("sent no date header"));
  EXPECT_TRUE(log.Contains("sent an implausible date \"Fri, 01 Jan 2300 00:00:00 GMT\""));
  EXPECT_TRUE(log.Contains("sent an implausible date \"Fri, 01 Jan 1999 00:00:00 GMT\""));
  EXPECT_TRUE(log.Contains("host 3 (http://no..such..host/) failed"));
  EXPECT_TRUE(log.Contains("host 4 (" + silent.Url() + ") gave no answer within 1 s"));
  EXPECT_TRUE(log.Contains("no time host answered; the device clock is the reference"));
  EXPECT_EQ(prefs->GetString("FirstLoginDay").substr(0, 10), "16/12/2026");
}

TEST_F(MyTimeOnlineTest, OnlyWebAddressesAreAsked) {
  engine::LogCapture log;
  MyTime& time = StartOnline({"file:///etc/passwd", "ftp://127.0.0.1/", Url("/to-file"), Url("/to-ftp"), Url("/other")});
  ASSERT_TRUE(RunUntilStarted(time));
  EXPECT_TRUE(time.isCheckedTimeOnline);
  EXPECT_TRUE(log.Contains("host 2 (" + Url("/to-file") + ") failed"));  // redirects leave the web only as errors
  EXPECT_TRUE(log.Contains("host 3 (" + Url("/to-ftp") + ") failed"));
  EXPECT_EQ(time.GetStrTime(time.timeOnline), "24/12/2025 19:00:00");  // the last host's 12:00 GMT
  EXPECT_TRUE(log.Contains("host 0 (file:///etc/passwd) is not an http or https address"));
  EXPECT_TRUE(log.Contains("host 1 (ftp://127.0.0.1/) is not an http or https address"));
}

TEST_F(MyTimeOnlineTest, TheOnlineTimeStaysInTheZoneOfTheFirstStart) {
  prefs->SetString("timeZone", "+07:00");
  clock.offsetMinutes = 9 * 60;  // the player flew east since
  MyTime& time = StartOnline({Url("/good"), Url("/good"), Url("/good"), Url("/good"), Url("/good")});
  ASSERT_TRUE(RunUntilStarted(time));
  EXPECT_EQ(time.GetStrTime(time.timeOnline), "23/12/2025 17:00:00");
  EXPECT_EQ(prefs->GetString("timeZone"), "+07:00");
}

TEST_F(MyTimeOnlineTest, AReturnFromTheBackgroundTakesTheOnlineTimeAgain) {
  MyTime& time = StartOnline({Url("/good"), Url("/good"), Url("/good"), Url("/good"), Url("/good")});
  ASSERT_TRUE(RunUntilStarted(time));
  time.urls = {Url("/none"), Url("/slow"), Url("/good"), Url("/good"), Url("/good")};
  engine->SetApplicationPaused(true);
  engine->SetApplicationPaused(false);
  EXPECT_TRUE(time.isPauseApp);
  ASSERT_TRUE(kittest::RunRealFramesUntil(*engine, [&] { return !time.isPauseApp; }, 10s).finished);
  // The slow host answered after the one without a date; the time belongs to the moment of its answer.
  EXPECT_EQ(time.GetStrTime(time.timeOnline), "25/12/2025 15:00:00");
  EXPECT_LT(engine->GetTime().GetRealtimeSinceStartup() - time.deltaTime, 1.5);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr double kFrameBudget = 0.1;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr double kFrameBudget = 0.1;
#else
constexpr double kFrameBudget = 0.016;
#endif
#else
constexpr double kFrameBudget = 0.016;
#endif

// Every host hangs: the frames go on, each as short as ever, while the service and the connectivity check wait
// for answers that never come. A frame that waited on the network would take the 0.4 s of a request or the 1 s
// of the probe, every time; a crowded machine (this one is shared) can stall one frame now and then by itself,
// so a run that shows one slow frame is run once more and only two slow runs fail.
TEST_F(MyTimeOnlineTest, NoFrameWaitsWhileEveryHostHangs) {
  kittest::SilentListener silent;
  const auto runOnce = [&] {
    engine = std::make_unique<engine::Engine>();
    engine->SetService<engine::PreferenceStore>(prefs.get());
    engine->SetService<engine::WebClient>(web.get());
    engine->SetService<Mossgate::DeviceClock>(&clock);
    engine->SetService<Mossgate::TimeServiceBridge>(&bridge);
    MyTime& time = StartOnline({silent.Url("/a"), silent.Url("/b"), silent.Url("/c"), silent.Url("/d"), silent.Url("/e")});
    time.retryDelay = 0.05f;
    time.requestTimeout = 0.4f;
    auto& checker =
        engine->GetScene().CreateObject("Connect Internet Manager").AddComponent<Mossgate::ConnectInternetManager>();
    checker.probeUrl = silent.Url("/probe");
    checker.probeTimeLimit = 1.f;
    const engine::LogLevel printed = engine::Log::GetPrintLevel();
    engine::Log::SetPrintLevel(engine::LogLevel::Error);  // no frame waits on a busy terminal either
    const kittest::FrameRun run = kittest::RunRealFramesUntil(
        *engine, [&] { return time.isDoneStart && checker.isFirst && !checker.IsChecking(); }, 15s);
    engine::Log::SetPrintLevel(printed);
    EXPECT_TRUE(run.finished);
    EXPECT_FALSE(time.isCheckedTimeOnline);
    EXPECT_FALSE(checker.isOnline);
    EXPECT_GT(run.frames, 100);
    std::printf("%ld frames, longest %.2f ms (%.2f ms of its own)\n", run.frames, run.longest * 1000,
                run.longestOwn * 1000);
    return run;
  };
  // Every frame under 16 ms (a sanitizer build is slower: 100 ms), not counting the time a crowded machine kept the thread waiting for a processor.
  kittest::FrameRun run = runOnce();
  if (run.longestOwn >= kFrameBudget) run = runOnce();
  EXPECT_LT(run.longestOwn, kFrameBudget) << "longest frame " << run.longest * 1000 << " ms";
}

}  // namespace
