#pragma once
// Game and real time of the frame loop. Game time is scaled by the time scale (0 freezes it); real time is not.
// Inside the fixed phase GetDeltaTime() reads as the fixed step, as physics code expects.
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
};

}  // namespace engine
