#pragma once
// Game controllers (pads): SDL reports a pad's buttons only while it is open, so each pad is opened when it is
// plugged in (SDL also announces the pads already there when the subsystem starts) and closed when it goes.
// What the buttons mean is EventTranslator's business; this only keeps the pads open.
#include <map>
#include <memory>

#include <SDL2/SDL.h>

namespace engine {

class GameControllers {
 public:
  // Starts SDL's game controller subsystem; without one (no joystick support) there are simply no pads.
  GameControllers();
  ~GameControllers();
  GameControllers(const GameControllers&) = delete;
  GameControllers& operator=(const GameControllers&) = delete;

  bool IsStarted() const { return started_; }
  // Opens a pad that arrived, closes one that left; other events are ignored.
  void Handle(const SDL_Event& event);
  int GetOpenCount() const { return static_cast<int>(open_.size()); }

 private:
  struct Closer {
    void operator()(SDL_GameController* controller) const { SDL_GameControllerClose(controller); }
  };
  bool started_ = false;
  std::map<SDL_JoystickID, std::unique_ptr<SDL_GameController, Closer>> open_;  // by SDL's instance id
};

}  // namespace engine
