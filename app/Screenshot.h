#pragma once
// The screenshot mode: the frame is drawn with SDL's software renderer onto a picture in memory and saved as
// PNG; needs no display and no video driver. Made before the frames run, so the UI lays text out with the real
// font (as in the window), and written after the last one.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Render.h"

namespace engine {
class Engine;
}

namespace app {

class GameRenderer;

class ScreenshotTarget {
 public:
  ScreenshotTarget(engine::Engine& engine, glm::ivec2 size = {1280, 720});
  ~ScreenshotTarget();

  // Draws the engine's current frame and writes it; false (with one log line) when that fails.
  bool Write(const std::string& path);

 private:
  engine::SurfaceTarget target_;
  std::unique_ptr<GameRenderer> renderer_;
};

}  // namespace app
