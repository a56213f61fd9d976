#pragma once
// Calls stamped with a moment of game time, run in the fixed phase just before the fixed step that moment falls
// in: what an input does lands on the physics step of its moment, whatever the frame rate (internal to the
// engine core; game code reaches it through Engine::RunAtStepOf). Step n covers [(n - 1) x 0.02, n x 0.02) of
// game time: a moment at a step's very end belongs to the next one.
#include <functional>
#include <vector>

namespace engine {

// Whether a moment falls before a step's end (by StepCalls::kTolerance): it belongs to that step or an earlier one.
bool IsBeforeStepEnd(double time, double stepEnd);

class StepCalls {
 public:
  // A moment this close before a step's end already counts as the next step's. The frame clock (float frame
  // times added up) and the step clock (float steps added up) differ from a moment written as a round number by
  // a few hundredths of a microsecond a second; with the margin, a press at such a moment takes the same step
  // whether the frame that reports it comes before or after the step ran, and no call is ever due at a step that
  // already ran (the engine runs a step up to 1e-7 s early).
  static constexpr double kTolerance = 1e-5;

  void Add(double time, std::function<void()> call);
  // Runs, in time order (equal times in the order added), every call whose moment falls before stepEnd,
  // including the ones those calls add for the same step; each one after telling `atMoment` its moment.
  void RunDue(double stepEnd, const std::function<void(double)>& atMoment = {});
  size_t GetPendingCount() const { return calls_.size(); }
  void Clear() { calls_.clear(); }

 private:
  struct Call {
    double time;
    std::function<void()> call;
  };
  std::vector<Call> calls_;  // sorted by time, stable
};

}  // namespace engine
