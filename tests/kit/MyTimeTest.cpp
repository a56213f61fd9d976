#include "kit/MyTime.h"

#include <gtest/gtest.h>

#include <memory>

#include "KitFakes.h"
#include "engine/core/Core.h"
#include "engine/prefs/PreferenceStore.h"
#include "support/GameFixture.h"

using Mossgate::MyTime;

namespace {

// One launch of the app: a fresh engine over the same stored data, the fake clock and facade registered.
class MyTimeTest : public ::testing::Test {
 protected:
  MyTimeTest() { Launch(); }

  void Launch() {
    engine.reset();
    prefs = std::make_unique<engine::PreferenceStore>(dir.Path() / "prefs.db");
    engine = std::make_unique<engine::Engine>();
    engine->SetService<engine::PreferenceStore>(prefs.get());
    engine->SetService<Mossgate::DeviceClock>(&clock);
    engine->SetService<Mossgate::TimeServiceBridge>(&bridge);
  }

  MyTime& Start(bool online = false) {
    auto& time = engine->GetScene().CreateObject("MyTime").AddComponent<MyTime>();
    time.isAllowGetTimeOnline = online;
    return time;
  }

  // Starts the service at this device time and runs until its start is done.
  MyTime& LaunchAt(int year, int month, int day, int hour = 0, int minute = 0) {
    Launch();
    clock.SetLocal(year, month, day, hour, minute);
    MyTime& time = Start();
    engine->RunFrames(2);
    EXPECT_TRUE(time.isDoneStart);
    return time;
  }

  TempDir dir;
  kittest::FakeDeviceClock clock;
  kittest::FakeBridge bridge;
  std::unique_ptr<engine::PreferenceStore> prefs;
  std::unique_ptr<engine::Engine> engine;
};

TEST_F(MyTimeTest, FirstLaunchStoresItsDaysAndReportsRetentionZero) {
  clock.offsetMinutes = 7 * 60;
  MyTime& time = LaunchAt(2026, 12, 16, 10, 30);
  EXPECT_EQ(MyTime::instance, &time);
  EXPECT_TRUE(time.isFirstLoginNewDay);
  EXPECT_TRUE(time.isFirstLoginNewWeek);
  EXPECT_FALSE(time.isCheckedTimeOnline);
  EXPECT_EQ(prefs->GetString("timeZone"), "+07:00");
  EXPECT_EQ(prefs->GetString("FirstLoginDay"), "16/12/2026 10:30:00");
  EXPECT_EQ(prefs->GetString("FirstLoginWeek"), "16/12/2026 00:00:00");
  EXPECT_EQ(prefs->GetString("FirstLoginGameDay"), "16/12/2026 10:30:00");
  EXPECT_EQ(prefs->GetInt("retention", -1), 0);
  EXPECT_EQ(bridge.retentionReports, std::vector<std::string>{"0"});
}

TEST_F(MyTimeTest, DoneStartIsRaisedOnceAfterTheFacadeIsReady) {
  bridge.servicesReady = false;
  MyTime& time = Start();
  int raised = 0;
  time.onDoneStart.Add([&] { raised++; });
  engine->RunFrames(10);
  EXPECT_FALSE(time.isDoneStart);
  bridge.servicesReady = true;
  engine->RunFrames(10);
  EXPECT_TRUE(time.isDoneStart);
  EXPECT_EQ(raised, 1);
}

}  // namespace
