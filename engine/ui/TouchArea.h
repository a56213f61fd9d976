#pragma once
// Makes the widget on its object take touches. The canvas gives each finger that goes down to the top-most
// enabled touch area under it and keeps the finger with that area until it lifts: press when it goes down,
// release when it lifts, click when it lifts over the same area (and did not drag a scroll view). Disabling
// the component (or deactivating its object) switches the area off: it gets nothing from then on, not even
// the release of a finger that went down on it before.
//
// A touch area inside a scroll view drags the scroll view once the finger moves past the drag threshold.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/UiTouch.h"

namespace engine {

class GameObject;
class Widget;

class TouchArea : public Component {
 public:
  Event<const UiTouch&>& OnPress() { return onPress_; }
  Event<const UiTouch&>& OnRelease() { return onRelease_; }
  Event<const UiTouch&>& OnClick() { return onClick_; }
  Event<const UiTouch&>& OnDrag() { return onDrag_; }

  // True while a finger that went down here is still down (and the area is on).
  bool IsPressed() const { return IsActiveAndEnabled() && pressedFingers_ > 0; }
  // True while the mouse pointer is over the area (mouse only; fingers do not hover).
  bool IsHovered() const { return IsActiveAndEnabled() && hovered_; }
  bool GetDragsScrollView() const { return dragsScrollView_; }
  void SetDragsScrollView(bool drags) { dragsScrollView_ = drags; }

  // The widget whose rectangle is the area (the first widget of this object); null: never hit.
  Widget* GetWidget() const;

  // An invisible area over a share of the visible canvas (fractions (0, 0) bottom-left to (1, 1) top-right),
  // for gameplay input: the whole screen, or one player's half.
  static TouchArea& AddToScreen(GameObject& object, glm::vec2 minFraction = {0.f, 0.f},
                                glm::vec2 maxFraction = {1.f, 1.f});

  // Called by the canvas's event routing.
  void Press(const UiTouch& touch);
  void Release(const UiTouch& touch);
  void Click(const UiTouch& touch);
  void Drag(const UiTouch& touch);
  void SetHovered(bool hovered) { hovered_ = hovered; }
  // Changes whenever the area is switched off, so fingers from before are not delivered.
  uint64_t GetGeneration() const { return generation_; }

  void OnDisable() override;

 private:
  template <class F>
  void NotifyListeners(F&& call);

  Event<const UiTouch&> onPress_, onRelease_, onClick_, onDrag_;
  int pressedFingers_ = 0;
  bool hovered_ = false;
  bool dragsScrollView_ = true;
  uint64_t generation_ = 0;
};

}  // namespace engine
