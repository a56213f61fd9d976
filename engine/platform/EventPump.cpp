#include "engine/platform/EventPump.h"

#include <SDL2/SDL.h>

#include "engine/core/Input.h"
#include "engine/platform/internal/EventTranslator.h"
#include "engine/platform/internal/GameControllers.h"
#include "engine/platform/Window.h"

namespace engine {

namespace {

// The window system dropped the window's picture (uncovered, resized, shown again).
bool IsExposure(const SDL_Event& event) {
  if (event.type != SDL_WINDOWEVENT) return false;
  const Uint8 what = event.window.event;
  return what == SDL_WINDOWEVENT_EXPOSED || what == SDL_WINDOWEVENT_SIZE_CHANGED || what == SDL_WINDOWEVENT_RESTORED ||
         what == SDL_WINDOWEVENT_SHOWN;
}

}  // namespace

EventPump::EventPump(Window& window) : window_(window), controllers_(std::make_unique<GameControllers>()) {
  SDL_StartTextInput();  // the name fields read typed text
}

EventPump::~EventPump() = default;

bool EventPump::Pump(Input& input, double realNow) {
  const WindowMetrics metrics{window_.GetPixelScale(), window_.GetDrawableSize()};
  bool keepGoing = true;
  SDL_Event event;
  const Uint32 pumpTicks = SDL_GetTicks();
  while (SDL_PollEvent(&event)) {
    // Stamped before this pump: queued as it arrived. From the pump on: read just now, its moment unknown.
    const bool stampedEarlier = static_cast<Sint32>(event.common.timestamp - pumpTicks) < 0;
    const double moment = realNow >= 0.0 && stampedEarlier ? EventRealTime(event, SDL_GetTicks(), realNow) : -1.0;
    if (!Handle(event, metrics, input, moment)) keepGoing = false;  // the rest of the queue still reaches the game
  }
  return keepGoing;
}

void EventPump::Gather() { SDL_PumpEvents(); }

bool EventPump::HasWaiting() { return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0; }

bool EventPump::Handle(const SDL_Event& event, const WindowMetrics& metrics, Input& input, double realTime) {
  controllers_->Handle(event);
  const WindowRequest request = WindowRequestOf(event);
  if (request.toggleFullscreen) window_.ToggleFullscreen();
  if (request.focused) onFocusChanged.Invoke(*request.focused);
  if (request.paused) onPausedChanged.Invoke(*request.paused);
  if (IsExposure(event)) onExposed.Invoke();
  if (auto translated = TranslateEvent(event, metrics)) {
    translated->realTime = realTime;
    input.Push(std::move(*translated));
  }
  return !request.quit;
}

}  // namespace engine
