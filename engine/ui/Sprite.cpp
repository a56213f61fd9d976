/*
 * Clamps the fill share, takes a native size from the lookup service and turns the sprite into one
 * draw command, or none when there is nothing to show.
 */
#include "engine/ui/Sprite.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Engine.h"
#include "engine/ui/SpriteLookup.h"

namespace engine {

void Sprite::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.f, 1.f); }

void Sprite::SetNativeSize() {
  const SpriteLookup* sprites = GetEngine().GetService<SpriteLookup>();
  // A missing service and an unknown name both end as nullopt and take the same warning path.
  const auto size = sprites ? sprites->GetSpriteSize(spriteName_) : std::nullopt;
  if (size) {
    SetSize(*size);
    return;
  }
  if (warnedName_ != spriteName_) {
    warnedName_ = spriteName_;
    Log::Warning("ui: no native size for sprite \"" + spriteName_ + "\"; size kept");
  }
}

void Sprite::AppendDraw(UiDrawList& list, const UiDrawInfo& info) const {
  if (spriteName_.empty()) return;
  if (fillMethod_ != UiFillMethod::None && fillAmount_ <= 0.f) return;
  UiSprite s;
  s.name = spriteName_;
  s.rect = info.rect;
  const UiColor c = GetColor();
  // Colour channels multiply, so a red of 0.5 under a tint of 0.5 draws at 0.25; alpha starts from
  // info.alpha, not from the widget's colour.
  s.tint = {c.r * info.tint.r, c.g * info.tint.g, c.b * info.tint.b, info.alpha * info.tint.a};
  s.fillMethod = fillMethod_;
  s.fillAmount = fillAmount_;
  list.commands.push_back(std::move(s));
}

}  // namespace engine
