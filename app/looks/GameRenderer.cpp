#include "app/looks/GameRenderer.h"

#include <SDL2/SDL.h>

#include "app/looks/GameSprites.h"
#include "app/looks/MapIcons.h"
#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"
#include "engine/render/SdlHandles.h"
#include "engine/ui/Ui.h"

namespace app {

namespace {

// The picture stretched over the painter's size, through a texture of the painter's own renderer.
void PaintPicture(engine::Painter& painter, const engine::SpritePictures::Picture& picture, glm::vec2 size) {
  engine::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(picture.rgba.data()), picture.width, picture.height, 32, picture.width * 4,
      SDL_PIXELFORMAT_RGBA32));
  if (!surface) return;
  engine::TexturePtr texture(SDL_CreateTextureFromSurface(painter.GetRenderer(), surface.get()));
  if (!texture) return;
  painter.DrawTexture(texture.get(), nullptr, SDL_FRect{0.f, 0.f, size.x, size.y});
  painter.Flush();
}

}  // namespace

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
  // Downloaded pictures become sprites of the atlas under their own names. The paint looks the picture up when
  // it paints, so a picture the service has let go of is not kept alive by the atlas.
  if (auto* pictures = engine_.GetService<engine::SpritePictures>()) {
    engine::SpriteAtlas* atlas = &renderer_.GetAtlas();
    pictures->SetOnAdded([atlas, pictures](const std::string& name, const engine::SpritePictures::Picture& picture) {
      atlas->Register(name, {picture.width, picture.height}, [pictures, name](engine::Painter& painter, glm::vec2 size) {
        if (const auto* held = pictures->Find(name)) PaintPicture(painter, *held, size);
      });
    });
  }
}

GameRenderer::~GameRenderer() {
  if (auto* pictures = engine_.GetService<engine::SpritePictures>()) pictures->SetOnAdded({});
  renderer_.Detach();
}

void GameRenderer::DrawFrame() {
  renderer_.SetPoseSource(InterpolatedPoses(engine_));  // this frame's share of a step
  renderer_.DrawFrame(engine_);
}

engine::PoseSource GameRenderer::InterpolatedPoses(engine::Engine& engine) {
  auto* physics = engine.GetService<engine::PhysicsWorld>();
  if (!physics) return {};
  const float share = engine.GetTime().GetFixedStepShare();
  return [physics, share](const engine::GameObject& object) -> std::optional<std::pair<glm::vec3, glm::quat>> {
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
