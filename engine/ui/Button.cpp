/*
 * Works out the button's state afresh from its touch area in each LateUpdate and writes the
 * matching tint and scale to the target widget. No state is stored here, so changes to the area
 * show at the next update. Clicks go straight to the event.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/TouchArea.h"
#include "engine/ui/Widget.h"

namespace engine {

Widget* Button::GetTarget() const {
  // An unset or vanished target falls back to a widget on this object, which may also be null.
  if (Widget* w = target_.Get()) return w;
  return GetGameObject().GetComponent<Widget>();
}

TouchArea* Button::GetTouchArea() const { return GetGameObject().GetComponent<TouchArea>(); }

bool Button::IsInteractable() const {
  const TouchArea* area = GetTouchArea();
  return area && area->IsEnabled();
}

void Button::SetInteractable(bool interactable) {
  if (TouchArea* area = GetTouchArea()) area->SetEnabled(interactable);
}

Button::State Button::GetState() const {
  const TouchArea* area = GetTouchArea();
  // The order matters: disabled wins over pressed, and pressed over hovered, since an area can be
  // both.
  if (!area || !area->IsActiveAndEnabled()) return State::Disabled;
  if (area->IsPressed()) return State::Pressed;
  if (area->IsHovered()) return State::Hover;
  return State::Normal;
}

void Button::ApplyFeedback() {
  Widget* target = GetTarget();
  if (!target) return;
  switch (GetState()) {
    case State::Normal:
      target->SetTint({});
      // Each case writes both values, so nothing of the previous state remains.
      target->SetFeedbackScale(1.f);
      break;
    case State::Hover:
      target->SetTint(hoverTint_);
      target->SetFeedbackScale(hoverScale_);
      break;
    case State::Pressed:
      target->SetTint(pressedTint_);
      target->SetFeedbackScale(pressedScale_);
      break;
    case State::Disabled:
      target->SetTint(disabledTint_);
      target->SetFeedbackScale(1.f);
      break;
  }
}

void Button::OnDisable() {
  // Clears the feedback so that a hover or press look does not stay on the widget.
  if (Widget* target = GetTarget()) {
    target->SetTint({});
    target->SetFeedbackScale(1.f);
  }
}

void Button::OnTouchClick(const UiTouch&) { onClick_.Invoke(); }

}  // namespace engine
