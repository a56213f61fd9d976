#pragma once
// A named sprite of the atlas stretched over the widget's rectangle, tinted by the widget's colour. A filled
// sprite shows only a share of itself (fill amount 0..1): a bar growing from the left or the bottom, or a
// clock hand sweeping from the top, as progress bars and countdowns need.
#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class Sprite : public Widget {
 public:
  const std::string& GetSpriteName() const { return spriteName_; }
  void SetSpriteName(std::string name) { spriteName_ = std::move(name); }
  UiFillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(UiFillMethod method) { fillMethod_ = method; }
  float GetFillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

  // Sets the size to the sprite's native size (the SpriteLookup service); unknown names keep the size (and say
  // so once in the log).
  void SetNativeSize();

  void AppendDraw(UiDrawList& list, const UiDrawInfo& info) const override;

 private:
  std::string spriteName_;
  UiFillMethod fillMethod_ = UiFillMethod::None;
  float fillAmount_ = 1.f;
  std::string warnedName_;
};

}  // namespace engine
