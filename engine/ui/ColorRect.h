#pragma once
// A plain rectangle in the widget's colour, optionally with rounded corners: backgrounds, bars and frames
// where there is no art.
#include "engine/ui/Widget.h"

namespace engine {

class ColorRect : public Widget {
 public:
  float GetCornerRadius() const { return cornerRadius_; }
  void SetCornerRadius(float radius) { cornerRadius_ = radius < 0.f ? 0.f : radius; }

  void AppendDraw(UiDrawList& list, const UiDrawInfo& info) const override;

 private:
  float cornerRadius_ = 0.f;
};

}  // namespace engine
