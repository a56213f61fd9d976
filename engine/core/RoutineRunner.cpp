/*
 * Runs coroutines and delayed calls for components, resuming each when its wait is over. A routine
 * is an entry with a stack of coroutine handles, the innermost nested one last; Advance resumes
 * the top until it waits, Arm turns a timed wait into a due moment, and the three Run passes each
 * look for their own kinds of wait. Routines may start or stop others while they run, so Stop only
 * marks entries, and Sweep removes them once depth_ is back at 0. InvokeRunner treats plain
 * callbacks alike, with a cancelled flag.
 */
#include "engine/core/RoutineRunner.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/StepCalls.h"
#include "engine/core/Time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  // A failing routine ends; the frame loop goes on.
  try {
    // Throws the exception in flight again, so the handlers below can tell its type.
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("routine failed: ") + e.what());
  } catch (...) {
    Log::Error("routine failed: unknown exception");
  }
}

RoutineRunner::~RoutineRunner() { StopEverything(); }

// Returns 0 when the routine is invalid, or when it has already finished or been stopped by the
// end of this first run, so a nonzero id names a routine that is still waiting.
uint64_t RoutineRunner::Start(Component& owner, Routine routine) {
  if (!routine.IsValid()) return 0;
  Entry e;
  e.id = nextId_++;
  e.owner = &owner;
  e.ownerRef = Ref<Component>(&owner);
  e.stack.push_back(routine.Release());
  entries_.push_back(std::move(e));
  // Index, not reference: Advance may start further routines and grow the vector.
  const size_t index = entries_.size() - 1;
  const uint64_t id = entries_[index].id;
  // Above 0, a Stop made from inside the routine leaves the entry list at its length.
  ++depth_;
  Advance(entries_[index]);
  --depth_;
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& x) { return x.id == id; });
  const bool alive = it != entries_.end() && !it->stack.empty() && !it->stopped;
  if (depth_ == 0) Sweep();
  return alive ? id : 0;
}

void RoutineRunner::Advance(Entry& entryRef) {
  const uint64_t id = entryRef.id;
  auto find = [&]() -> Entry* {
    for (auto& x : entries_)
      if (x.id == id) return &x;
    return nullptr;
  };
  for (;;) {
    Entry* e = find();
    if (!e || e->stopped || e->stack.empty()) return;
    Routine::Handle top = e->stack.back();
    top.promise().wait = {};
    // Keeps IsDue and Sweep off this entry: a coroutine must not be resumed again or destroyed
    // while it executes, even when it stops its own component's routines.
    e->running = true;
    top.resume();
    e = find();  // the vector may have grown while the routine ran
    e->running = false;
    if (e->stopped) {
      DestroyStack(*e);
      return;
    }
    // The awaited routine becomes the new top and is resumed by the next turn of the loop, so
    // nesting costs no frame.
    if (auto child = std::exchange(top.promise().child, {})) {
      e->stack.push_back(child);
      continue;
    }
    // final_suspend keeps the finished frame in being, so done() can be asked here and the frame
    // has to be destroyed by hand.
    if (top.done()) {
      top.destroy();
      e->stack.pop_back();
      if (e->stack.empty()) return;
      continue;  // the caller goes on right away
    }
    Arm(*e);
    return;
  }
}

// With the game time at 12.0, a wait of 0.5 game seconds is due at 12.5. Waits without a duration
// leave due as it was, and IsDue does not read it for them.
void RoutineRunner::Arm(Entry& e) {
  const WaitRequest& w = e.stack.back().promise().wait;
  if (w.kind == WaitKind::GameSeconds || w.kind == WaitKind::FixedSeconds) e.due = time_.GetTime() + w.seconds;
  if (w.kind == WaitKind::RealSeconds) e.due = time_.GetRealtimeSinceStartup() + w.seconds;
}

bool RoutineRunner::IsDue(const Entry& e, bool fixedPhase) const {
  if (e.stopped || e.stack.empty() || e.running) return false;
  const WaitRequest& w = e.stack.back().promise().wait;
  constexpr double kEpsilon = 1e-6;  // float frame times add up to 0.999999...
  switch (w.kind) {
    case WaitKind::NextFixedStep: return fixedPhase;
    case WaitKind::NextFrame: return !fixedPhase;
    // A wait due at 1.0 is met at 0.9999995 instead of one frame later.
    case WaitKind::GameSeconds: return !fixedPhase && time_.GetTime() + kEpsilon >= e.due;
    case WaitKind::FixedSeconds: return false;  // RunStepStart
    case WaitKind::RealSeconds: return !fixedPhase && time_.GetRealtimeSinceStartup() + kEpsilon >= e.due;
    case WaitKind::Until: return !fixedPhase && (!w.condition || w.condition());
    case WaitKind::None: return !fixedPhase;
  }
  return false;
}

