#include "app/looks/MapIcons.h"

namespace app {

GameSprites::MapBuilder MapIcons::Builder(const engine::Resources&) {
  // No map templates yet: the icons show a generic site.
  return {};
}

}  // namespace app
