#pragma once
// The glyphs on the shell's buttons, drawn in code in white so a button's face gives them their setting:
// "icon-sound", "icon-music", "icon-settings", "icon-replay", "icon-quit", "icon-pause", "icon-back",
// "icon-next", "icon-previous", "icon-star", "icon-star-place" (the grey place of a star not chosen), "icon-hand",
// "icon-lock", "icon-play", "icon-more", "icon-video", "icon-off".
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"

namespace app {

class UiIcons {
 public:
  static constexpr glm::ivec2 kIconSize{64, 64};

  static void FillSizes(engine::SpriteSizeTable& table);
  static void Register(engine::SpriteAtlas& atlas);
};

}  // namespace app
