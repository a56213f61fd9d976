#pragma once
// A map template as the round controllers keep it: the catalog id and the template that builds the site.
#include "engine/core/Core.h"

struct MapPrefab {
  int mapID = 0;
  engine::Prefab prefab;
};
