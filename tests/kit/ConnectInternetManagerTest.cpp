/*
 * Checks how the manager decides whether the device is online: a host name from MyTime has to
 * resolve, the probe page has to answer, and the adapter state can still overrule both. Create
 * wires a web client, the hosts and the probe into an engine; the tests then step frames and read
 * the manager's flags, its events and the captured log. Frame counts assume 90 frames per second,
 * a first check after 0.18 s and a repeat 15 s after an offline result.
 */
#include "kit/ConnectInternetManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "LoopbackHosts.h"
#include "engine/core/Core.h"
#include "engine/web/CurlWebClient.h"
#include "engine/web/OfflineWebClient.h"
#include "kit/MyTime.h"

using Mossgate::ConnectInternetManager;
using Mossgate::MyTime;
using namespace std::chrono_literals;

namespace {

// A web client whose look-ups never finish (a resolver that hangs) and whose requests fail.
class HangingLookups : public engine::WebClient {
 public:
  int lookups = 0;
  std::shared_ptr<engine::WebRequest> Get(const std::string& url, const Headers&) override {
    // The request is already failed when returned, so a check that got as far as the probe could
    // not come out online.
    auto request = std::make_shared<engine::WebRequest>(url);
    request->Fail("no network");
    return request;
  }
  std::shared_ptr<engine::NameLookup> ResolveHost(const std::string& host) override {
    ++lookups;
    // The look-up is handed out pending and no reference is kept, so this client cannot finish it
    // later; the manager has to give up by its own time limit.
    return std::make_shared<engine::NameLookup>(host);
  }
};

// A web client whose look-ups the test finishes by hand (a resolver that answers slowly).
class HeldLookups : public engine::WebClient {
 public:
  std::vector<std::shared_ptr<engine::NameLookup>> pending;
  std::shared_ptr<engine::WebRequest> Get(const std::string& url, const Headers&) override {
    auto request = std::make_shared<engine::WebRequest>(url);
    request->Fail("no network");
    return request;
  }
  std::shared_ptr<engine::NameLookup> ResolveHost(const std::string& host) override {
    // The list and the caller share one look-up object, so failing it through the list is what the
    // manager sees.
    pending.push_back(std::make_shared<engine::NameLookup>(host));
    return pending.back();
  }
  // Clears the list after failing its look-ups, so that an empty list later means the manager has
  // started no new one.
  void FailAll() {
    for (auto& lookup : pending) lookup->Fail("Name or service not known");
    pending.clear();
  }
};

class ConnectInternetManagerTest : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order, so the journal would go before the engine, whose
  // manager holds callbacks that write to it. Resetting the engine here ends it while the journal
  // and the clients still exist.
  ~ConnectInternetManagerTest() override { engine.reset(); }

  // The time service's hosts name the loopback server; the probe asks it too.
  ConnectInternetManager& Create(engine::WebClient& client, const std::string& host, const std::string& probe) {
    // The engine gets the address of a client, so the client must outlive it; the fixture declares
    // its clients before the engine.
    engine->SetService<engine::WebClient>(&client);
    MyTime& time = engine->GetScene().CreateObject("MyTime").AddComponent<MyTime>();
    // All entries get the same host, so the outcome does not depend on which one the manager looks
    // up.
    time.urls.fill(host);
    auto& manager =
        engine->GetScene().CreateObject("Connect Internet Manager").AddComponent<ConnectInternetManager>();
    manager.probeUrl = probe;
    manager.onConnectInternet.Add([this] { journal.push_back("online"); });
    manager.onDisconnectInternet.Add([this] { journal.push_back("offline"); });
    return manager;
  }
  // Both conditions are needed: before the first check starts, IsChecking is false as well, and
  // isFirst turns true once that check has run. isFirst then stays true, so before waiting for a
  // later check a test must make sure that it has begun.
  bool RunUntilChecked(ConnectInternetManager& manager) {
    return kittest::RunRealFramesUntil(*engine, [&] { return manager.isFirst && !manager.IsChecking(); }, 10s)
        .finished;
  }

