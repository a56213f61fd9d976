#pragma once
// Moves its object's local position toward a target along an exponential spring: each frame the remaining
// distance shrinks by exp(-strength × dt), so the motion is the same at any frame rate. It snaps onto the
// target once within a hundredth of a unit, disables itself and raises its finished event. On a scroll view
// it moves the content and keeps the clip in place.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class GameObject;

class SpringPanel : public Component {
 public:
  glm::vec3 GetTarget() const { return target_; }
  void SetTarget(glm::vec3 target) { target_ = target; }
  float GetStrength() const { return strength_; }
  void SetStrength(float strength) { strength_ = strength; }
  Event<>& OnFinished() { return onFinished_; }

  // Springs the object toward target, adding a SpringPanel if it has none, and enables it.
  static SpringPanel& Begin(GameObject& object, glm::vec3 target, float strength = 10.f);

  void Update() override;

 private:
  glm::vec3 target_{0.f};
  float strength_ = 10.f;
  Event<> onFinished_;
};

}  // namespace engine
