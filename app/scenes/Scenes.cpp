/*
 * Registers five scene names, each with a lambda that captures nothing and runs the matching
 * builder on the engine it is handed, so no object is created by the lambdas until one is called.
 */
#include "app/scenes/Scenes.h"

#include "app/scenes/AppObjects.h"
#include "app/scenes/SceneBuilders.h"
#include "engine/core/Core.h"

namespace app {

void RegisterScenes(engine::Engine& engine, const CommandLine& options) {
  auto& scenes = engine.GetScenes();
  scenes.Register("Loading", [](engine::Engine& e) { BuildLoadingScene(e); });
  scenes.Register("MenuGame", [](engine::Engine& e) { BuildMenuScene(e); });
  scenes.Register("Splorna", [](engine::Engine& e) { BuildOnePlayerScene(e); });
  scenes.Register("Splorna2P", [](engine::Engine& e) { BuildTwoPlayerScene(e); });
  scenes.Register("UITest", [](engine::Engine& e) { BuildUITestScene(e); });
}

}  // namespace app
