#include "engine/platform/internal/GameControllers.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

GameControllers::GameControllers() {
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!started_) Log::Info(std::string("gamepad: no game controller support (") + SDL_GetError() + ")");
}

GameControllers::~GameControllers() {
  open_.clear();  // closed before the subsystem goes
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GameControllers::Handle(const SDL_Event& event) {
  if (!started_) return;
  if (event.type == SDL_CONTROLLERDEVICEADDED) {
    // `which` is the device index here, the instance id in every later event of the pad.
    SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
    if (!controller) {
      Log::Warning(std::string("gamepad: cannot open a game controller: ") + SDL_GetError());
      return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    const char* name = SDL_GameControllerName(controller);
    Log::Info(std::string("gamepad: ") + (name ? name : "game controller") + " connected");
    open_[id].reset(controller);  // a second announcement of an open pad only drops SDL's extra reference
  } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
    if (open_.erase(event.cdevice.which) > 0) Log::Info("gamepad: a game controller was disconnected");
  }
}

}  // namespace engine
