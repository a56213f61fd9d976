#pragma once
// Holds frames to a target rate whatever the display's refresh: after a frame is drawn, sleeps until just before
// its slot ends, then spins for the last fraction of a millisecond. The sleep is the system's fine-grained one
// (SDL_Delay rounds to whole milliseconds); how far sleeps overshoot is learned as it goes, so the spin stays
// short (under half a millisecond on an ordinary desktop) and still ends on time where sleeps are coarse.
// Deadlines advance by whole periods from the first frame, so small jitter does not shift later frames; a frame
// that is late by more than a tenth of a period starts the schedule again from its own start instead of
// rushing the following frames to catch up (a burst of short frames reads as a stutter).
// The clock and the sleep are injected so the schedule is tested without waiting.
#include <functional>
#include <vector>

namespace engine {

struct PacingStats {
  int frames = 0;
  double meanInterval = 0.0;  // seconds between frame starts
  double worstInterval = 0.0;
  int lateFrames = 0;         // intervals longer than 1.5 periods
  double meanSpin = 0.0;      // seconds spent spinning per frame
};

class FramePacer {
 public:
  using Clock = std::function<double()>;        // seconds, monotonic
  using Sleep = std::function<void(double)>;    // seconds
  static constexpr double kMinSpinSeconds = 0.0002;  // the spin margin never goes below this
  static constexpr double kMaxSpinSeconds = 0.002;   // nor above this, however coarse the sleeps
  static constexpr double kLateShare = 0.1;          // lateness, in periods, that restarts the schedule

  FramePacer(Clock clock, Sleep sleep);
  // SDL's performance counter and the standard library's sleep (nanosecond resolution on Linux).
  static FramePacer WithSdlClock();

  void SetTargetRate(int framesPerSecond);
  double GetPeriod() const { return period_; }
  // The stretch before each deadline that is spun rather than slept.
  double GetSpinMargin() const;

  // Call once per frame after presenting: waits for the end of the frame's slot. Returns the real seconds since
  // the previous frame began (the frame time of the next frame).
  double Wait();

  PacingStats GetStats() const;
  void ResetStats() {
    intervals_.clear();
    spinSeconds_ = 0.0;
  }

 private:
  void SleepUntilMargin(double& now);

  Clock clock_;
  Sleep sleep_;
  double period_ = 1.0 / 90.0;
  double deadline_ = -1.0;
  double lastStart_ = -1.0;
  double worstOvershoot_ = 0.0014;  // before the first sleep: about what SDL_Delay-like sleeps overshoot
  double spinSeconds_ = 0.0;
  std::vector<double> intervals_;
};

}  // namespace engine
