/*
 * Samples a point between the two ends and writes it to the transform; nothing is cached, so
 * GetValue also sees moves made by other code.
 */
#include "engine/ui/TweenPosition.h"

#include "engine/ui/internal/TweenBegin.h"

namespace engine {

glm::vec3 TweenPosition::GetValue() const { return GetTransform().GetLocalPosition(); }
void TweenPosition::SetValue(glm::vec3 value) { GetTransform().SetLocalPosition(value); }
void TweenPosition::OnSample(float amount, bool) { SetValue(detail::LerpExact(from_, to_, amount)); }

TweenPosition& TweenPosition::Begin(GameObject& object, float duration, glm::vec3 to) {
  return detail::BeginTween<TweenPosition>(object, duration, to);
}

}  // namespace engine
