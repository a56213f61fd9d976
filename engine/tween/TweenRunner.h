#pragma once
// The tween library for scene objects: moves, value tweens with a per-step call-back, rotations back and forth,
// and delayed calls on real time. A System (the app adds it to the engine, tweens advance after LateUpdate) and
// a service (components reach it with GetEngine().GetService<engine::TweenRunner>()).
//
// Timing: a tween runs on scaled game time unless SetIgnoreTimeScale() (delayed calls run on real time). A tween
// started during a frame takes its first step in that frame's tween phase. A tween whose object has been
// destroyed, or is being destroyed, is dropped without its completion call-back.
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/System.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Engine;
struct TweenState;

class TweenRunner : public System {
 public:
  explicit TweenRunner(Engine& engine);
  ~TweenRunner() override;

  // World position to target; the start is where the object is when the tween begins (after its delay).
  TweenHandle Move(GameObject& object, glm::vec3 target, float duration);
  TweenHandle MoveLocal(GameObject& object, glm::vec3 target, float duration);
  // From -> to over duration, onUpdate(value) after every step; belongs to owner (stopped with it).
  TweenHandle Value(GameObject& owner, float from, float to, float duration, std::function<void(float)> onUpdate);
  // Turns the local rotation by degrees about the object's local Z axis (counter-clockwise on screen).
  TweenHandle RotateAroundZ(GameObject& object, float degrees, float duration);
  // RotateAroundZ back and forth for ever, one leg per legSeconds.
  TweenHandle RotateZPingPong(GameObject& object, float degrees, float legSeconds);
  // Calls after seconds of real time, whatever the time scale.
  TweenHandle DelayedCall(float seconds, std::function<void()> call);
  TweenHandle DelayedCall(GameObject& owner, float seconds, std::function<void()> call);

  // Cancels every tween of this object (not of its children); no completion call-backs run.
  void StopAll(GameObject& object);
  bool IsTweening(const GameObject& object) const;
  void Clear();
  int GetActiveCount() const;

  void LateUpdate(float deltaTime) override;

 private:
  TweenHandle Start(std::shared_ptr<TweenState> state);
  void Step(TweenState& tween, float scaledDelta, float realDelta);

  Engine& engine_;
  std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace engine
