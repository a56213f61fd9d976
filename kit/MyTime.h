#pragma once
// The game's one clock: a reference date-time taken once at start (the "date" header of a well-known web host
// when online time is allowed, else the device clock) plus the engine's monotonic real time since then, so
// moving the device clock while the game runs cannot move it. At start it decides whether this launch is the
// first of a new day and of a new week, keeps the retention day and reports it through the facade, and after
// each return from the background it resynchronises. Lives for the whole run; others read `instance`.
//
// Waiting for the start:  auto isStarted = [] { return MyTime::instance && MyTime::instance->isDoneStart; };
//                         co_await engine::WaitUntil(isStarted);
// or subscribe to onDoneStart (raised once, when isDoneStart turns true).
#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Core.h"
#include "kit/LunarCalendar.h"
#include "kit/TimeFormat.h"

namespace engine {
class Label;
class PreferenceStore;
class WebRequest;
}  // namespace engine

namespace Mossgate {

class DeviceClock;
class TimeServiceBridge;

class MyTime : public engine::Component, public engine::AppSingleton<MyTime> {
 public:

  // The time sources, tried in order; any http or https address (tests point them at a loopback server).
  static constexpr std::array<const char*, 5> kDefaultUrls = {
      "https://www.google.com", "https://www.microsoft.com", "https://www.apple.com", "https://www.cloudflare.com",
      "https://www.wikipedia.org"};

  // Set by the scene: take the reference time from the web (true) or from the device clock (false).
  bool isAllowGetTimeOnline = false;
  bool isDoneStart = false;
  bool isFirstLoginNewDay = false;
  bool isFirstLoginNewWeek = false;
  bool isCheckedTimeOnline = false;
  DateTime timeOnline{};  // the reference, in the zone of the first start
  double deltaTime = 0.0;  // the real-time clock reading (seconds since the engine started) that belongs to timeOnline
  std::string format = "dd/MM/yyyy HH:mm:ss";
  std::string formatShortDateDayMonthYear = "dd MM yyyy";
  std::string formatMonthFull = "MMMM";
  std::string formatShortDate = "MMM d";
  std::string formatShortDayYear = "MM yyyy";
  std::string formatTimeSpan = "d\\d\\,hh\\:mm\\:ss";
  std::string formatTimeSpanDayHour = "%d\\d\\ hh\\h";
  std::string formatTimeSpanMS = "mm\\:ss";
  std::string formatTimeSpanHMS = "hh\\:mm\\:ss";
  std::string formatTimeSpanHM = "hh\\h mm\\m";
  std::array<std::string, 5> urls = {kDefaultUrls[0], kDefaultUrls[1], kDefaultUrls[2], kDefaultUrls[3],
                                     kDefaultUrls[4]};
  // Longest wait for one host's answer (wall seconds); a host that takes longer counts as failed.
  float requestTimeout = 5.f;
  // Pause between two tries at start (real seconds).
  float retryDelay = 3.28f;
  bool isPauseApp = false;
  double timePauseApp = 0.0;
  bool isFirst = false;
  DateTime temp{};

  // Raised once, when the start sequence has finished (isDoneStart).
  engine::Event<> onDoneStart;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

  // The service's time, to the second: timeOnline plus the real time since deltaTime; with isResetTime, 00:00:00
  // of that day.
  DateTime GetCurrentTime(bool isResetTime = false) const;
  std::string GetCurrentTimeStr(bool isResetTime = false) const;
  // Formats with `format` (the service's format when empty).
  std::string GetStrTime(DateTime time, const std::string& format = "") const;
  // Reads a time string (the service's format when empty); a text that cannot be read counts as the current
  // time, with a warning.
  DateTime GetTime(const std::string& time, const std::string& format = "") const;
  bool CheckNewDay(DateTime old) const;
  bool CheckNewWeek(DateTime old) const;
  // The host name of urls[index mod 5] (scheme, port and path removed), for name look-ups.
  std::string GetHostNameOrAddress(int index) const;
  // Fetches the online time, host after host from host 0, waiting waitAgain real seconds after each failure,
  // until one answers (or maxTries hosts failed, when above 0); calls onDone with it, in the zone of the first
  // start. onDone is not called when every try failed.
  engine::Routine GetTimeOnline(float waitAgain, std::function<void(DateTime)> onDone, int maxTries = 0);

