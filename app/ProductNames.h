#pragma once
// The game's own names for the engine's services: its data folder "splorna" under the user's data home (with
// the lock file "splorna.lock" in it), and SPLORNA_RESOURCES, the variable that points the game, its tools and
// its tests at another resources folder.
#include "engine/core/Core.h"

namespace app {

inline engine::AppNames ProductNames() { return {.dataFolder = "splorna", .resourcesVariable = "SPLORNA_RESOURCES"}; }

}  // namespace app
