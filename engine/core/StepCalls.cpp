#include "engine/core/StepCalls.h"

#include <algorithm>

namespace engine {

bool IsBeforeStepEnd(double time, double stepEnd) { return time + StepCalls::kTolerance <= stepEnd; }

void StepCalls::Add(double time, std::function<void()> call) {
  if (!call) return;
  auto at = std::upper_bound(calls_.begin(), calls_.end(), time, [](double t, const Call& c) { return t < c.time; });
  calls_.insert(at, Call{time, std::move(call)});
}

void StepCalls::RunDue(double stepEnd, const std::function<void(double)>& atMoment) {
  // One at a time from the front: a call may add others (for this step or later ones).
  while (!calls_.empty() && IsBeforeStepEnd(calls_.front().time, stepEnd)) {
    const double moment = calls_.front().time;
    std::function<void()> call = std::move(calls_.front().call);
    calls_.erase(calls_.begin());
    if (atMoment) atMoment(moment);
    call();
  }
}

}  // namespace engine
