#pragma once
// The game's icon, painted in code at any size (the launcher's 64 to 512 pixel files and the window's icon):
// a stickman tucked in a somersault over the sea beside the end of a diving board, on a rounded square of sky.
// Drawn from distances to simple shapes, so every size is smooth-edged and the same picture.
#include <cstdint>
#include <vector>

#include "engine/render/Render.h"

namespace app {

struct AppIconPixels {
  int size = 0;
  std::vector<std::uint8_t> rgba;  // size * size pixels, 4 bytes each (R, G, B, A), rows from the top
};

class AppIcon {
 public:
  static constexpr int kSizes[] = {64, 128, 256, 512};
  // The icon at size x size pixels (clamped to 16..1024).
  static AppIconPixels Paint(int size);
  // The same as an SDL surface of its own (for the window's icon and for writing a PNG); nullptr when SDL
  // cannot make one.
  static engine::SurfacePtr MakeSurface(int size);
};

}  // namespace app
