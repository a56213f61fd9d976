/*
 * Fades by interpolating between the two ends and writing through SetValue, which picks its target
 * in the same order as GetValue.
 */
#include "engine/ui/TweenAlpha.h"

#include <cmath>

#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"
#include "engine/ui/internal/TweenBegin.h"

namespace engine {

float TweenAlpha::GetValue() const {
  if (const Widget* w = GetGameObject().GetComponent<Widget>()) return w->GetAlpha();
  if (const Panel* p = GetGameObject().GetComponent<Panel>()) return p->GetAlpha();
  return value_;
}

void TweenAlpha::SetValue(float alpha) {
  // Stored even when a widget or panel takes the alpha, so GetValue has something to return if
  // neither is there later.
  value_ = alpha;
  if (Widget* w = GetGameObject().GetComponent<Widget>()) w->SetAlpha(alpha);
  else if (Panel* p = GetGameObject().GetComponent<Panel>()) p->SetAlpha(alpha);
}

void TweenAlpha::OnSample(float amount, bool) { SetValue(std::lerp(from_, to_, amount)); }

TweenAlpha& TweenAlpha::Begin(GameObject& object, float duration, float to) {
  return detail::BeginTween<TweenAlpha>(object, duration, to);
}

}  // namespace engine
