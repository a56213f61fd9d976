/*
 * Writes each sampled scale straight to the transform and reads it back from there, so changes
 * made by other code show up in GetValue.
 */
#include "engine/ui/TweenScale.h"

#include "engine/ui/internal/TweenBegin.h"

namespace engine {

glm::vec3 TweenScale::GetValue() const { return GetTransform().GetLocalScale(); }
void TweenScale::SetValue(glm::vec3 value) { GetTransform().SetLocalScale(value); }
void TweenScale::OnSample(float amount, bool) { SetValue(detail::LerpExact(from_, to_, amount)); }

TweenScale& TweenScale::Begin(GameObject& object, float duration, glm::vec3 to) {
  return detail::BeginTween<TweenScale>(object, duration, to);
}

}  // namespace engine
