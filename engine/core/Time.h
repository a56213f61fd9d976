#pragma once
// Game and real time of the frame loop. Game time is scaled by the time scale (0 freezes it); real time is not.
// Inside the fixed phase GetDeltaTime() reads as the fixed step, as physics code expects.
#include <chrono>
#include <optional>

namespace engine {

class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr float kMaximumDeltaTime = 1.f / 3.f;  // a long stall never runs more than this much game time

  float GetDeltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  float GetUnscaledDeltaTime() const { return unscaledDeltaTime_; }
  float GetFixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds; }
  float GetTimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0.f ? 0.f : scale; }
  // Scaled seconds since start; inside the fixed phase, the time of the current fixed step (its end), and
  // inside a call handed to a step (Engine::RunAtStepOf) or a fixed-seconds wait ending, its moment.
  double GetTime() const { return inFixedStep_ ? (callMoment_ >= 0.0 ? callMoment_ : fixedTime_) : time_; }
  double GetFixedTime() const { return fixedTime_; }
  double GetRealtimeSinceStartup() const { return realtime_; }
  // Seconds on the clock that bounds waits for the outside world (a web answer, a name look-up, a service
  // that should be up): with the wall clock on, the machine's monotonic clock since it was switched on, in
  // every mode, since a headless frame stands for 1 / frame rate however fast it runs (a few milliseconds of
  // wall time would otherwise pass for seconds of waiting); with it off (a bare engine, as tests make one), the
  // frames' real time, so a test's give-up stays deterministic.
  double GetWallClockSeconds() const {
    if (!wallClockStart_) return realtime_;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - *wallClockStart_).count();
  }
  bool IsWallClockOn() const { return wallClockStart_.has_value(); }
  // Switched on, it goes on from the frames' real time, so a wait in progress never sees it run backwards.
  void SetWallClockOn(bool on) {
    using namespace std::chrono;
    if (on == IsWallClockOn()) return;
    if (on) wallClockStart_ = steady_clock::now() - duration_cast<steady_clock::duration>(duration<double>(realtime_));
    else wallClockStart_.reset();
  }
  // Share of a fixed step elapsed since the last one (0..1): where drawing sits between the last two physics
  // states.
  float GetFixedStepShare() const {
    return fixedDeltaTime_ > 0.f ? static_cast<float>(fixedAccumulator_ / fixedDeltaTime_) : 0.f;
  }
  int GetTargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  long GetFrameCount() const { return frameCount_; }
  bool IsInFixedStep() const { return inFixedStep_; }
  bool GetKeepScreenAwake() const { return keepScreenAwake_; }
  void SetKeepScreenAwake(bool awake) { keepScreenAwake_ = awake; }

 private:
  friend class Engine;
  float deltaTime_ = 0.f;
  float unscaledDeltaTime_ = 0.f;
  float fixedDeltaTime_ = kFixedDeltaTime;
  float timeScale_ = 1.f;
  double time_ = 0.0;
  double fixedTime_ = 0.0;
  double callMoment_ = -1.0;  // the moment of the step call running, or negative
  double realtime_ = 0.0;
  double fixedAccumulator_ = 0.0;
  int targetFrameRate_ = 90;
  long frameCount_ = 0;
  bool inFixedStep_ = false;
  bool keepScreenAwake_ = false;
  std::optional<std::chrono::steady_clock::time_point> wallClockStart_;
};

}  // namespace engine