  // Utilities.
  // A duration as text: under 1 s shows as zero; with isAutoNextFormat the pattern follows the length.
  std::string DisplayTime(std::chrono::seconds duration, const std::string& format = "", bool isAutoNextFormat = false,
                          bool isMinFormatMS = false) const;
  // "{0} sec ago", "{0} min {1} sec ago", "{0} h {1} min ago", "{0} d {1} h ago" from `time` to now.
  std::string AsTimeAgo(DateTime time) const;
  static std::string hhh_mm_ss(double seconds);
  // Whether at least `seconds` separate `from` and now (or `to`).
  bool CheckFinishTime(DateTime from, double seconds) const;
  static bool CheckFinishTime(DateTime from, DateTime to, double seconds);
  // The duration since the time string stored under "TimeClaimRewardsAFK" (zero when absent).
  std::chrono::seconds TimeClaimRewardsAfkToNow() const;

  // Countdowns, to be started on the caller's component (they end with it, or when the label goes). Once per
  // real second the label shows firstText + colorText + the remaining time (DisplayTime with automatic format),
  // `copy` (when given) the same text, and onSecond the remaining whole seconds; while a resynchronisation after
  // the background runs they wait. At zero onDone runs once.
  engine::Routine CountDownTime(engine::Ref<engine::Label> label, DateTime end, std::string firstText,
                                std::string colorText, std::function<void()> onDone,
                                engine::Ref<engine::Label> copy = {}, std::function<void(int)> onSecond = {});
  // Toward the next midnight (next Monday 00:00) of the service's clock; onNextDay (onNextWeek) runs at each and
  // the countdown starts again toward the following one.
  engine::Routine CountDownTimeToNextDay(engine::Ref<engine::Label> label, std::string firstText,
                                         std::string colorText, std::function<void()> onNextDay);
  engine::Routine CountDownTimeToNextWeek(engine::Ref<engine::Label> label, std::string firstText,
                                          std::string colorText, std::function<void()> onNextWeek);

  // The lunar date (Vietnamese calendar, UTC+7) of a date.
  static LunarDate Solar2Lunar(DateTime date);

  // The time-zone compensation in minutes: the stored "timeZone" minus the device's current offset.
  int TimeZoneCompensationMinutes() const;

 private:
  engine::Routine StartSequence();
  engine::Routine FetchStartTime();
  engine::Routine Resynchronise(double returnedAt);
  // One try at host k: the received time in UTC, or nullopt (with one log line).
  engine::Routine AskHost(int k, std::optional<std::chrono::sys_seconds>& received);
  void StoreTimeZoneIfAbsent() const;
  void CheckFirstLoginDay();
  void CheckFirstLoginWeek();
  void CountRetention();
  void EnterBackground();
  void ReturnFromBackground();
  DateTime DeviceLocalNow() const;
  DateTime ToServiceZone(std::chrono::sys_seconds received) const;
  // Whether the device clock strayed from the service's by more than the tolerance since the reference.
  bool IsClockChanged() const;
  bool IsTestMode() const;
  engine::PreferenceStore* Store() const;
  const DeviceClock& Clock() const;
  TimeServiceBridge* Bridge() const;

  bool isMinimised_ = false;
  bool isUnfocused_ = false;
  bool inBackground_ = false;
  engine::RoutineId resync_ = 0;
  // The device's UTC offset (minutes) when timeOnline was read from the device clock; empty once an online time
  // replaced it.
  std::optional<int> deviceOffsetAtReference_;
};

}  // namespace Mossgate
