#pragma once
// On a row inside a scroll view: clicking the row (its touch area) springs the scroll view so that the row's
// origin comes to the centre of the visible window, along the axes the scroll view moves. CenterOn() does
// the same from code (arrows that step through the rows).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/TouchListener.h"

namespace engine {

class ScrollView;

class CenterOnClick : public Component, public TouchListener {
 public:
  float GetStrength() const { return strength_; }
  void SetStrength(float strength) { strength_ = strength; }
  // Raised after the spring toward this row has been started.
  Event<>& OnCenter() { return onCenter_; }

  // The scroll view above this row; null when there is none (then CenterOn does nothing).
  ScrollView* FindScrollView() const;
  void CenterOn();

  void OnTouchClick(const UiTouch& touch) override { CenterOn(); }

 private:
  float strength_ = 8.f;
  Event<> onCenter_;
};

}  // namespace engine
