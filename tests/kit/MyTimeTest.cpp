/*
 * Checks the time service offline, against a device clock that moves when a test moves it. A
 * launch is a new engine over the same preference file, so what one launch stores decides what the
 * next one sees as a new day, a new week or a retention day. Inside a launch, time passes by
 * running frames, 90 to a second, and the device clock stands still unless the test moves it too.
 * The pause tests rest on that split: they advance the two by equal or unequal amounts and look
 * for the tampering error.
 */
#include "kit/MyTime.h"

#include <gtest/gtest.h>

#include <memory>

#include "KitFakes.h"
#include "engine/core/Core.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Label.h"
#include "support/GameFixture.h"

using Mossgate::MyTime;

namespace {

// Empty component that gives the countdown test an object to run the service's coroutines on.
struct Host : engine::Component {};

// One launch of the app: a fresh engine over the same stored data, the fake clock and facade registered.
class MyTimeTest : public ::testing::Test {
 protected:
  // Gives an engine to the tests that call Start() directly; LaunchAt() replaces it with a new
  // one.
  MyTimeTest() { Launch(); }

  // Ends the running launch and begins the next. References to components of the earlier engine,
  // such as the MyTime that Start() returned, dangle from here on.
  void Launch() {
    // The engine holds a raw pointer to the store, so it has to go before the store is replaced.
    engine.reset();
    // The path stays the same, which is how stored days, zone and retention carry over. A test
    // that needs a first launch again must delete this file.
    prefs = std::make_unique<engine::PreferenceStore>(dir.Path() / "prefs.db");
    engine = std::make_unique<engine::Engine>();
    engine->SetService<engine::PreferenceStore>(prefs.get());
    engine->SetService<Mossgate::DeviceClock>(&clock);
    engine->SetService<Mossgate::TimeServiceBridge>(&bridge);
  }

  // Adds the service without running a frame, so a caller can still set fields, add listeners or
  // change the facade before the service's start goes on.
  MyTime& Start(bool online = false) {
    auto& time = engine->GetScene().CreateObject("MyTime").AddComponent<MyTime>();
    time.isAllowGetTimeOnline = online;
    return time;
  }

