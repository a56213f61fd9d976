/*
 * Passes finger events on to subscribers and to listener components on the same object. Press,
 * Release, Click and Drag drop the touch when the area is off, invoke their own event and then
 * call NotifyListeners. Press and Release also keep the finger count behind IsPressed, which
 * OnDisable clears while it moves the generation on.
 */
#include "engine/ui/TouchArea.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/TouchListener.h"
#include "engine/ui/Widget.h"

namespace engine {

Widget* TouchArea::GetWidget() const { return GetGameObject().GetComponent<Widget>(); }

TouchArea& TouchArea::AddToScreen(GameObject& object, glm::vec2 minFraction, glm::vec2 maxFraction) {
  Widget* widget = object.GetComponent<Widget>();
  if (!widget) widget = &object.AddComponent<Widget>();
  widget->SetAnchor(UiAnchor::Stretch(UiAnchor::Target::Canvas, minFraction, maxFraction));
  TouchArea* area = object.GetComponent<TouchArea>();
  return area ? *area : object.AddComponent<TouchArea>();
}

template <class F>
void TouchArea::NotifyListeners(F&& call) {
  // Walks a copy of the pointers, since a listener may add components and so change the object's
  // own list.
  std::vector<Component*> components;
  for (auto& c : GetGameObject().GetAllComponents()) components.push_back(c.get());
  for (Component* c : components) {
    auto* listener = dynamic_cast<TouchListener*>(c);
    // Checked right before each call, so a listener switched off by an earlier one is skipped.
    if (listener && c->IsActiveAndEnabled() && !c->IsDestroying()) call(*listener);
  }
}

void TouchArea::Press(const UiTouch& touch) {
  if (!IsActiveAndEnabled()) return;
  ++pressedFingers_;
  onPress_.Invoke(touch);
  NotifyListeners([&](TouchListener& l) { l.OnTouchPress(touch); });
}

void TouchArea::Release(const UiTouch& touch) {
  if (!IsActiveAndEnabled()) return;
  // The count can already be zero if the area was switched off and on while the finger was down.
  if (pressedFingers_ > 0) --pressedFingers_;
  onRelease_.Invoke(touch);
  NotifyListeners([&](TouchListener& l) { l.OnTouchRelease(touch); });
}

void TouchArea::Click(const UiTouch& touch) {
  if (!IsActiveAndEnabled()) return;
  onClick_.Invoke(touch);
  NotifyListeners([&](TouchListener& l) { l.OnTouchClick(touch); });
}

void TouchArea::Drag(const UiTouch& touch) {
  if (!IsActiveAndEnabled()) return;
  onDrag_.Invoke(touch);
  NotifyListeners([&](TouchListener& l) { l.OnTouchDrag(touch); });
}

void TouchArea::OnDisable() {
  pressedFingers_ = 0;
  hovered_ = false;
  ++generation_;
}

}  // namespace engine
