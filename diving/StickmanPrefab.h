#pragma once
// A stickman template as the round controllers keep it: the catalog id and the ratings the selection list
// shows (read without creating a diver), and the template that builds the diver.
#include "engine/core/Core.h"

struct StickmanPrefab {
  int stickid = 0;
  int difficulty = 0;
  int mass = 5;
  int acceleration = 5;
  engine::Prefab prefab;
};
