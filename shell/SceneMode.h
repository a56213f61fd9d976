#pragma once
// The play mode a gameplay scene stands for. The menu sets the mode before it loads the scene; a scene opened
// directly (tests, tools, --scene) sets it here, so the exits and the map list never read the menu's mode.
#include "engine/core/Core.h"

class SceneMode : public engine::Component {
 public:
  int loadType = 0;  // LoadType of the scene

  void Awake() override;
};
