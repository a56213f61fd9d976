#include "app/Screenshot.h"

#include "app/looks/GameRenderer.h"
#include "engine/core/Log.h"
#include "engine/render/SurfaceTarget.h"

namespace app {

bool WriteScreenshot(engine::Engine& engine, const std::string& path, glm::ivec2 size) {
  engine::SurfaceTarget target(size);
  if (!target.IsValid()) return false;
  {
    GameRenderer renderer(target.GetRenderer(), engine);
    renderer.DrawFrame();
  }
  if (!target.WritePng(path)) return false;
  engine::Log::Info("screenshot written: " + path);
  return true;
}

}  // namespace app
