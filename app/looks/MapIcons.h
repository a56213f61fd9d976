#pragma once
// Builds one map's scenery into a scratch engine for its icon, from the map templates in resources/maps.
#include "app/looks/GameSprites.h"

namespace engine {
class Resources;
}

namespace app {

class MapIcons {
 public:
  // A builder for GameSprites; it keeps a pointer to the resources, which must outlive the atlas.
  static GameSprites::MapBuilder Builder(const engine::Resources& resources);
};

}  // namespace app