void RoutineRunner::RunFrame() {
  ++depth_;
  const size_t count = entries_.size();  // routines started during this pass wait for the next one
  // The second bound is needed because StopEverything sweeps at any depth, so the list can shrink
  // during the pass.
  for (size_t i = 0; i < count && i < entries_.size(); ++i) {
    // An entry whose owner is gone is marked before the test, so its routine is not resumed on a
    // destroyed component.
    if (!entries_[i].ownerRef) entries_[i].stopped = true;
    if (IsDue(entries_[i], false)) Advance(entries_[i]);
  }
  --depth_;
  if (depth_ == 0) Sweep();
}

// Resumes NextFixedStep waits only. Each entry is visited once, so a routine that asks for the
// next step again gets it in the next pass.
void RoutineRunner::RunFixedStep() {
  ++depth_;
  const size_t count = entries_.size();
  for (size_t i = 0; i < count && i < entries_.size(); ++i) {
    if (!entries_[i].ownerRef) entries_[i].stopped = true;
    if (IsDue(entries_[i], true)) Advance(entries_[i]);
  }
  --depth_;
  if (depth_ == 0) Sweep();
}

bool RoutineRunner::IsStepStartDue(const Entry& e, double stepEnd) const {
  if (e.stopped || e.stack.empty() || e.running) return false;
  return e.stack.back().promise().wait.kind == WaitKind::FixedSeconds && IsBeforeStepEnd(e.due, stepEnd);
}

void RoutineRunner::RunStepStart(double stepEnd, const std::function<void(double)>& atMoment) {
  ++depth_;
  // A wait a resumed routine starts that ends in this step too is resumed in the same pass.
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (!entries_[i].ownerRef) entries_[i].stopped = true;
    if (!IsStepStartDue(entries_[i], stepEnd)) continue;
    // Passes the moment the wait ends, not the step's end: a wait due at 1.005 in a step ending at
    // 1.02 reports 1.005. It comes before Advance, so the caller can act on that moment before the
    // routine goes on.
    if (atMoment) atMoment(entries_[i].due);
    Advance(entries_[i]);
  }
  --depth_;
  if (depth_ == 0) Sweep();
}

void RoutineRunner::Stop(uint64_t id) {
  for (auto& e : entries_)
    if (e.id == id) e.stopped = true;
  if (depth_ == 0) Sweep();
}

void RoutineRunner::StopAll(const Component& owner) {
  for (auto& e : entries_)
    if (e.owner == &owner) e.stopped = true;
  if (depth_ == 0) Sweep();
}

// Unlike Stop, this sweeps even during a pass; a routine that is running is spared, and Advance
// destroys it when control returns there.
void RoutineRunner::StopEverything() {
  for (auto& e : entries_) e.stopped = true;
  Sweep();
}

void RoutineRunner::DestroyStack(Entry& e) {
  // Innermost first, so each frame's locals unwind before its caller's.
  while (!e.stack.empty()) {
    e.stack.back().destroy();
    e.stack.pop_back();
  }
}

// The stack holds plain coroutine handles, which free nothing by themselves, so the frames are
// destroyed before the entries are erased.
void RoutineRunner::Sweep() {
  for (auto& e : entries_)
    if ((e.stopped || e.stack.empty()) && !e.running) DestroyStack(e);
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [](const Entry& e) { return e.stack.empty() && !e.running; }),
                 entries_.end());
}

size_t RoutineRunner::GetRunningCount() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                           [](const Entry& e) { return !e.stopped && !e.stack.empty(); }));
}

// A negative rate means a single call; zero or more repeats until cancelled or the owner is gone.
void InvokeRunner::Add(Component& owner, std::string name, float delay, float rate, std::function<void()> call) {
  entries_.push_back({&owner, Ref<Component>(&owner), std::move(name), time_.GetTime() + delay, rate, std::move(call)});
}

void InvokeRunner::Cancel(const Component& owner, const std::string& name) {
  for (auto& e : entries_)
    if (e.owner == &owner && e.name == name) e.cancelled = true;
}

void InvokeRunner::CancelAll(const Component& owner) {
  for (auto& e : entries_)
    if (e.owner == &owner) e.cancelled = true;
}

bool InvokeRunner::IsInvoking(const Component& owner, const std::string* name) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    // A null name asks about any call of the owner.
    return !e.cancelled && e.owner == &owner && e.ownerRef && (!name || e.name == *name);
  });
}

void InvokeRunner::RunDue() {
  constexpr double kEpsilon = 1e-6;
  const size_t count = entries_.size();
  for (size_t i = 0; i < count && i < entries_.size(); ++i) {
    if (entries_[i].cancelled || !entries_[i].ownerRef) {
      entries_[i].cancelled = true;
      continue;
    }
    if (time_.GetTime() + kEpsilon < entries_[i].due) continue;
    auto call = entries_[i].call;  // the call may add entries (and move the vector)
    // The next call counts from the due moment, not from now, which keeps the rhythm: due at 2.0
    // with rate 0.5 and run at 2.1, it is next due at 2.5. The floor of 1e-4 makes due advance
    // even for a rate of 0. A late entry is called once per pass and catches up over later ones.
    if (entries_[i].rate < 0.f) entries_[i].cancelled = true;
    else entries_[i].due += std::max(entries_[i].rate, 1e-4f);
    if (call) call();
  }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.cancelled; }),
                 entries_.end());
}

}  // namespace engine
