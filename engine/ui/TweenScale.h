/*
 * Declares a tween whose two ends are plain fields, while the current value is fetched through
 * GetValue.
 */
#pragma once
// Tweens the object's local scale from `from` to `to`.
#include <glm/glm.hpp>

#include "engine/ui/UiTween.h"

namespace engine {

class GameObject;

class TweenScale : public UiTween {
 public:
  glm::vec3 GetFrom() const { return from_; }
  void SetFrom(glm::vec3 from) { from_ = from; }
  glm::vec3 GetTo() const { return to_; }
  void SetTo(glm::vec3 to) { to_ = to; }
  glm::vec3 GetValue() const;
  void SetValue(glm::vec3 value);
  // Captures the scale at the moment of the call; later changes to the object do not move this
  // end.
  void SetStartToCurrentValue() { from_ = GetValue(); }
  void SetEndToCurrentValue() { to_ = GetValue(); }

  static TweenScale& Begin(GameObject& object, float duration, glm::vec3 to);

 protected:
  void OnSample(float amount, bool isFinished) override;

 private:
  // Both ends default to 1, so an end left unset means normal size, not zero.
  glm::vec3 from_{1.f};
  glm::vec3 to_{1.f};
};

}  // namespace engine
