#pragma once
// A clickable widget: raises its click event when its touch area is clicked and shows hover, press and
// disabled states as a tint (and, if set, a scale) of its target widget. It needs a TouchArea on its object;
// switching that area off disables the button (and shows it in the disabled tint). The button's own enabled
// flag only switches the feedback and the click event off.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/TouchListener.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class TouchArea;
class Widget;

class Button : public Component, public TouchListener {
 public:
  enum class State { Normal, Hover, Pressed, Disabled };

  Event<>& OnClick() { return onClick_; }

  // The widget that shows the feedback; by default the first widget of this object.
  Widget* GetTarget() const;
  void SetTarget(Widget* target) { target_ = target; }
  UiColor GetHoverTint() const { return hoverTint_; }
  void SetHoverTint(UiColor tint) { hoverTint_ = tint; }
  UiColor GetPressedTint() const { return pressedTint_; }
  void SetPressedTint(UiColor tint) { pressedTint_ = tint; }
  UiColor GetDisabledTint() const { return disabledTint_; }
  void SetDisabledTint(UiColor tint) { disabledTint_ = tint; }
  float GetPressedScale() const { return pressedScale_; }
  void SetPressedScale(float scale) { pressedScale_ = scale; }
  float GetHoverScale() const { return hoverScale_; }
  void SetHoverScale(float scale) { hoverScale_ = scale; }

  TouchArea* GetTouchArea() const;
  // Whether the button takes touches: its touch area's enabled flag.
  bool IsInteractable() const;
  void SetInteractable(bool interactable);
  State GetState() const;

  void LateUpdate() override { ApplyFeedback(); }
  void OnDisable() override;
  void OnTouchClick(const UiTouch& touch) override;

 private:
  void ApplyFeedback();

  Event<> onClick_;
  Ref<Widget> target_;
  UiColor hoverTint_{0.9f, 0.9f, 0.9f, 1.f};
  UiColor pressedTint_{0.72f, 0.72f, 0.72f, 1.f};
  UiColor disabledTint_{0.55f, 0.55f, 0.55f, 1.f};
  float pressedScale_ = 0.95f;
  float hoverScale_ = 1.f;
};

}  // namespace engine
