#include "app/looks/GameRenderer.h"

#include "app/looks/GameSprites.h"
#include "app/looks/MapIcons.h"
#include "diving/DrawnPose.h"
#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Ui.h"

namespace app {

GameRenderer::GameRenderer(engine::Window& window, engine::Engine& engine)
    : engine_(engine), renderer_(window.GetRenderer()) {
  Hook();
}

GameRenderer::GameRenderer(engine::SurfaceTarget& target, engine::Engine& engine)
    : engine_(engine), renderer_(target.GetRenderer()) {
  Hook();
}

void GameRenderer::Hook() {
  renderer_.Attach(engine_);
  if (auto* ui = engine_.GetService<engine::UiCanvas>()) ui->SetDrawListWanted(true);  // headless runs turn it off
  renderer_.SetPoseSource(InterpolatedPoses(engine_));
  looks_.SetAtlas(&renderer_.GetAtlas());
  renderer_.SetItemSource([this](engine::Engine& e, std::vector<engine::DrawItem>& items) {
    looks_.Collect(e, InterpolatedPoses(e), items);
  });
  if (auto* resources = engine_.GetService<engine::Resources>()) {
    GameSprites::RegisterAll(renderer_.GetAtlas(), *resources, MapIcons::Builder(*resources));
  }
  // Downloaded pictures become sprites of the atlas under their own names.
  renderer_.GetAtlas().AttachPictures(engine_.GetService<engine::SpritePictures>());
}

GameRenderer::~GameRenderer() {
  renderer_.GetAtlas().AttachPictures(nullptr);
  renderer_.Detach();
}

bool GameRenderer::DrawFrame() {
  renderer_.SetPoseSource(InterpolatedPoses(engine_));  // this frame's share of a step
  return renderer_.DrawFrame(engine_);
}

engine::PoseSource GameRenderer::InterpolatedPoses(engine::Engine& engine) {
  auto* physics = engine.GetService<engine::PhysicsWorld>();
  if (!physics) return {};
  const float share = engine.GetTime().GetFixedStepShare();
  return [physics, share](const engine::GameObject& object) -> std::optional<std::pair<glm::vec3, glm::quat>> {
    // A replay shows a recorded jump with the diver's own looks, its bodies left where they are.
    if (const auto* drawn = object.GetComponent<DrawnPose>(); drawn && drawn->pose)
      return std::make_pair(drawn->pose->position, drawn->pose->rotation);
    const auto* body = object.GetComponent<engine::Rigidbody>();
    if (!body || !body->IsEnabled()) return std::nullopt;
    const engine::Pose pose = physics->GetInterpolatedPose(*body, share);
    // A body placed by code since the last step (a diver set on its platform) is where its transform says.
    const glm::vec3 now = object.GetTransform().GetPosition();
    if (physics->GetStepCount() == 0 || glm::distance(pose.position, now) > kTeleportDistance) return std::nullopt;
    return std::make_pair(pose.position, pose.rotation);
  };
}

}  // namespace app
