#include "engine/ui/ColorRect.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ColorRect::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.f, 1.f); }

void ColorRect::AppendDraw(UiDrawList& list, const UiDrawInfo& info) const {
  UiFillRect r;
  r.rect = info.rect;
  if (fillMethod_ == UiFillMethod::Horizontal) {
    r.rect.width *= fillAmount_;
  } else if (fillMethod_ == UiFillMethod::Vertical) {
    // The draw list's Y runs down: the share sits at the bottom of the rectangle.
    const float h = r.rect.height * fillAmount_;
    r.rect.y += r.rect.height - h;
    r.rect.height = h;
  }
  if (r.rect.width <= 0.f || r.rect.height <= 0.f) return;
  const UiColor c = GetColor();
  r.color = {c.r * info.tint.r, c.g * info.tint.g, c.b * info.tint.b, info.alpha * info.tint.a};
  // Corners never round past half the short side, so a nearly empty bar stays a bar.
  r.cornerRadius = std::min(cornerRadius_ * std::abs(info.scale.y), 0.5f * std::min(r.rect.width, r.rect.height));
  r.borderWidth = std::min(borderWidth_ * std::abs(info.scale.y), 0.5f * std::min(r.rect.width, r.rect.height));
  list.commands.push_back(r);
}

}  // namespace engine
