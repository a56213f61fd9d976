#include "kit/MyTime.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Core.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Ui.h"
#include "engine/web/Web.h"
#include "kit/DeviceClock.h"
#include "kit/TimeServiceBridge.h"

namespace Mossgate {
namespace {
using namespace std::chrono;

// A "date" header outside these years is a broken server clock, not the time.
constexpr int kFirstPlausibleYear = 2000;
constexpr int kLastPlausibleYear = 2099;
// After a return from the background the clock is set no sooner than this (real seconds).
constexpr double kResyncSettle = 1.5;
// Pause after each failed host during a resynchronisation (real seconds); countdowns stand still
// for as long as the round lasts.
constexpr float kResyncRetry = 0.5f;
// The device clock may drift this far from the service's before it counts as changed by hand.
constexpr seconds kHackTolerance{60};

bool IsWebAddress(const std::string& url) { return url.starts_with("http://") || url.starts_with("https://"); }

// Both bounds are inclusive and judged by the UTC year: 31 December 2099 23:59:59 passes, one
// second later does not.
bool IsPlausible(sys_seconds utc) {
  const int year = static_cast<int>(year_month_day{floor<days>(utc)}.year());
  return year >= kFirstPlausibleYear && year <= kLastPlausibleYear;
}

year_month_day DateOf(DateTime t) { return year_month_day{floor<days>(t)}; }

}  // namespace

// ---- lifecycle ----

void MyTime::Awake() {
  if (!ClaimInstance()) return;
  deltaTime = GetEngine().GetTime().GetRealtimeSinceStartup();
  timeOnline = DeviceLocalNow();
  deviceOffsetAtReference_ = Clock().UtcOffsetMinutes(Clock().Now());
}

void MyTime::Start() {
  if (!IsInstance()) return;
  StartCoroutine(StartSequence());
}

void MyTime::OnDestroy() {
  ReleaseInstance();
}

engine::Routine MyTime::StartSequence() {
  // Records the zone ahead of the first conversion, because ToServiceZone measures its
  // compensation against this stored value.
  StoreTimeZoneIfAbsent();
  if (isAllowGetTimeOnline) co_await FetchStartTime();
  // A game without the facade has nobody to wait for.
  auto isServicesReady = [this] {
    const TimeServiceBridge* bridge = Bridge();
    return !bridge || bridge->IsServicesReady();
  };
  co_await engine::WaitUntil(isServicesReady);
  // These checks compare and store the current time, so they must follow the fetch. The day check
  // also has to precede CountRetention, which runs only when isFirstLoginNewDay was set.
  CheckFirstLoginDay();
  CheckFirstLoginWeek();
  if (isFirstLoginNewDay) CountRetention();
  // Set before the event is raised, so a handler that reads the flag finds the start finished.
  isDoneStart = true;
  onDoneStart.Invoke();
}

// Tries each host once, in order; when none gives a usable time, the device clock read at creation stays the
// reference (the game must start without network).
engine::Routine MyTime::FetchStartTime() {
  for (int k = 0; k < static_cast<int>(urls.size()); ++k) {
    if (k > 0) co_await engine::WaitRealSeconds(retryDelay);
    if (IsTestMode()) engine::Log::Info("Start Check Time!!");
    std::optional<sys_seconds> received;
    co_await AskHost(k, received);
    if (!received) continue;
    deltaTime = GetEngine().GetTime().GetRealtimeSinceStartup();
    timeOnline = ToServiceZone(*received);
    deviceOffsetAtReference_.reset();
    isCheckedTimeOnline = true;
    if (IsTestMode()) engine::Log::Info(fmt::format("Done get time online with index: {}", k));
    co_return;
  }
  engine::Log::Warning("MyTime: no time host answered; the device clock is the reference");
}

engine::Routine MyTime::AskHost(int k, std::optional<sys_seconds>& received) {
  const std::string url = urls[static_cast<size_t>(k) % urls.size()];
  auto* web = GetEngine().GetService<engine::WebClient>();
  if (!web) {
    engine::Log::Warning("MyTime: no web client; host " + std::to_string(k) + " skipped");
    co_return;
  }
  if (!IsWebAddress(url)) {
    engine::Log::Warning(fmt::format("MyTime: host {} ({}) is not an http or https address", k, url));
    co_return;
  }
  const std::shared_ptr<engine::WebRequest> request = web->Get(url);
  const double askedAt = GetEngine().GetTime().GetWallClockSeconds();
  const double limit = requestTimeout;
  auto isAnswered = [this, request, askedAt, limit] {
    return request->IsDone() || GetEngine().GetTime().GetWallClockSeconds() - askedAt >= limit;
  };
  co_await engine::WaitUntil(isAnswered);
  if (!request->IsDone()) {
    // One host down is expected (offline, a slow network): the summary after the last host is the warning.
    engine::Log::Info(fmt::format("MyTime: host {} ({}) gave no answer within {} s", k, url, limit));
    co_return;
  }
  if (request->HasError()) {
    // A host that answered wrongly is worth a warning; one that could not be reached is what being offline looks
    // like, and the summary after the last host says so once.
    const engine::LogLevel level = request->GetResponseCode() != 0 ? engine::LogLevel::Warning : engine::LogLevel::Info;
    engine::Log::Write(level, fmt::format("MyTime: host {} ({}) failed: {}", k, url, request->GetError()));
    co_return;
  }
  const auto header = request->GetResponseHeader("date");
  if (!header) {
    engine::Log::Warning(fmt::format("MyTime: host {} ({}) sent no date header", k, url));
    co_return;
  }
  const auto utc = ParseHttpDate(*header);
  if (!utc) {
    engine::Log::Warning(fmt::format("MyTime: host {} ({}) sent a malformed date \"{}\"", k, url, *header));
    co_return;
  }
  if (!IsPlausible(*utc)) {
    engine::Log::Warning(fmt::format("MyTime: host {} ({}) sent an implausible date \"{}\"", k, url, *header));
    co_return;
  }
  received = *utc;
}

// tries starts at 1 and picks host (tries - 1) mod 5, so the sixth try asks host 0 again. With
// maxTries at 0 the loop ends only on an answer.
engine::Routine MyTime::GetTimeOnline(float waitAgain, std::function<void(DateTime)> onDone, int maxTries) {
  for (int tries = 1;; ++tries) {
    std::optional<sys_seconds> received;
    co_await AskHost((tries - 1) % static_cast<int>(urls.size()), received);
    if (received) {
      if (onDone) onDone(ToServiceZone(*received));
      co_return;
    }
    // Checked before the pause, so the last failed try returns without another wait.
    if (maxTries > 0 && tries >= maxTries) co_return;
    co_await engine::WaitRealSeconds(waitAgain);
  }
}

// ---- the start's stored days ----

void MyTime::StoreTimeZoneIfAbsent() const {
  auto* store = Store();
  // An existing value is never overwritten here: it names the zone of the first start, and later
  // conversions are measured from it.
  if (!store || store->HasKey("timeZone")) return;
  store->SetString("timeZone", FormatUtcOffset(Clock().UtcOffsetMinutes(Clock().Now())));
}

void MyTime::CheckFirstLoginDay() {
  auto* store = Store();
  if (!store) return;
  // A missing key counts as a new day. The stored time moves on only when a new day is found, so a
  // second launch on the same date leaves the flag false.
  if (!store->HasKey("FirstLoginDay") || CheckNewDay(GetTime(store->GetString("FirstLoginDay")))) {
    isFirstLoginNewDay = true;
    store->SetString("FirstLoginDay", GetCurrentTimeStr(false));
  }
}

void MyTime::CheckFirstLoginWeek() {
  auto* store = Store();
  if (!store) return;
  if (!store->HasKey("FirstLoginWeek")) {
    isFirstLoginNewWeek = true;
    store->SetString("FirstLoginWeek", GetCurrentTimeStr(true));
  } else if (CheckNewWeek(GetTime(store->GetString("FirstLoginWeek")))) {
    isFirstLoginNewWeek = true;
    store->SetString("FirstLoginWeek", GetCurrentTimeStr(false));
  }
}

void MyTime::CountRetention() {
  auto* store = Store();
  if (!store) return;
  TimeServiceBridge* bridge = Bridge();
  // The default of -1 marks a store without a counter. That first run records day 0 and its own
  // time, the origin from which later runs count.
  if (store->GetInt("retention", -1) < 0) {
    store->SetInt("retention", 0);
    if (bridge) bridge->SetPropertyRetendDay("0");
    store->SetString("FirstLoginGameDay", GetCurrentTimeStr(false));
    return;
  }
  const DateTime first = GetTime(store->GetString("FirstLoginGameDay"));
  // Measured in elapsed time rather than calendar dates, then rounded up: 12 h is 0.5 and gives
  // day 1, 36 h is 1.5 and gives day 2.
  const double elapsedDays = static_cast<double>((GetCurrentTime(false) - first).count()) / 86400.0;
  // A first day later than today (a damaged value, a clock set back) counts as day 0, never a negative day.
  const int day = static_cast<int>(std::ceil(std::max(0.0, elapsedDays)));
  store->SetInt("retention", day);
  if (bridge) bridge->SetPropertyRetendDay(std::to_string(day));
}

// ---- the clock ----

DateTime MyTime::GetCurrentTime(bool isResetTime) const {
  // The elapsed time is rounded down, so the result never runs ahead of it: a reference of
  // 10:00:00 and 59.9 s elapsed give 10:00:59.
  const double elapsed = GetEngine().GetTime().GetRealtimeSinceStartup() - deltaTime;
  const DateTime now = timeOnline + seconds{static_cast<long long>(std::floor(elapsed))};
  return isResetTime ? floor<days>(now) : now;
}

std::string MyTime::GetCurrentTimeStr(bool isResetTime) const { return GetStrTime(GetCurrentTime(isResetTime)); }

std::string MyTime::GetStrTime(DateTime time, const std::string& timeFormat) const {
  return FormatDateTime(time, timeFormat.empty() ? format : timeFormat);
}

DateTime MyTime::GetTime(const std::string& time, const std::string& timeFormat) const {
  // The fallback below makes an unreadable text look like this very moment, so a duration measured
  // from it comes out near zero. Only the log tells the two cases apart.
  if (auto parsed = ParseDateTime(time, timeFormat.empty() ? format : timeFormat)) return *parsed;
  engine::Log::Warning("Không thể Parse string time(" + time + ") nên sẽ return currentTime!");
  return GetCurrentTime(false);
}

bool MyTime::CheckNewDay(DateTime old) const {
  // Calendar dates compare year, then month, then day: a date in the past is never a new day.
  const bool isNew = DateOf(GetCurrentTime(false)) > DateOf(old);
  if (isNew) engine::Log::Info("New Day!!");
  return isNew;
}

bool MyTime::CheckNewWeek(DateTime old) const {
  // Starts one day on, so a value that is itself a Monday leads to the Monday after it: from
  // Monday the 1st the loop stops at the 8th.
  DateTime monday = old + days{1};
  while (weekday{floor<days>(monday)} != Monday) monday += days{1};
  const bool isNew = monday <= GetCurrentTime(false);
  if (isNew) engine::Log::Info("New Week!!");
  return isNew;
}

std::string MyTime::GetHostNameOrAddress(int index) const {
  const int n = static_cast<int>(urls.size());
  // The second modulo brings negative indexes into range: -1 % 5 is -1, plus 5 is 4, the last
  // host.
  std::string_view host = urls[static_cast<size_t>(((index % n) + n) % n)];
  for (std::string_view scheme : {"https://", "http://"})
    if (host.starts_with(scheme)) host.remove_prefix(scheme.size());
  host = host.substr(0, host.find_first_of("/?#"));
  // Bracketed addresses contain colons themselves, so they are handled before the port is cut at
  // the first colon. In the example ']' is at position 4, and the 3 characters after '[' give ::1.
  if (host.starts_with('[')) return std::string(host.substr(1, host.find(']') - 1));  // [::1]:8080
  return std::string(host.substr(0, host.find(':')));
}

// Although const, this writes the current offset to the store when none is there yet; the
// compensation is then 0, as it is without a store or with an unreadable value.
int MyTime::TimeZoneCompensationMinutes() const {
  const int current = Clock().UtcOffsetMinutes(Clock().Now());
  auto* store = Store();
  if (!store) return 0;
  if (!store->HasKey("timeZone")) {
    store->SetString("timeZone", FormatUtcOffset(current));
    return 0;
  }
  const std::string stored = store->GetString("timeZone");
  if (stored == FormatUtcOffset(current)) return 0;
  const auto first = ParseUtcOffset(stored);
  if (!first) {
    engine::Log::Warning("MyTime: stored time zone \"" + stored + "\" is damaged; no compensation");
    return 0;
  }
  // Stored +07:00 (420) on a device now at +09:00 (540) gives -120, which takes a local 12:00 back
  // to 10:00.
  return *first - current;
}

DateTime MyTime::DeviceLocalNow() const {
  const sys_seconds now = Clock().Now();
  return DateTime{now.time_since_epoch()} + minutes{Clock().UtcOffsetMinutes(now)};
}

// The received UTC time in the device's current zone, then moved into the zone of the first start.
DateTime MyTime::ToServiceZone(sys_seconds received) const {
  // The offset is the one valid at the received moment. 03:00 UTC at +09:00 becomes 12:00, and a
  // compensation of -120 makes it 10:00, the time in a first zone of +07:00.
  const DateTime local = DateTime{received.time_since_epoch()} + minutes{Clock().UtcOffsetMinutes(received)};
  return local + minutes{TimeZoneCompensationMinutes()};
}

// ---- background and return ----

void MyTime::OnApplicationPause(bool paused) {
  isFirst = true;
  isMinimised_ = paused;
  // Either report is enough to enter the background, but both must be clear to leave it: an app
  // resumed without focus stays in the background until the focus report comes.
  if (isMinimised_ || isUnfocused_) EnterBackground();
  else ReturnFromBackground();
}

void MyTime::OnApplicationFocus(bool focused) {
  isFirst = true;
  isUnfocused_ = !focused;
  if (isMinimised_ || isUnfocused_) EnterBackground();
  else ReturnFromBackground();
}

// Losing focus and then being minimised is one stay in the background; a return report without a stay (as a
// platform sends at launch) changes nothing.
void MyTime::EnterBackground() {
  // Repeated reports are dropped, so timePauseApp and temp keep the moment the stay began.
  if (inBackground_ || !IsInstance()) return;
  inBackground_ = true;
  timePauseApp = GetEngine().GetTime().GetRealtimeSinceStartup();
  temp = GetCurrentTime(false);
}

void MyTime::ReturnFromBackground() {
  if (!inBackground_ || !IsInstance()) return;
  inBackground_ = false;
  // A quick second return can find the earlier routine still running; it is stopped so that two of
  // them do not both write the clock. The stopped one no longer clears isPauseApp, so the new one
  // takes that over.
  if (resync_) StopCoroutine(resync_);
  isPauseApp = true;
  resync_ = StartCoroutine(Resynchronise(GetEngine().GetTime().GetRealtimeSinceStartup()));
}

engine::Routine MyTime::Resynchronise(double returnedAt) {
  const double pausedAt = timePauseApp;
  auto realtime = [this] { return GetEngine().GetTime().GetRealtimeSinceStartup(); };
  if (isAllowGetTimeOnline) {
    std::optional<DateTime> received;
    double receivedAt = 0.0;
    // One round of the hosts: offline, the clock simply runs on (it is monotonic, the pause is counted).
    // The routine is made in its own statement: no temporary with a destructor may sit in a co_await (gcc 12).
    engine::Routine round = GetTimeOnline(
        kResyncRetry,
        [&](DateTime t) {
          received = t;
          receivedAt = realtime();
        },
        static_cast<int>(urls.size()));
    co_await round;
    auto isSettled = [&] { return realtime() - returnedAt >= kResyncSettle; };
    co_await engine::WaitUntil(isSettled);
    if (received) {
      // The time belongs to the moment it arrived, not to the end of the settling wait.
      deltaTime = receivedAt;
      timeOnline = *received;
      deviceOffsetAtReference_.reset();
    } else {
      engine::Log::Warning("MyTime: no time host answered after the return; the clock runs on");
    }
  } else {
    if (IsClockChanged()) engine::Log::Error("Phát hiện hack time bằng cách chỉnh setting!");
    co_await engine::WaitRealSeconds(kResyncSettle);
  }
  if (IsTestMode())
    engine::Log::Info(fmt::format("MyTime resync: paused at {:.2f} s, now {:.2f} s, time at pause {}, time now {}, "
                                  "{} s between",
                                  pausedAt, realtime(), GetStrTime(temp), GetCurrentTimeStr(false),
                                  (GetCurrentTime(false) - temp).count()));
  timePauseApp = realtime() - pausedAt;
  isPauseApp = false;
  resync_ = 0;
}

// Like with like: a reference read from the device goes back to the instant it stood for with the zone it was
// read in and meets the device's own clock, so a zone changed since (summer time, travel) moves neither; an
// online reference, kept in the zone of the first start, meets the device clock moved into that zone.
bool MyTime::IsClockChanged() const {
  const DateTime service = GetCurrentTime(false);
  const seconds drift = deviceOffsetAtReference_
                            ? duration_cast<seconds>(service.time_since_epoch() - minutes{*deviceOffsetAtReference_} -
                                                     Clock().Now().time_since_epoch())
                            : service - ToServiceZone(Clock().Now());
  return drift > kHackTolerance || drift < -kHackTolerance;
}

// ---- utilities ----

std::string MyTime::DisplayTime(seconds duration, const std::string& timeFormat, bool isAutoNextFormat,
                                bool isMinFormatMS) const {
  // Durations are whole seconds, so this turns negative ones into zero.
  if (duration < seconds{1}) duration = seconds{0};
  std::string pattern = timeFormat.empty() ? formatTimeSpanHMS : timeFormat;
  if (isAutoNextFormat) {
    // A day or more takes the day-and-hour pattern whatever was asked for. Below that, 1500 s
    // asked for as formatTimeSpanHMS with isMinFormatMS shows as 25:00.
    if (duration >= days{1}) pattern = formatTimeSpanDayHour;
    else if (timeFormat == formatTimeSpanMS) pattern = formatTimeSpanMS;
    else if (timeFormat == formatTimeSpanHMS && isMinFormatMS && duration < hours{1}) pattern = formatTimeSpanMS;
    else pattern = formatTimeSpanHMS;
  }
  return FormatTimeSpan(duration, pattern);
}

std::string MyTime::AsTimeAgo(DateTime time) const {
  // A time ahead of the clock counts as 0 sec ago. Each text keeps two units and drops the rest:
  // 3725 s reads "1 h 2 min ago", 90000 s reads "1 d 1 h ago".
  const long long s = std::max<long long>(0, (GetCurrentTime(false) - time).count());
  if (s < 60) return fmt::format("{} sec ago", s);
  if (s < 3600) return fmt::format("{} min {} sec ago", s / 60, s % 60);
  if (s < 86400) return fmt::format("{} h {} min ago", s / 3600, s / 60 % 60);
  return fmt::format("{} d {} h ago", s / 86400, s / 3600 % 24);
}

std::string MyTime::hhh_mm_ss(double value) {
  // Rounded before it is split, so 3599.6 becomes 3600 and shows 1:00:00. Hours are not wrapped
  // into days: 360000 shows 100:00:00.
  const long long s = std::llround(std::max(0.0, value));
  if (s >= 3600) return fmt::format("{}:{:02}:{:02}", s / 3600, s / 60 % 60, s % 60);
  return fmt::format("{:02}:{:02}", s / 60, s % 60);
}

bool MyTime::CheckFinishTime(DateTime from, double value) const {
  return CheckFinishTime(from, GetCurrentTime(false), value);
}

bool MyTime::CheckFinishTime(DateTime from, DateTime to, double value) {
  // The difference is in whole seconds, so a value of 59.5 is reached only at 60.
  return static_cast<double>((to - from).count()) >= value;
}

seconds MyTime::TimeClaimRewardsAfkToNow() const {
  auto* store = Store();
  if (!store || !store->HasKey("TimeClaimRewardsAFK")) return seconds{0};
  return GetCurrentTime(false) - GetTime(store->GetString("TimeClaimRewardsAFK"));
}

// ---- countdowns ----

engine::Routine MyTime::CountDownTime(engine::Ref<engine::Label> label, DateTime end, std::string firstText,
                                      std::string colorText, std::function<void()> onDone,
                                      engine::Ref<engine::Label> copy, std::function<void(int)> onSecond) {
  auto isResynchronised = [this] { return !isPauseApp; };
  for (;;) {
    if (isPauseApp) co_await engine::WaitUntil(isResynchronised);
    // Checked after each wait, since the label may have gone meanwhile; the countdown then ends
    // without calling onDone.
    if (!label.Get()) co_return;
    // Worked out from the clock on each pass instead of counted down, so late wake-ups do not add
    // up and a resynchronised clock takes effect at once.
    const seconds remaining = std::max(seconds{0}, end - GetCurrentTime(false));
    const std::string text = firstText + colorText + DisplayTime(remaining, formatTimeSpanHMS, true, true);
    label->SetText(text);
    if (engine::Label* second = copy.Get()) second->SetText(text);
    if (onSecond) onSecond(static_cast<int>(remaining.count()));
    if (remaining <= seconds{0}) {
      if (onDone) onDone();
      co_return;
    }
    co_await engine::WaitRealSeconds(1.0);
  }
}

engine::Routine MyTime::CountDownTimeToNextDay(engine::Ref<engine::Label> label, std::string firstText,
                                               std::string colorText, std::function<void()> onNextDay) {
  while (label.Get()) {
    // Recomputed after each countdown: once the clock reads 00:00:00 on the 2nd, the next target
    // is midnight of the 3rd. A label that has gone ends both the countdown and this loop.
    const DateTime midnight = floor<days>(GetCurrentTime(false)) + days{1};
    engine::Routine countdown = CountDownTime(label, midnight, firstText, colorText, onNextDay);
    co_await countdown;
  }
}

engine::Routine MyTime::CountDownTimeToNextWeek(engine::Ref<engine::Label> label, std::string firstText,
                                                std::string colorText, std::function<void()> onNextWeek) {
  while (label.Get()) {
    // Begins with tomorrow, so on a Monday the target is seven days away and the loop cannot
    // restart on a moment already reached; from a Wednesday it is five days.
    DateTime monday = floor<days>(GetCurrentTime(false)) + days{1};
    while (weekday{floor<days>(monday)} != Monday) monday += days{1};
    engine::Routine countdown = CountDownTime(label, monday, firstText, colorText, onNextWeek);
    co_await countdown;
  }
}

LunarDate MyTime::Solar2Lunar(DateTime date) {
  // The calendar date is taken as it stands: the time of day is dropped and no zone shift is
  // applied.
  const year_month_day day{floor<days>(date)};
  return LunarCalendar::Solar2Lunar(static_cast<int>(static_cast<unsigned>(day.day())),
                                    static_cast<int>(static_cast<unsigned>(day.month())),
                                    static_cast<int>(day.year()));
}

// ---- services ----

bool MyTime::IsTestMode() const {
  const TimeServiceBridge* bridge = Bridge();
  return bridge && bridge->IsDeviceTest();
}

// May be null; each caller here checks, and then skips the stored value or falls back to zero.
engine::PreferenceStore* MyTime::Store() const { return GetEngine().GetService<engine::PreferenceStore>(); }

const DeviceClock& MyTime::Clock() const {
  const DeviceClock* clock = GetEngine().GetService<DeviceClock>();
  // The system clock is a static object, so the returned reference stays valid after this call.
  return clock ? *clock : DeviceClock::System();
}

TimeServiceBridge* MyTime::Bridge() const { return GetEngine().GetService<TimeServiceBridge>(); }

}  // namespace Mossgate