  webtest::LoopbackServer server{[](httplib::Server& s) {
    s.Get("/probe", [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
    s.Get("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
  }};
  engine::CurlWebClient curl;
  engine::OfflineWebClient offline;
  HangingLookups hanging;
  HeldLookups held;
  std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
  std::vector<std::string> journal;
};

TEST_F(ConnectInternetManagerTest, OnlineWhenAHostResolvesAndTheProbeAnswers) {
  engine::LogCapture log;
  auto& manager = Create(curl, server.Url("/"), server.Url("/probe"));
  EXPECT_EQ(ConnectInternetManager::instance, &manager);
  engine->RunFrames(15);  // 0.167 s: the first check waits 0.18 s
  EXPECT_FALSE(manager.isFirst);
  ASSERT_TRUE(RunUntilChecked(manager));
  EXPECT_TRUE(manager.isOnline);
  EXPECT_EQ(journal, std::vector<std::string>{"online"});
  EXPECT_TRUE(log.Contains("API Level: 0"));
  EXPECT_TRUE(log.Contains("   isConnecting: True"));
  // Once online, no further check is scheduled.
  EXPECT_FALSE(manager.IsInvoking("Check"));
}

TEST_F(ConnectInternetManagerTest, OfflineWhenTheProbeFailsAndTheCheckRepeatsIn15Seconds) {
  // The host resolves here and the probe answers with status 500, so a successful look-up alone
  // must not count as online.
  auto& manager = Create(curl, server.Url("/"), server.Url("/broken"));
  ASSERT_TRUE(RunUntilChecked(manager));
  EXPECT_FALSE(manager.isOnline);
  EXPECT_EQ(journal, std::vector<std::string>{"offline"});
  EXPECT_TRUE(manager.IsInvoking("Check"));
  // Now the probe page works: the next check, 15 s of game time later, finds the device online.
  manager.probeUrl = server.Url("/probe");
  engine->RunFrames(90 * 15);
  // Shows that the second check has started or already succeeded. Without this, the wait below
  // could return at once on the state left by the first check.
  EXPECT_TRUE(manager.IsChecking() || manager.isOnline);
  ASSERT_TRUE(RunUntilChecked(manager));
  EXPECT_TRUE(manager.isOnline);
  EXPECT_EQ(journal, (std::vector<std::string>{"offline", "online"}));
}

TEST_F(ConnectInternetManagerTest, AnUnresolvableNameIsOfflineAfterTenLookupsWithoutTimeOut) {
  engine::LogCapture log;
  // The empty labels between the dots make the name invalid, so look-ups fail instead of hanging.
  // The probe would work, so the offline result comes from the look-ups.
  auto& manager = Create(curl, "http://no..such..host/", server.Url("/probe"));
  ASSERT_TRUE(RunUntilChecked(manager));
  EXPECT_FALSE(manager.isOnline);
  int failures = 0;
  for (const auto& line : log.Lines()) failures += line.level == engine::LogLevel::Error;
  // One error line per failed look-up is expected; a time-out line would also be an error and
  // spoil the count.
  EXPECT_EQ(failures, ConnectInternetManager::kMaxLookups);
  EXPECT_FALSE(log.Contains("Time Out!"));
  EXPECT_TRUE(log.Contains("   isConnecting: False"));
}

TEST_F(ConnectInternetManagerTest, HangingLookupsTimeOutAfterFiveSecondsOfRealTime) {
  engine::LogCapture log;
  auto& manager = Create(hanging, "https://www.example.com", server.Url("/probe"));
  // 480 frames are 5.33 s, just past the 0.18 s wait plus the 5 s limit.
  engine->RunFrames(90 * 5 + 30);
  EXPECT_TRUE(manager.isFirst);
  EXPECT_FALSE(manager.IsChecking());
  EXPECT_FALSE(manager.isOnline);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Time Out!"));
  // The hanging look-up used up the whole limit, so no second one was started.
  EXPECT_EQ(hanging.lookups, 1);
}

TEST_F(ConnectInternetManagerTest, LookupsThatFailAfterTwoSecondsEachTimeOutAfterTheThird) {
  engine::LogCapture log;
  auto& manager = Create(held, "https://www.example.com", server.Url("/probe"));
  engine->RunFrames(17);  // the first check starts at 0.18 s
  int failed = 0;
  while (manager.IsChecking() || !manager.isFirst) {
    engine->RunFrames(180);  // 2 s of real time per look-up
    // With nothing pending there is no look-up left to fail, so the loop ends rather than running
    // on.
    if (held.pending.empty()) break;
    held.FailAll();
    ++failed;
    engine->RunFrames(1);
  }
  // Two look-ups of 2 s take about 4 s, still within the 5 s limit; the third would end at about 6
  // s, beyond it.
  EXPECT_EQ(failed, 3);
  EXPECT_FALSE(manager.isOnline);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Time Out!"));
}

// A platform that reports a fixed adapter state.
struct FixedWifi : ConnectInternetManager {
  Mossgate::WifiStatus status = Mossgate::WIFI_STATE_DISABLING;
  Mossgate::WifiStatus DeviceWifiAndroidRequest() const override { return status; }
};

TEST_F(ConnectInternetManagerTest, AnAdapterBeingSwitchedOffIsOfflineEvenWithAWorkingNetwork) {
  struct Case {
    Mossgate::WifiStatus status;
    bool online;
  };
  for (const Case c : {Case{Mossgate::WIFI_STATE_DISABLING, false}, Case{Mossgate::WIFI_STATE_DISABLED, true},
                       Case{Mossgate::WIFI_STATE_UNKNOWN, true}}) {
    // A fresh engine per case removes the previous manager; beside it, the new one would be a
    // later duplicate and destroy itself.
    engine = std::make_unique<engine::Engine>();
    engine->SetService<engine::WebClient>(&curl);
    MyTime& time = engine->GetScene().CreateObject("MyTime").AddComponent<MyTime>();
    time.urls.fill(server.Url("/"));
    auto& manager = engine->GetScene().CreateObject("Connect Internet Manager").AddComponent<FixedWifi>();
    manager.status = c.status;
    manager.probeUrl = server.Url("/probe");
    engine::LogCapture log;
    ASSERT_TRUE(RunUntilChecked(manager));
    EXPECT_EQ(manager.isOnline, c.online) << Mossgate::WifiStatusName(c.status);
    EXPECT_EQ(manager.IsInvoking("Check"), !c.online);  // offline: checked again in 15 s
    // The log reports a working connection in all three cases, so the offline result for the first
    // comes from the adapter state alone.
    EXPECT_TRUE(log.Contains(std::string("wifiStatus: ") + Mossgate::WifiStatusName(c.status) + "   isConnecting: True"));
  }
}

TEST_F(ConnectInternetManagerTest, TheOfflineClientIsOffline) {
  auto& manager = Create(offline, server.Url("/"), server.Url("/probe"));
  engine->RunFrames(40);
  EXPECT_TRUE(manager.isFirst);
  EXPECT_FALSE(manager.isOnline);
  EXPECT_EQ(journal, std::vector<std::string>{"offline"});
}

// A run without network by design says so in one line, not as an error per host and check; real look-up
// failures keep their error lines (above).
TEST_F(ConnectInternetManagerTest, TheOfflineClientIsSaidOnceNotAsAnErrorPerHost) {
  engine::LogCapture log;
  auto& manager = Create(offline, server.Url("/"), server.Url("/probe"));
  engine->RunFrames(40);
  ASSERT_FALSE(manager.isOnline);
  // 16 s leaves room for the second check but not for a third, which would need about 30 s.
  engine->RunFrames(90 * 16);  // the check again, 15 s later
  ASSERT_EQ(journal, (std::vector<std::string>{"offline", "offline"}));
  int errors = 0, offlineLines = 0;
  for (const auto& line : log.Lines()) {
    errors += line.level == engine::LogLevel::Error;
    offlineLines += line.text.find("no network") != std::string::npos;
  }
  EXPECT_EQ(errors, 0);
  // The line is not repeated by the second check.
  EXPECT_EQ(offlineLines, 1);
}

TEST_F(ConnectInternetManagerTest, RegainedFocusChecksAgainOutsideTheLoadingScene) {
  engine->GetScenes().Register("Loading", [](engine::Engine&) {});
  engine->GetScenes().Register("MenuGame", [](engine::Engine&) {});
  engine->GetScenes().LoadSceneNow("Loading");
  auto& manager = Create(offline, server.Url("/"), server.Url("/probe"));
  engine->RunFrames(40);
  ASSERT_EQ(journal.size(), 1u);
  engine->SetApplicationFocused(true);
  engine->RunFrames(2);
  EXPECT_EQ(journal.size(), 1u);  // the loading scene: no check
  engine->GetScenes().LoadSceneNow("MenuGame");
  ASSERT_EQ(ConnectInternetManager::instance, &manager);  // lives across scenes
  engine->SetApplicationFocused(true);
  engine->RunFrames(40);
  // About 0.9 s has passed in all, far less than the 15 s repeat, so the second entry comes from
  // the regained focus.
  EXPECT_EQ(journal.size(), 2u);
}

TEST_F(ConnectInternetManagerTest, ALaterDuplicateDestroysItself) {
  auto& first = Create(offline, server.Url("/"), server.Url("/probe"));
  engine->GetScene().CreateObject("Connect Internet Manager").AddComponent<ConnectInternetManager>();
  engine->RunFrames(2);
  EXPECT_EQ(ConnectInternetManager::instance, &first);
  // The count follows two frames, which give the duplicate time to leave the scene.
  EXPECT_EQ(engine->GetScene().FindObjectsOfType<ConnectInternetManager>().size(), 1u);
}

}  // namespace
