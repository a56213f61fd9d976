#pragma once
// The objects that live for the whole run of the app (settings, player data, sound). Every scene adds them,
// as a scene editor would place them in each scene; duplicates of ones that already live destroy themselves.
// Each scene also gets its own save notice (SaveProblemNotice).
#include <string>

#include "engine/audio/Audio.h"

namespace engine {
class Engine;
}

namespace app {

void AddAppObjects(engine::Engine& engine);
// The banner is wanted in the menus and never in play, where it could cover the play area.
void WantBanner(bool wanted);

// resources/sounds/<name>.wav, decoded only when the run's sound is heard or recorded: a silent clip of that
// name otherwise (headless runs keep 18 MB less and start in half the time).
engine::AudioClip LoadSound(engine::Engine& engine, const std::string& name);

}  // namespace app
