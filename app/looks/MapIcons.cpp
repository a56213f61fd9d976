#include "app/looks/MapIcons.h"

#include <algorithm>
#include <cmath>

#include "app/MapFactory.h"
#include "engine/core/Core.h"
#include "engine/render/Render.h"

namespace app {

GameSprites::MapBuilder MapIcons::Builder(const engine::Resources& resources) {
  const engine::Resources* source = &resources;
  return [source](engine::Engine& engine, int mapId) {
    std::optional<MapTemplate> map = MapFactory::LoadTemplate(*source, mapId);
    if (!map || map->stages.empty()) return false;
    // From the highest platform down to the sea and out to the farthest landing cone: the whole site.
    const auto& top = map->stages.back();
    float coneX = top.cone;
    for (const auto& stage : map->stages) coneX = std::max(coneX, stage.cone);
    const glm::vec2 low(coneX + 6.f, MapTemplate::kWaterSurfaceY - 6.f), high(top.spawn.x - 10.f, top.spawn.y + 8.f);
    const glm::vec2 centre = (low + high) * 0.5f;
    const float half = std::max(std::abs(high.y - low.y) * 0.5f, std::abs(low.x - high.x) * 0.5f / 1.6f);
    auto& camera = engine.GetScene().CreateObject("Main Camera");
    camera.SetTag(engine::Camera::MainCameraTag);
    camera.GetTransform().SetPosition({centre, -50.f});
    camera.AddComponent<engine::Camera>().SetOrthographicSize(half);
    MapPrefab prefab = MapFactory::MakePrefab(std::move(*map));
    engine.GetScene().Instantiate(prefab.prefab, glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f));
    engine.RunFrames(1);  // the water builds its surface and the clouds find their places on the first frame
    return true;
  };
}

}  // namespace app
