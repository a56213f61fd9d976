#include "app/ProductNames.h"

// The build sets both (app/CMakeLists.txt); the fallbacks keep a hand-made compile working.
#ifndef SPLORNA_RESOURCES_FROM_BINARY
#define SPLORNA_RESOURCES_FROM_BINARY "../share/games/splorna"
#endif
#ifndef SPLORNA_VERSION
#define SPLORNA_VERSION "0.0.0"
#endif

namespace app {

engine::AppNames ProductNames() {
  return {.dataFolder = "splorna",
          .resourcesVariable = "SPLORNA_RESOURCES",
          .installedResources = SPLORNA_RESOURCES_FROM_BINARY};
}

const char* GameVersion() { return SPLORNA_VERSION; }

}  // namespace app
