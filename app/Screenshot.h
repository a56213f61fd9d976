#pragma once
// The screenshot mode: draws the engine's current frame with SDL's software renderer onto a picture in memory
// and saves it as PNG. Needs no display and no video driver.
#include <string>

#include <glm/glm.hpp>

namespace engine {
class Engine;
}

namespace app {

// False (with one log line) when the picture cannot be made or written.
bool WriteScreenshot(engine::Engine& engine, const std::string& path, glm::ivec2 size = {1280, 720});

}  // namespace app
