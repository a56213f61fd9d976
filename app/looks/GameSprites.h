#pragma once
// The game's named sprites, drawn in code (there is no art): the verdict marks "v" and "x", the twelve stickman
// icons drawn from their templates, the trick icons drawn from each trick's tuck pose, and the map icons drawn
// from each map's scenery. Registered on an atlas, which paints each at the size it is shown.
#include <functional>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/StickmanTemplate.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"

namespace engine {
class Engine;
class Resources;
class Painter;
}  // namespace engine

namespace app {

class GameSprites {
 public:
  static constexpr glm::ivec2 kMarkSize{96, 96};
  static constexpr glm::ivec2 kStickmanIconSize{160, 200};
  static constexpr glm::ivec2 kTrickIconSize{160, 160};
  static constexpr glm::ivec2 kMapIconSize{256, 160};
  static constexpr int kMapCount = 10;

  // Fills a fresh engine's scene with one map's objects (its looks), for its icon; false if there is no such map.
  using MapBuilder = std::function<bool(engine::Engine& engine, int mapId)>;

  // The native size (canvas units) of every sprite name RegisterAll can draw, for the UI's layout; needs no
  // resources, so headless runs lay screens out as the window does.
  static void FillSizes(engine::SpriteSizeTable& table);

  // Reads the templates and the trick catalog; missing ones log a line and leave their icons out.
  static void RegisterAll(engine::SpriteAtlas& atlas, const engine::Resources& resources, MapBuilder maps = {});

  static void PaintCheck(engine::Painter& painter, glm::vec2 size);
  static void PaintCross(engine::Painter& painter, glm::vec2 size);
  static void PaintStickman(engine::Painter& painter, glm::vec2 size, const StickmanTemplate& stickman);
  static void PaintTrick(engine::Painter& painter, glm::vec2 size, const StickmanTemplate& stickman,
                         const nlohmann::json& trickRow);
  static void PaintMap(engine::Painter& painter, glm::vec2 size, int mapId, const MapBuilder& maps);
};

}  // namespace app
