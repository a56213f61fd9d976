#pragma once
// The game's own names for the engine's services: its data folder "splorna" under the user's data home (with
// the lock file "splorna.lock" in it), and SPLORNA_RESOURCES, the variable that points the game, its tools and
// its tests at another resources folder; an installed game finds its resources at the path the build set
// from its folder (games/ to share/games/splorna).
#include "engine/core/Core.h"

namespace app {

engine::AppNames ProductNames();
// The version of this build ("0.9.0"), set by the build.
const char* GameVersion();

}  // namespace app
