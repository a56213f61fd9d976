#pragma once
// Holds frames to a target rate whatever the display's refresh: after a frame is drawn, sleeps until its slot
// ends (coarse sleep, then a short spin for the last stretch, since sleeps overshoot by a millisecond or so).
// Deadlines advance by whole periods from the first frame, so one late frame does not shift every later one;
// a frame later than a whole period starts the schedule again instead of rushing to catch up.
// The clock and the sleep are injected so the schedule is tested without waiting.
#include <functional>
#include <vector>

namespace engine {

struct PacingStats {
  int frames = 0;
  double meanInterval = 0.0;  // seconds between frame starts
  double worstInterval = 0.0;
  int lateFrames = 0;         // intervals longer than 1.5 periods
};

class FramePacer {
 public:
  using Clock = std::function<double()>;        // seconds, monotonic
  using Sleep = std::function<void(double)>;    // seconds
  static constexpr double kSpinSeconds = 0.0015;  // the last stretch of each slot is waited for by spinning

  FramePacer(Clock clock, Sleep sleep);
  // SDL's performance counter and SDL_Delay.
  static FramePacer WithSdlClock();

  void SetTargetRate(int framesPerSecond);
  double GetPeriod() const { return period_; }

  // Call once per frame after presenting: waits for the end of the frame's slot. Returns the real seconds since
  // the previous frame began (the frame time of the next frame).
  double Wait();

  PacingStats GetStats() const;
  void ResetStats() { intervals_.clear(); }

 private:
  Clock clock_;
  Sleep sleep_;
  double period_ = 1.0 / 90.0;
  double deadline_ = -1.0;
  double lastStart_ = -1.0;
  std::vector<double> intervals_;
};

}  // namespace engine
