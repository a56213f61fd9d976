#pragma once
// Turns SDL's events into the engine's input events, in drawable pixels (the mouse's window coordinates are
// scaled on high-density displays; fingers come normalised and are scaled to the drawable). The mouse's left
// button is the game's one finger (the engine reads MouseDown/MouseUp of button 0 as a press), each screen
// finger a touch of its own id, so two players can press at once. A game controller's B and back buttons are the
// Escape key. Pure translation: testable without a window.
#include <optional>

#include <SDL2/SDL.h>
#include <glm/glm.hpp>

#include "engine/core/Input.h"
#include "engine/platform/WindowMetrics.h"

namespace engine {

Key TranslateKey(SDL_Keycode key);
// A game controller's button (SDL_GameControllerButton) as the key it stands for; Unknown for the others.
Key TranslateControllerButton(Uint8 button);
std::optional<InputEvent> TranslateEvent(const SDL_Event& event, const WindowMetrics& metrics);
WindowRequest WindowRequestOf(const SDL_Event& event);
// Alt+Enter (either Enter key), which toggles full screen like F11 and reaches the game as no key at all.
bool IsFullscreenChord(const SDL_Event& event);

// When an event happened on the engine's real-time clock, from its SDL timestamp (milliseconds of SDL's tick
// clock): `realNow` is the engine's real time that matches SDL's `nowTicks`. An event is never later than now,
// and one stamped implausibly long ago (a wrapped or foreign clock) reads as now.
double EventRealTime(const SDL_Event& event, Uint32 nowTicks, double realNow);

// A stable small id for an SDL finger (SDL's ids are large and device-specific).
int FingerIdOf(SDL_FingerID finger);

}  // namespace engine
