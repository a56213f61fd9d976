#include "app/Screenshot.h"

#include "app/looks/GameRenderer.h"
#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

namespace app {

ScreenshotTarget::ScreenshotTarget(engine::Engine& engine, glm::ivec2 size) : target_(size) {
  if (target_.IsValid()) renderer_ = std::make_unique<GameRenderer>(target_, engine);
  if (auto* ui = engine.GetService<engine::UiCanvas>()) ui->SetScreenSize(size);  // the picture is the screen
}

ScreenshotTarget::~ScreenshotTarget() = default;

bool ScreenshotTarget::Write(const std::string& path) {
  if (!renderer_) return false;  // the surface could not be made (logged)
  renderer_->DrawFrame();
  if (!target_.WritePng(path)) return false;
  engine::Log::Info("screenshot written: " + path);
  return true;
}

}  // namespace app
