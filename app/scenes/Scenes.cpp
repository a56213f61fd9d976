#include "app/scenes/Scenes.h"

#include "app/scenes/AppObjects.h"
#include "engine/core/Engine.h"

namespace app {

void RegisterScenes(engine::Engine& engine, const CommandLine& options) {
  auto& scenes = engine.GetScenes();
  scenes.Register("Loading", [](engine::Engine& e) { AddAppObjects(e); });
  scenes.Register("MenuGame", [](engine::Engine& e) { AddAppObjects(e); });
  scenes.Register("Splorna", [](engine::Engine& e) { AddAppObjects(e); });
  scenes.Register("Splorna2P", [](engine::Engine& e) { AddAppObjects(e); });
}

}  // namespace app