  // Starts the service at this device time and runs until its start is done.
  MyTime& LaunchAt(int year, int month, int day, int hour = 0, int minute = 0) {
    Launch();
    // SetLocal() turns local time into the clock's instant with the current offsetMinutes, so a
    // test that wants another zone must set the offset before calling LaunchAt().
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
  // Declared last so that it is destroyed first: it points at the store, the clock and the bridge
  // above.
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
  // On a first launch the week's reference is cut to midnight, while the two day entries keep the
  // time of day.
  EXPECT_EQ(prefs->GetString("FirstLoginWeek"), "16/12/2026 00:00:00");
  EXPECT_EQ(prefs->GetString("FirstLoginGameDay"), "16/12/2026 10:30:00");
  EXPECT_EQ(prefs->GetInt("retention", -1), 0);
  EXPECT_EQ(bridge.retentionReports, std::vector<std::string>{"0"});
}

TEST_F(MyTimeTest, DoneStartIsRaisedOnceAfterTheFacadeIsReady) {
  bridge.servicesReady = false;
  MyTime& time = Start();
  int raised = 0;
  // Added before any frame runs, so the event cannot be missed. The second run of ten frames
  // leaves room for a repeated raise to show up in the count.
  time.onDoneStart.Add([&] { raised++; });
  engine->RunFrames(10);
  EXPECT_FALSE(time.isDoneStart);
  bridge.servicesReady = true;
  engine->RunFrames(10);
  EXPECT_TRUE(time.isDoneStart);
  EXPECT_EQ(raised, 1);
}


TEST_F(MyTimeTest, ASecondLaunchTheSameDayIsNoNewDayAndLeavesRetention) {
  LaunchAt(2026, 12, 16, 10, 30);
  MyTime& time = LaunchAt(2026, 12, 16, 22, 0);
  EXPECT_FALSE(time.isFirstLoginNewDay);
  EXPECT_FALSE(time.isFirstLoginNewWeek);
  EXPECT_EQ(prefs->GetString("FirstLoginDay"), "16/12/2026 10:30:00");
  EXPECT_EQ(prefs->GetInt("retention", -1), 0);
  // The list lives in the fixture and spans both launches: the single "0" is from the first, so
  // the second reported nothing.
  EXPECT_EQ(bridge.retentionReports, std::vector<std::string>{"0"});
}

TEST_F(MyTimeTest, RetentionDayRoundsTheDaysSinceTheFirstGameUp) {
  struct Case {
    int day, hour;
    const char* expected;
  };
  // The first game is on the 16th at 10:00. The 17th at 09:00 is 23 h later and rounds up to 1; at
  // 11:00 it is 25 h, already 2. Exactly 48 h stays 2, and 240 h gives 10.
  const Case cases[] = {{17, 9, "1"}, {17, 11, "2"}, {18, 10, "2"}, {26, 10, "10"}};
  for (const Case& c : cases) {
    // Closes the store before its file is deleted, so that the next launch is a first launch
    // again.
    prefs.reset();
    std::filesystem::remove(dir.Path() / "prefs.db");
    bridge.retentionReports.clear();
    LaunchAt(2026, 12, 16, 10, 0);
    MyTime& time = LaunchAt(2026, 12, c.day, c.hour, 0);
    EXPECT_TRUE(time.isFirstLoginNewDay) << c.day;
    EXPECT_EQ(bridge.retentionReports, (std::vector<std::string>{"0", c.expected})) << c.day << " " << c.hour;
    EXPECT_EQ(std::to_string(prefs->GetInt("retention", -1)), c.expected);
  }
}

TEST_F(MyTimeTest, NewDayAtMidnightAndTheNewYearButNotWhenTheClockGoesBack) {
  LaunchAt(2026, 12, 31, 23, 59);
  // One minute after the last launch: the calendar date decides, not 24 elapsed hours. Day and
  // month both drop from 31/12 to 01/01, so a comparison that left out the year would miss it.
  EXPECT_TRUE(LaunchAt(2027, 1, 1, 0, 0).isFirstLoginNewDay);
  EXPECT_FALSE(LaunchAt(2027, 1, 1, 23, 59).isFirstLoginNewDay);
  // Captured from here so that the "New Day!!" lines of the earlier launches do not count.
  engine::LogCapture log;
  EXPECT_FALSE(LaunchAt(2026, 12, 31, 12, 0).isFirstLoginNewDay);  // set back a day
  EXPECT_FALSE(log.Contains("New Day!!"));
  // The launch in the past must not overwrite the later day; otherwise 1 January could be claimed
  // a second time.
  EXPECT_EQ(prefs->GetString("FirstLoginDay"), "01/01/2027 00:00:00");
  EXPECT_TRUE(LaunchAt(2027, 1, 2, 0, 0).isFirstLoginNewDay);
}

TEST_F(MyTimeTest, ANewWeekBeginsOnTheMondayAfterTheReference) {
  LaunchAt(2026, 12, 16, 15, 0);  // a Wednesday: the week's reference is that day at 00:00
  EXPECT_EQ(prefs->GetString("FirstLoginWeek"), "16/12/2026 00:00:00");
  EXPECT_FALSE(LaunchAt(2026, 12, 20, 23, 59).isFirstLoginNewWeek);  // Sunday
  engine::LogCapture log;
  EXPECT_TRUE(LaunchAt(2026, 12, 21, 10, 30).isFirstLoginNewWeek);  // Monday
  EXPECT_TRUE(log.Contains("New Week!!"));
  EXPECT_EQ(prefs->GetString("FirstLoginWeek"), "21/12/2026 10:30:00");
  // From now on the week turns on Mondays at the reference's time of day.
  EXPECT_FALSE(LaunchAt(2026, 12, 27, 12, 0).isFirstLoginNewWeek);
  // One minute short of seven days after the stored 21/12 10:30, so still the old week although it
  // is Monday.
  EXPECT_FALSE(LaunchAt(2026, 12, 28, 10, 29).isFirstLoginNewWeek);
  EXPECT_TRUE(LaunchAt(2026, 12, 28, 10, 30).isFirstLoginNewWeek);
  EXPECT_FALSE(LaunchAt(2026, 12, 14, 10, 30).isFirstLoginNewWeek);  // the clock set back two weeks
}

TEST_F(MyTimeTest, TheServiceClockIgnoresTheDeviceClockWhileRunning) {
  MyTime& time = LaunchAt(2026, 12, 16, 10, 0);
  // The service took its start time from this clock and then counts engine time, so neither the 26
  // h nor the new zone may show: 270 frames give 10:00:03.
  clock.now += std::chrono::hours(26);  // moved by hand while the game runs
  clock.offsetMinutes = 9 * 60;
  engine->RunFrames(90 * 3);  // 3 s of real time
  EXPECT_EQ(time.GetCurrentTimeStr(), "16/12/2026 10:00:03");
  EXPECT_EQ(time.GetCurrentTimeStr(true), "16/12/2026 00:00:00");
}

TEST_F(MyTimeTest, AReturnFromTheBackgroundCountsThePauseAndSpotsAChangedClock) {
  MyTime& time = LaunchAt(2026, 12, 16, 10, 0);
  engine::LogCapture log;
  engine->SetApplicationPaused(true);
  // Frames run while paused still advance the engine's real time, here by 10 s, which the service
  // compares with the device clock's own advance.
  engine->RunFrames(90 * 10);
  clock.now += std::chrono::seconds(10);  // the device clock ran on too: no hack
  engine->SetApplicationPaused(false);
  EXPECT_TRUE(time.isPauseApp);
  // 140 frames are about 1.56 s, just past the 1.5 s settling wait after which the pause ends.
  engine->RunFrames(140);
  EXPECT_FALSE(time.isPauseApp);
  EXPECT_NEAR(time.timePauseApp, 10.0 + 1.5, 0.02);  // the stay away plus the settling wait
  EXPECT_FALSE(log.Contains("Phát hiện hack time"));

  engine->SetApplicationFocused(false);  // losing focus, then being minimised, is one stay away
  engine->SetApplicationPaused(true);
  // No frames run during this stay, so the device clock is 5 h ahead of real time. The error must
  // appear once, though both focus and pause report the return.
  clock.now += std::chrono::hours(5);
  engine->SetApplicationPaused(false);
  engine->SetApplicationFocused(true);
  engine->RunFrames(140);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Phát hiện hack time bằng cách chỉnh setting!"));
  EXPECT_FALSE(time.isPauseApp);
}

// A changed time zone (summer time, travel) moves the device's local time, not its clock: whether it changed
// between launches or during the stay away, east or west, the return finds no tampering; a clock moved by
// hand still is, whatever the zone did.
TEST_F(MyTimeTest, AChangedTimeZoneIsNotTakenForAChangedClock) {
  struct Case {
    const char* what;
    int firstStart, launch, afterPause;  // UTC offsets in minutes
    std::chrono::seconds moved;          // the device clock moved by hand during the stay away
    bool isTampering;
  };
  using std::chrono::hours;
  using std::chrono::seconds;
  // The row with the clock 2 h back and the zone 2 h east leaves the local time looking right, so
  // a check on local time alone would miss it. The zone-only rows are the reverse: local time
  // jumps while the clock is honest.
  const Case cases[] = {
      {"launched one zone east of the first start", 7 * 60, 8 * 60, 8 * 60, seconds{0}, false},
      {"launched two zones west of the first start", 7 * 60, 5 * 60, 5 * 60, seconds{0}, false},
      {"summer time began between launches", 60, 120, 120, seconds{0}, false},
      {"summer time ended during the stay away", 120, 120, 60, seconds{0}, false},
      {"travelled east during the stay away", 7 * 60, 7 * 60, 9 * 60, seconds{0}, false},
      {"travelled west across the day line during the stay away", 9 * 60, 9 * 60, -210, seconds{0}, false},
      {"clock moved 5 h ahead, same zone", 7 * 60, 7 * 60, 7 * 60, hours{5}, true},
      {"clock moved 2 h back while the zone moved 2 h east", 7 * 60, 7 * 60, 9 * 60, -hours{2}, true},
      {"clock moved 3 h ahead in another zone than the first start's", 7 * 60, 8 * 60, 8 * 60, hours{3}, true},
  };
  for (const Case& c : cases) {
    prefs.reset();
    std::filesystem::remove(dir.Path() / "prefs.db");
    clock.offsetMinutes = c.firstStart;
    LaunchAt(2026, 12, 16, 10, 0);
    clock.offsetMinutes = c.launch;
    // Moves the instant itself instead of using LaunchAt(), whose local time would shift the clock
    // along with the zone.
    clock.now += hours{30};  // the next launch, a day later
    Launch();
    MyTime& time = Start();
    engine->RunFrames(2);
    engine::LogCapture log;
    engine->SetApplicationPaused(true);
    engine->RunFrames(90 * 20);
    // The 20 s match the frames just run, so c.moved is the whole difference between clock and
    // real time.
    clock.now += seconds{20} + c.moved;
    clock.offsetMinutes = c.afterPause;
    engine->SetApplicationPaused(false);
    engine->RunFrames(140);
    EXPECT_FALSE(time.isPauseApp) << c.what;
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, "Phát hiện hack time bằng cách chỉnh setting!"), c.isTampering)
        << c.what;
  }
}

