#pragma once
// The running game's context: time, input, random, the object world, scenes, routines, delayed calls, the
// systems that join the frame loop, and services attached by the application (preferences, resources,
// physics, audio, ...). Components reach it through GetEngine(). One Engine per game (or per test).
//
// One frame: input -> systems' BeginFrame (UI routing) -> pending Starts -> fixed steps due (calls and
// fixed-seconds waits of the moments in the step, FixedUpdate, systems' FixedStep, fixed-step routines)
// -> Update -> routines and delayed calls -> LateUpdate -> systems' LateUpdate (tweens) -> delayed destroys,
// destruction, scene loading -> systems' EndFrame. Drawing and audio follow, outside, in the platform.
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/InputScript.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StepCalls.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"

namespace engine {

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Time& GetTime() { return time_; }
  Input& GetInput() { return input_; }
  Random& GetRandom() { return random_; }
  Scene& GetScene() { return *scene_; }
  SceneManager& GetScenes() { return scenes_; }
  RoutineRunner& GetRoutines() { return routines_; }
  InvokeRunner& GetInvokes() { return invokes_; }

  // Runs one frame that took realDeltaSeconds of wall time (headless: exactly 1 / target frame rate).
  void Frame(float realDeltaSeconds);
  // Headless: n frames of exactly 1 / target frame rate each, feeding the script's due events before each frame.
  void RunFrames(int frames, InputScript* script = nullptr);
  // Headless: frames until the given real time (seconds since start) is reached.
  void RunUntil(double realTime, InputScript* script = nullptr);

  // Runs call in the fixed phase, before the FixedUpdate of the step the moment `time` (game seconds, as input
  // events carry) falls in, with the time reading that moment (what the call starts counts from it); a moment
  // already passed runs before the next step. Input handlers route a press at
  // the frame (which button it hit) and hand what it does to the physics here, so it acts on the step of its
  // moment whatever the frame rate. The call must check what it captured: it may run a frame later.
  void RunAtStepOf(double time, std::function<void()> call) { stepCalls_.Add(time, std::move(call)); }

  // Systems are not owned; they must outlive their registration.
  void AddSystem(System& system);
  void RemoveSystem(System& system);

  // Services by type, not owned. A missing service reads as null.
  template <class T>
  void SetService(T* service) {
    services_[std::type_index(typeid(T))] = service;
  }
  template <class T>
  T* GetService() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second);
  }

  void SetApplicationPaused(bool paused);
  void SetApplicationFocused(bool focused);
  void Quit() { quitRequested_ = true; }
  bool IsQuitRequested() const { return quitRequested_; }

 private:
  void RunFixedSteps();

  Time time_;
  Input input_;
  Random random_;
  RoutineRunner routines_{time_};
  InvokeRunner invokes_{time_};
  StepCalls stepCalls_;
  std::vector<System*> systems_;
  std::unordered_map<std::type_index, void*> services_;
  std::unique_ptr<Scene> scene_;
  SceneManager scenes_{*this};
  bool quitRequested_ = false;
};

}  // namespace engine
