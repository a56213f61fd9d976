#pragma once
// The window's measures that input is translated by, and what an event asks of the window itself.
#include <optional>

#include <glm/glm.hpp>

namespace engine {

struct WindowMetrics {
  glm::vec2 pixelScale{1.f, 1.f};  // drawable pixels per window coordinate
  glm::ivec2 drawableSize{1280, 720};
};

// What the window itself does with an event (besides the game's input).
struct WindowRequest {
  bool quit = false;
  bool toggleFullscreen = false;
  std::optional<bool> focused;  // focus gained or lost
  std::optional<bool> paused;   // minimised (true) or shown again (false): the application goes to the background
};

}  // namespace engine
