#include "engine/platform/FramePacer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <SDL2/SDL.h>

namespace engine {

FramePacer::FramePacer(Clock clock, Sleep sleep) : clock_(std::move(clock)), sleep_(std::move(sleep)) {}

FramePacer FramePacer::WithSdlClock() {
#ifdef __linux__
  prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);  // this thread's sleeps end when asked, not up to 50 us later
#endif
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  return FramePacer([frequency] { return SDL_GetPerformanceCounter() / frequency; },
                    [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); });
}

void FramePacer::SetTargetRate(int framesPerSecond) {
  const double period = 1.0 / std::clamp(framesPerSecond, 1, 1000);
  if (period != period_) deadline_ = -1.0;  // a new rate starts a new schedule
  period_ = period;
}

double FramePacer::GetSpinMargin() const {
  // Below the longest spin by a quarter, so a wake-up a little earlier than expected can still spin the rest.
  return std::clamp(spread_ * 1.5 + 0.00005, kMinSpinSeconds, kMaxSpinSeconds * 0.75);
}

void FramePacer::Learn(double overshoot) {
  overshoot = std::clamp(overshoot, 0.0, period_);  // one wake-up after a long stall teaches little
  // The expected lateness is the low end of what is seen (an earlier wake-up lowers it at once, later ones raise
  // it slowly), so the thread rarely wakes before the margin; the margin covers how much later wake-ups stray.
  if (overshoot < overshoot_) {
    overshoot_ = overshoot;
  } else {
    overshoot_ += (overshoot - overshoot_) * 0.02;
  }
  spread_ = std::max(overshoot - overshoot_, spread_ * 0.98);
}

void FramePacer::SetBetweenSleeps(std::function<void()> work, double slice) {
  betweenSleeps_ = std::move(work);
  slice_ = std::max(slice, kShortestSleep);
}

void FramePacer::SleepUntilMargin(double& now) {
  while (deadline_ - now > GetSpinMargin()) {
    if (betweenSleeps_) {
      betweenSleeps_();
      now = clock_();  // the work's own time is not a sleep's lateness
      if (wakeWhen_ && wakeWhen_()) {
        deadline_ = now;  // the next frame starts now, and its slot from here
        break;
      }
      if (deadline_ - now <= GetSpinMargin()) break;
    }
    // Asking for the usual lateness less wakes the thread at the margin before the deadline.
    double asked = deadline_ - now - GetSpinMargin() - overshoot_;
    if (asked < kShortestSleep) {
      if (deadline_ - now <= kMaxSpinSeconds) break;  // close enough to spin the rest
      asked = kShortestSleep;  // woke early: a short nap rather than a long spin
    }
    if (betweenSleeps_) asked = std::min(asked, slice_);
    sleep_(asked);
    const double after = clock_();
    Learn(after - now - asked);
    now = after;
  }
}

double FramePacer::Wait() {
  double now = clock_();
  double spin = 0.0;
  if (deadline_ < 0.0 || now > deadline_ + period_ * kLateShare) {
    deadline_ = now;  // first frame, or late: this frame starts now and the next one a whole period later
  } else {
    SleepUntilMargin(now);
    const double spinFrom = now;
    while (now < deadline_) now = clock_();
    spin = now - spinFrom;
  }
  const double start = now;
  deadline_ += period_;
  const double interval = lastStart_ < 0.0 ? period_ : start - lastStart_;
  lastStart_ = start;
  ++stats_.frames;
  intervalSeconds_ += interval;
  spinSeconds_ += spin;
  stats_.worstInterval = std::max(stats_.worstInterval, interval);
  stats_.worstSpin = std::max(stats_.worstSpin, spin);
  stats_.lateFrames += interval > period_ * 1.5;
  return interval;
}

void FramePacer::NotePresent(bool presented) {
  if (!presented) {
    lastPresent_ = -1.0;
    return;
  }
  const double now = clock_();
  ++stats_.presents;
  if (lastPresent_ >= 0.0) {
    const double interval = now - lastPresent_;
    stats_.worstPresentInterval = std::max(stats_.worstPresentInterval, interval);
    stats_.latePresents += interval > period_ * 1.5;
  }
  lastPresent_ = now;
}

PacingStats FramePacer::GetStats() const {
  PacingStats stats = stats_;
  if (stats.frames == 0) return stats;
  stats.meanInterval = intervalSeconds_ / stats.frames;
  stats.meanSpin = spinSeconds_ / stats.frames;
  return stats;
}

}  // namespace engine
