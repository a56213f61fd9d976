#include "engine/platform/EventPump.h"

#include "engine/core/Input.h"
#include "engine/platform/Window.h"

namespace engine {

EventPump::EventPump(Window& window) : window_(window) {
  SDL_StartTextInput();  // the name fields read typed text
}

bool EventPump::Pump(Input& input, double realNow) {
  const WindowMetrics metrics{window_.GetPixelScale(), window_.GetDrawableSize()};
  bool keepGoing = true;
  SDL_Event event;
  SDL_PumpEvents();  // the queue is read now: SDL stamps what it reads from the window system as it reads it
  const Uint32 nowTicks = SDL_GetTicks();
  while (SDL_PollEvent(&event))
    if (!Handle(event, metrics, input, realNow, nowTicks)) keepGoing = false;  // the rest still reaches the game
  return keepGoing;
}

bool EventPump::Handle(const SDL_Event& event, const WindowMetrics& metrics, Input& input, double realNow,
                       Uint32 nowTicks) {
  controllers_.Handle(event);
  const WindowRequest request = WindowRequestOf(event);
  if (request.toggleFullscreen) window_.ToggleFullscreen();
  if (request.focused) onFocusChanged.Invoke(*request.focused);
  if (request.paused) onPausedChanged.Invoke(*request.paused);
  if (auto translated = TranslateEvent(event, metrics)) {
    if (realNow >= 0.0) translated->realTime = EventRealTime(event, nowTicks, realNow);
    input.Push(std::move(*translated));
  }
  return !request.quit;
}

}  // namespace engine
