#pragma once
// Shared by the widget tweens: the tween of a type on an object (added if missing), timed from the current
// value. Internal to engine/ui.
#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"

namespace engine::detail {

inline glm::vec3 LerpExact(glm::vec3 a, glm::vec3 b, float t) {
  // std::lerp gives a at 0 and b at 1 exactly, which handlers that test for exact ends rely on.
  return {std::lerp(a.x, b.x, t), std::lerp(a.y, b.y, t), std::lerp(a.z, b.z, t)};
}

template <class T, class V>
T& BeginTween(GameObject& object, float duration, V to) {
  T* tween = object.GetComponent<T>();
  if (!tween) tween = &object.AddComponent<T>();
  tween->SetDuration(duration);
  tween->SetStartToCurrentValue();
  tween->SetTo(to);
  tween->PlayForward();
  tween->ResetToBeginning();
  return *tween;
}

}  // namespace engine::detail
