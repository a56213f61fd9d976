#pragma once
// The names an application gives the engine's services, handed down once at start-up: the folder of its data
// under the user's data home (and the lock file in it), and the environment variable that can point at another
// resources folder. The engine writes no product's name of its own; tests and tools that pass nothing get
// these neutral ones.
#include <string>

namespace engine {

struct AppNames {
  std::string dataFolder = "engine-app";               // <data home>/<dataFolder>, lock file <dataFolder>.lock
  std::string resourcesVariable = "ENGINE_RESOURCES";  // empty: no variable is read
  // Where an installed tree keeps the resources, relative to the executable's folder ("../share/games/x");
  // empty: only a "resources" folder beside the executable is looked for.
  std::string installedResources;
};

}  // namespace engine
