#include "engine/platform/FramePacer.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include <SDL2/SDL.h>

namespace engine {

FramePacer::FramePacer(Clock clock, Sleep sleep) : clock_(std::move(clock)), sleep_(std::move(sleep)) {}

FramePacer FramePacer::WithSdlClock() {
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
  return std::clamp(worstOvershoot_ + 0.0001, kMinSpinSeconds, kMaxSpinSeconds);
}

void FramePacer::SleepUntilMargin(double& now) {
  while (deadline_ - now > GetSpinMargin()) {
    const double asked = deadline_ - now - GetSpinMargin();
    sleep_(asked);
    const double after = clock_();
    // The worst recent overshoot, slowly forgotten: one slow wake-up widens the margin for a while only.
    worstOvershoot_ = std::max(after - now - asked, worstOvershoot_ * 0.98);
    now = after;
  }
}

double FramePacer::Wait() {
  double now = clock_();
  if (deadline_ < 0.0 || now > deadline_ + period_ * kLateShare) {
    deadline_ = now;  // first frame, or late: this frame starts now and the next one a whole period later
  } else {
    SleepUntilMargin(now);
    const double spinFrom = now;
    while (now < deadline_) now = clock_();
    spinSeconds_ += now - spinFrom;
  }
  const double start = now;
  deadline_ += period_;
  const double interval = lastStart_ < 0.0 ? period_ : start - lastStart_;
  lastStart_ = start;
  intervals_.push_back(interval);
  return interval;
}

PacingStats FramePacer::GetStats() const {
  PacingStats stats;
  stats.frames = static_cast<int>(intervals_.size());
  if (intervals_.empty()) return stats;
  double sum = 0.0;
  for (double i : intervals_) {
    sum += i;
    stats.worstInterval = std::max(stats.worstInterval, i);
    stats.lateFrames += i > period_ * 1.5;
  }
  stats.meanInterval = sum / intervals_.size();
  stats.meanSpin = spinSeconds_ / intervals_.size();
  return stats;
}

}  // namespace engine
