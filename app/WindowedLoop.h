#pragma once
// Windowed play: opens the window, feeds its events to the engine, runs and draws one frame per slot at the
// target frame rate (90 in play) and presents it. --frames N ends after N frames and logs the pacing measured.
#include "app/CommandLine.h"

namespace engine {
class Engine;
class AudioDevice;
class InputScript;
}  // namespace engine

namespace app {

// Exit code: 0 when the game quit, 4 (with a clear message on stderr) when no window can be opened.
// script: timed input fed on real time, as in headless runs (demos); null for none.
int RunWindowed(engine::Engine& engine, engine::AudioDevice& audio, const CommandLine& options,
                engine::InputScript* script = nullptr);

}  // namespace app
