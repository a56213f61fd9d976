#include "engine/ui/ColorRect.h"

#include <cmath>

namespace engine {

void ColorRect::AppendDraw(UiDrawList& list, const UiDrawInfo& info) const {
  UiFillRect r;
  r.rect = info.rect;
  const UiColor c = GetColor();
  r.color = {c.r * info.tint.r, c.g * info.tint.g, c.b * info.tint.b, info.alpha * info.tint.a};
  r.cornerRadius = cornerRadius_ * std::abs(info.scale.y);
  list.commands.push_back(r);
}

}  // namespace engine
