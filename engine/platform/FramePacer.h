#pragma once
// Holds frames to a target rate whatever the display's refresh: after a frame is drawn, sleeps until just before
// its slot ends, then spins for the last fraction of a millisecond. The sleep is the system's fine-grained one
// (SDL_Delay rounds to whole milliseconds). Sleeps wake late, by an amount that depends on the machine's load:
// the pacer learns the least lateness it sees and asks for that much less, so it wakes just before the deadline,
// and spins only the margin that covers how much later than that the wake-ups stray. That spin never exceeds kMaxSpinSeconds (a
// busy core is a cost to the player's battery and to everything else running): when a sleep wakes too early to
// spin the rest, it sleeps again.
// Deadlines advance by whole periods from the first frame, so small jitter does not shift later frames; a frame
// that is late by more than a tenth of a period starts the schedule again from its own start instead of
// rushing the following frames to catch up (a burst of short frames reads as a stutter).
// The clock and the sleep are injected so the schedule is tested without waiting.
#include <functional>

namespace engine {

struct PacingStats {
  int frames = 0;
  double meanInterval = 0.0;  // seconds between frame starts
  double worstInterval = 0.0;
  int lateFrames = 0;         // intervals longer than 1.5 periods
  double meanSpin = 0.0;      // seconds spent spinning per frame
  double worstSpin = 0.0;
  // What the player sees: the moments pictures reached the screen (NotePresent), not the wake-ups.
  int presents = 0;
  int latePresents = 0;               // a present more than 1.5 periods after the one before it
  double worstPresentInterval = 0.0;  // seconds; only between frames that both presented
};

class FramePacer {
 public:
  using Clock = std::function<double()>;        // seconds, monotonic
  using Sleep = std::function<void(double)>;    // seconds
  static constexpr double kMinSpinSeconds = 0.0001;   // the spin margin never goes below this
  static constexpr double kMaxSpinSeconds = 0.00045;  // and no frame spins longer than this
  static constexpr double kShortestSleep = 0.00005;   // a shorter sleep is not worth asking for
  static constexpr double kLateShare = 0.1;           // lateness, in periods, that restarts the schedule
  static constexpr double kDefaultSlice = 0.002;      // the longest sleep between two runs of the waiting work

  FramePacer(Clock clock, Sleep sleep);
  // SDL's performance counter and the standard library's sleep (nanosecond resolution on Linux, where the
  // thread's timer slack is also cut so the kernel does not round wake-ups up by 50 microseconds).
  static FramePacer WithSdlClock();

  void SetTargetRate(int framesPerSecond);
  double GetPeriod() const { return period_; }
  // The stretch before each deadline that is spun rather than slept.
  double GetSpinMargin() const;
  // How late sleeps wake at the least, as learned so far.
  double GetExpectedOvershoot() const { return overshoot_; }

  // Call once per frame after presenting: waits for the end of the frame's slot. Returns the real seconds since
  // the previous frame began (the frame time of the next frame).
  double Wait();

  // Work to do while the pacer waits (reading the window system's events, so they are stamped as they come
  // rather than when the next frame starts). With it, the sleep is cut into slices of at most `slice` seconds
  // and the work runs before each.
  void SetBetweenSleeps(std::function<void()> work, double slice = kDefaultSlice);
  // Asked after each run of the waiting work: true ends the wait at once (input waiting, while a still screen
  // is held at a low rate, is answered now rather than at the end of a long slot). The schedule starts again
  // from that moment.
  void SetWakeWhen(std::function<bool()> ready) { wakeWhen_ = std::move(ready); }

  // Call after each frame's present (or after a frame that left the screen as it was: presented false). A
  // frame late to the screen can be on time to the pacer (its drawing or the present itself ran long), so the
  // presents are timed apart from the wake-ups. A still screen that skips its drawing is not late: an interval
  // counts only between two frames running that both presented.
  void NotePresent(bool presented);

  PacingStats GetStats() const;
  void ResetStats() {
    stats_ = {};
    spinSeconds_ = 0.0;
    intervalSeconds_ = 0.0;
    lastPresent_ = -1.0;
  }

 private:
  void SleepUntilMargin(double& now);
  void Learn(double overshoot);

  Clock clock_;
  Sleep sleep_;
  std::function<void()> betweenSleeps_;
  std::function<bool()> wakeWhen_;
  double slice_ = kDefaultSlice;
  double period_ = 1.0 / 90.0;
  double deadline_ = -1.0;
  double lastStart_ = -1.0;
  double lastPresent_ = -1.0;  // negative: the frame before did not present
  double overshoot_ = 0.001;   // lateness of a wake-up; before the first sleep, a cautious guess
  double spread_ = 0.0001;     // how much later than that they wake (a slowly forgotten worst)
  PacingStats stats_;          // counts and worsts; the means are summed below
  double spinSeconds_ = 0.0;
  double intervalSeconds_ = 0.0;
};

}  // namespace engine
