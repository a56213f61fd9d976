#pragma once
// Registers the game's scenes, built in code as a scene editor would lay them out.
#include "app/CommandLine.h"

namespace engine {
class Engine;
}

namespace app {

void RegisterScenes(engine::Engine& engine, const CommandLine& options);

}  // namespace app