TEST_F(MyTimeTest, UnreadableTimeStringsCountAsNowWithAWarning) {
  MyTime& time = LaunchAt(2026, 12, 16, 10, 0);
  engine::LogCapture log;
  // No frame runs between the two calls, so both see the same current time.
  EXPECT_EQ(time.GetTime("not a time"), time.GetCurrentTime());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "Không thể Parse string time(not a time) nên sẽ return currentTime!"));
  // A damaged day in the store: the launch goes on as if it were today.
  prefs->SetString("FirstLoginDay", "garbage");
  EXPECT_FALSE(LaunchAt(2026, 12, 16, 11, 0).isFirstLoginNewDay);
}

TEST_F(MyTimeTest, HostNamesWrapAndLoseSchemePortAndPath) {
  MyTime& time = Start();
  time.urls = {"https://www.google.com", "http://127.0.0.1:8080/date", "https://[::1]:99/x", "https://a.example?q",
               "https://b.example/"};
  EXPECT_EQ(time.GetHostNameOrAddress(0), "www.google.com");
  EXPECT_EQ(time.GetHostNameOrAddress(1), "127.0.0.1");
  EXPECT_EQ(time.GetHostNameOrAddress(2), "::1");
  EXPECT_EQ(time.GetHostNameOrAddress(3), "a.example");
  // Indexes wrap over the five hosts: 9 becomes 4, 5 becomes 0 and -1 becomes 4.
  EXPECT_EQ(time.GetHostNameOrAddress(9), "b.example");
  EXPECT_EQ(time.GetHostNameOrAddress(5), "www.google.com");
  EXPECT_EQ(time.GetHostNameOrAddress(-1), "b.example");
}

