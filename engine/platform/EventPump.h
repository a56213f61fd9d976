#pragma once
// Drains the window system's event queue once a frame. The game's input goes into the engine's Input, in the
// window's drawable pixels (EventTranslator); F11 toggles the window's full screen; what only the application
// can decide (focus lost or gained, minimised and shown again) is raised as events, in the order the window
// system sent them, so the caller can tell the engine and the sound device. Typed text is read from the start,
// and game controllers are kept open while the pump lives, so a pad's back button reaches the game.
#include <memory>

#include "engine/core/Event.h"
#include "engine/platform/WindowMetrics.h"

union SDL_Event;  // SDL's event: named here, read where SDL is included (the pump's source)

namespace engine {

class GameControllers;
class Input;
class Window;

class EventPump {
 public:
  // The window must outlive the pump.
  explicit EventPump(Window& window);
  ~EventPump();
  EventPump(const EventPump&) = delete;
  EventPump& operator=(const EventPump&) = delete;

  Event<bool> onFocusChanged;   // true: the window gained the focus
  Event<bool> onPausedChanged;  // true: minimised, the application goes to the background; false: shown again
  Event<> onExposed;            // the window's picture was lost: a still screen must be drawn again

  // Handles every event waiting. Each one SDL queued before this pump (a platform that stamps events as they
  // arrive) carries its moment from SDL's timestamp: `realNow` is the engine's real time now (what the clock
  // reads at the end of the frame the events go to). One SDL reads from the window system only now (X11 is read
  // as the queue is pumped) says nothing of its moment, and is left unknown: the frame's start. False once the
  // window was asked to close (its close button, the system).
  bool Pump(Input& input, double realNow = -1.0);
  // Reads what the window system has sent into SDL's queue without handling it, so that SDL stamps each event
  // now: called while the frame pacer sleeps, a press made then keeps its moment to within the pacer's slice.
  void Gather();
  // Whether SDL's queue holds an event not yet handled (after Gather: one the window system sent meanwhile).
  static bool HasWaiting();
  // One event as Pump handles it, with its moment on the engine's clock (negative: unknown); false when it asks
  // to close.
  bool Handle(const SDL_Event& event, const WindowMetrics& metrics, Input& input, double realTime = -1.0);
  const GameControllers& GetControllers() const { return *controllers_; }

 private:
  Window& window_;
  std::unique_ptr<GameControllers> controllers_;
};

}  // namespace engine
