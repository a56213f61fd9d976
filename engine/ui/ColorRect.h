#pragma once
// A plain rectangle in the widget's colour, optionally with rounded corners: backgrounds, frames and bars where
// there is no art. Like a filled sprite it can show only a share of itself (fill amount 0..1), growing from
// the left (Horizontal) or from the bottom (Vertical); a radial fill needs a sprite.
#include "engine/ui/Widget.h"

namespace engine {

class ColorRect : public Widget {
 public:
  float GetCornerRadius() const { return cornerRadius_; }
  void SetCornerRadius(float radius) { cornerRadius_ = radius < 0.f ? 0.f : radius; }
  UiFillMethod GetFillMethod() const { return fillMethod_; }
  // Radial counts as None here.
  void SetFillMethod(UiFillMethod method) { fillMethod_ = method; }
  float GetFillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  // Above 0 the rectangle is drawn as a frame of that width along its edge, hollow inside (a focus mark,
  // a place); 0 fills it.
  float GetBorderWidth() const { return borderWidth_; }
  void SetBorderWidth(float width) { borderWidth_ = width < 0.f ? 0.f : width; }

  void AppendDraw(UiDrawList& list, const UiDrawInfo& info) const override;

 private:
  float cornerRadius_ = 0.f;
  UiFillMethod fillMethod_ = UiFillMethod::None;
  float fillAmount_ = 1.f;
  float borderWidth_ = 0.f;
};

}  // namespace engine