TEST_F(MyTimeTest, TimeZoneCompensationIsTheStoredOffsetMinusTheCurrentOne) {
  MyTime& time = Start();
  struct Case {
    const char* stored;
    int current;
    int expected;
  };
  // In minutes: +07:00 is 420, less 540 gives -120; +05:45 is 345, less -60 gives 405. In -03:30
  // the sign covers the minutes too, hence -210.
  const Case cases[] = {{"+07:00", 9 * 60, -120}, {"-03:30", 0, -210}, {"+07:00", 7 * 60, 0}, {"+05:45", -60, 405}};
  for (const Case& c : cases) {
    prefs->SetString("timeZone", c.stored);
    clock.offsetMinutes = c.current;
    EXPECT_EQ(time.TimeZoneCompensationMinutes(), c.expected) << c.stored;
  }
  // With no zone stored, the call stores the current one as the reference, so the difference is
  // zero.
  prefs->DeleteKey("timeZone");
  clock.offsetMinutes = 60;
  EXPECT_EQ(time.TimeZoneCompensationMinutes(), 0);
  EXPECT_EQ(prefs->GetString("timeZone"), "+01:00");
}

TEST_F(MyTimeTest, DurationsAndTimeAgo) {
  MyTime& time = LaunchAt(2026, 12, 16, 10, 0);
  using std::chrono::seconds;
  EXPECT_EQ(time.DisplayTime(seconds{0}), "00:00:00");
  EXPECT_EQ(time.DisplayTime(seconds{3725}), "01:02:05");
  EXPECT_EQ(time.DisplayTime(seconds{90000}, "", true), "1d 01h");
  // With the last flag set, an hour part of zero is dropped; the next line keeps it because 3725 s
  // is 1 h 2 min 5 s.
  EXPECT_EQ(time.DisplayTime(seconds{125}, time.formatTimeSpanHMS, true, true), "02:05");
  EXPECT_EQ(time.DisplayTime(seconds{3725}, time.formatTimeSpanHMS, true, true), "01:02:05");
  EXPECT_EQ(time.DisplayTime(seconds{125}, time.formatTimeSpanMS, true), "02:05");
  EXPECT_EQ(time.DisplayTime(seconds{125}, time.formatTimeSpanHM, true), "00:02:05");
  EXPECT_EQ(time.DisplayTime(seconds{125}, time.formatTimeSpanHM), "00h 02m");
  const auto now = time.GetCurrentTime();
  EXPECT_EQ(time.AsTimeAgo(now - seconds{42}), "42 sec ago");
  EXPECT_EQ(time.AsTimeAgo(now - seconds{125}), "2 min 5 sec ago");
  EXPECT_EQ(time.AsTimeAgo(now - seconds{7500}), "2 h 5 min ago");
  EXPECT_EQ(time.AsTimeAgo(now - seconds{90000}), "1 d 1 h ago");
  EXPECT_EQ(MyTime::hhh_mm_ss(125.4), "02:05");
  // Rounds to the nearest second, so 3725.6 becomes 3726 s, while 125.4 above falls to 125. The
  // hour is not padded.
  EXPECT_EQ(MyTime::hhh_mm_ss(3725.6), "1:02:06");
  // The limit is inclusive: exactly 60 s have passed here, and 59 s are not enough.
  EXPECT_TRUE(time.CheckFinishTime(now - seconds{60}, 60));
  EXPECT_FALSE(time.CheckFinishTime(now - seconds{59}, 60));
  EXPECT_EQ(time.TimeClaimRewardsAfkToNow(), seconds{0});
  prefs->SetString("TimeClaimRewardsAFK", "16/12/2026 09:00:00");
  EXPECT_EQ(time.TimeClaimRewardsAfkToNow(), seconds{3600});
}

