// Writes the game's icon as PNG files for the install: splorna-icon DIR writes DIR/<size>x<size>/splorna.png at
// each of the launcher's sizes (the hicolor theme's folder names).
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/looks/AppIcon.h"
#include "engine/render/Render.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: splorna-icon DIR\n");
    return 2;
  }
  for (int size : app::AppIcon::kSizes) {
    const std::filesystem::path folder =
        std::filesystem::path(argv[1]) / (std::to_string(size) + "x" + std::to_string(size));
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const engine::SurfacePtr icon = app::AppIcon::MakeSurface(size);
    if (error || !icon || !engine::WriteSurfacePng(icon.get(), (folder / "splorna.png").string())) {
      std::fprintf(stderr, "splorna-icon: cannot write the %d px icon in %s\n", size, folder.c_str());
      return 1;
    }
  }
  return 0;
}
