#pragma once
// The objects that live for the whole run of the app (settings, player data, sound). Every scene adds them,
// as a scene editor would place them in each scene; duplicates of ones that already live destroy themselves.
namespace engine {
class Engine;
}

namespace app {

void AddAppObjects(engine::Engine& engine);

}  // namespace app