TEST_F(MyTimeTest, ALaterDuplicateRemovesItself) {
  MyTime& first = Start();
  MyTime& second = Start();
  // The duplicate goes away during these frames, so `second` must not be used after them.
  engine->RunFrames(2);
  EXPECT_EQ(MyTime::instance, &first);
  EXPECT_TRUE(first.isDoneStart);
  EXPECT_EQ(engine->GetScene().FindObjectsOfType<MyTime>().size(), 1u);
  (void)second;
}

TEST_F(MyTimeTest, CountdownsTickOncePerSecondAndStartAgainAtMidnight) {
  MyTime& time = LaunchAt(2026, 12, 16, 23, 59);
  auto& host = engine->GetScene().CreateObject("Label");
  auto& label = host.AddComponent<engine::Label>();
  auto& copy = engine->GetScene().CreateObject("Copy").AddComponent<engine::Label>();
  std::vector<int> seconds;
  int done = 0;
  const auto end = time.GetCurrentTime() + std::chrono::seconds(3);
  host.AddComponent<Host>().StartCoroutine(time.CountDownTime(
      &label, end, "Ends in ", "", [&] { done++; }, &copy, [&](int s) { seconds.push_back(s); }));
  engine->RunFrames(1);
  EXPECT_EQ(label.GetText(), "Ends in 00:03");
  EXPECT_EQ(copy.GetText(), "Ends in 00:03");
  engine->RunFrames(90 * 4);
  // Both ends are reported: 3 at once, then one value a second down to 0, where the done callback
  // runs once.
  EXPECT_EQ(seconds, (std::vector<int>{3, 2, 1, 0}));
  EXPECT_EQ(done, 1);
  EXPECT_EQ(label.GetText(), "Ends in 00:00");

  int newDays = 0;
  host.GetComponent<Host>()->StartCoroutine(time.CountDownTimeToNextDay(&label, "Next: ", "", [&] { newDays++; }));
  engine->RunFrames(1);
  EXPECT_EQ(label.GetText(), "Next: 00:56");  // 23:59:04 now
  // 57 s pass a midnight that is 56 s away. The device clock was not moved, so the new day comes
  // from the service's own time.
  engine->RunFrames(90 * 57);
  EXPECT_EQ(newDays, 1);
  // The last digit is left out, since the exact second depends on how many frames ran after
  // midnight.
  EXPECT_EQ(label.GetText().substr(0, 13), "Next: 23:59:5");  // toward the next midnight
  EXPECT_EQ(MyTime::Solar2Lunar(time.GetCurrentTime()), (Mossgate::LunarDate{9, 11, 2026, false}));  // 17 December
}

}  // namespace
