#pragma once
// Runs the routines started on components; part of the frame loop (internal to the engine core).
#include <coroutine>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class Time;

class RoutineRunner {
 public:
  explicit RoutineRunner(const Time& time) : time_(time) {}
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  // Runs the routine at once up to its first wait. Returns 0 when it finished without waiting.
  uint64_t Start(Component& owner, Routine routine);
  void Stop(uint64_t id);
  void StopAll(const Component& owner);
  void StopEverything();

  void RunFrame();      // next-frame, game-seconds, real-seconds and until waits
  void RunFixedStep();  // next-fixed-step waits
  // Before a fixed step: the fixed-seconds waits whose end falls before stepEnd, in the order started, each
  // after telling atMoment its end.
  void RunStepStart(double stepEnd, const std::function<void(double)>& atMoment);
  size_t GetRunningCount() const;

 private:
  struct Entry {
    uint64_t id = 0;
    const Component* owner = nullptr;
    Ref<Component> ownerRef;
    std::vector<Routine::Handle> stack;  // outermost first
    double due = 0.0;
    bool stopped = false;
    bool running = false;
  };
  bool IsDue(const Entry& e, bool fixedPhase) const;
  bool IsStepStartDue(const Entry& e, double stepEnd) const;
  void Advance(Entry& e);
  void Arm(Entry& e);
  static void DestroyStack(Entry& e);
  void Sweep();

  const Time& time_;
  std::vector<Entry> entries_;
  uint64_t nextId_ = 1;
  int depth_ = 0;  // nested runs (a routine starting another routine)
};

// Delayed calls by name, on game time (internal to the engine core).
class InvokeRunner {
 public:
  explicit InvokeRunner(const Time& time) : time_(time) {}
  void Add(Component& owner, std::string name, float delay, float rate, std::function<void()> call);
  void Cancel(const Component& owner, const std::string& name);
  void CancelAll(const Component& owner);
  bool IsInvoking(const Component& owner, const std::string* name) const;
  void RunDue();

 private:
  struct Entry {
    const Component* owner;
    Ref<Component> ownerRef;
    std::string name;
    double due;
    float rate;  // < 0: once
    std::function<void()> call;
    bool cancelled = false;
  };
  const Time& time_;
  std::vector<Entry> entries_;
};

}  // namespace engine
