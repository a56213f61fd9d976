#include "engine/platform/FramePacer.h"

#include <algorithm>

#include <SDL2/SDL.h>

namespace engine {

FramePacer::FramePacer(Clock clock, Sleep sleep) : clock_(std::move(clock)), sleep_(std::move(sleep)) {}

FramePacer FramePacer::WithSdlClock() {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  return FramePacer([frequency] { return SDL_GetPerformanceCounter() / frequency; },
                    [](double seconds) { SDL_Delay(static_cast<Uint32>(seconds * 1000.0)); });
}

void FramePacer::SetTargetRate(int framesPerSecond) {
  const double period = 1.0 / std::clamp(framesPerSecond, 1, 1000);
  if (period != period_) deadline_ = -1.0;  // a new rate starts a new schedule
  period_ = period;
}

double FramePacer::Wait() {
  double now = clock_();
  if (deadline_ < 0.0 || now > deadline_ + period_) {
    deadline_ = now + period_;  // first frame, or hopelessly late: start again from here
  }
  // Sleep in whole milliseconds while more than the spin margin is left, then spin.
  while (deadline_ - now > kSpinSeconds) {
    sleep_(std::max(0.001, deadline_ - now - kSpinSeconds));
    now = clock_();
  }
  while (now < deadline_) now = clock_();
  const double start = now;
  deadline_ += period_;
  double interval = lastStart_ < 0.0 ? period_ : start - lastStart_;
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
  return stats;
}

}  // namespace engine
