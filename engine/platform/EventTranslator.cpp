#include "engine/platform/internal/EventTranslator.h"

#include <cmath>

namespace engine {

Key TranslateKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_SPACE: return Key::Space;
    case SDLK_a: return Key::A;
    case SDLK_r: return Key::R;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_AC_BACK: return Key::Escape;  // a phone's back key goes back like Escape
    case SDLK_F11: return Key::F11;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_TAB: return Key::Tab;
    case SDLK_DELETE: return Key::Delete;
    // The two players' keys at one keyboard: a shift or a letter at each end of the bottom row.
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_z: return Key::Z;
    case SDLK_m: return Key::M;
    default: return Key::Unknown;
  }
}

Key TranslateControllerButton(Uint8 button) {
  switch (button) {
    // A pad's cancel button and its back (select, view) button go back like Escape, wherever Escape does.
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK: return Key::Escape;
    // A is the finger and, with Start, presses the focused button; the D-pad moves the focus like the arrows.
    case SDL_CONTROLLER_BUTTON_A:
    case SDL_CONTROLLER_BUTTON_START: return Key::Return;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::Right;
    default: return Key::Unknown;
  }
}

// The remainder is taken unsigned, so a negative SDL id also lands between 0 and 1000002; 1000005
// becomes 2.
int FingerIdOf(SDL_FingerID finger) {
  // Keep ids non-negative and small enough for any use as an index; distinct fingers stay distinct.
  return static_cast<int>(static_cast<unsigned long long>(finger) % 1000003ull);
}

namespace {

// SDL counts left, middle, right as 1, 2, 3; here right comes before middle, and -1 tells
// TranslateEvent to drop the event.
int MouseButton(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// At a pixel scale of 2, a click at (100, 50) becomes (200, 100).
glm::vec2 MousePosition(int x, int y, const WindowMetrics& m) { return glm::vec2(x, y) * m.pixelScale; }

// Fingers arrive as fractions of the window: (0.5, 0.25) on a 1280x720 drawable is (640, 180).
glm::vec2 FingerPosition(float x, float y, const WindowMetrics& m) {
  return {x * m.drawableSize.x, y * m.drawableSize.y};
}

}  // namespace

std::optional<InputEvent> TranslateEvent(const SDL_Event& e, const WindowMetrics& m) {
  InputEvent out;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;  // a touch already sent as a finger
      const int button = MouseButton(e.button.button);
      if (button < 0) return std::nullopt;
      out.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp;
      out.id = button;
      out.position = MousePosition(e.button.x, e.button.y, m);
      return out;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      out.type = InputEvent::Type::MouseMove;
      out.position = MousePosition(e.motion.x, e.motion.y, m);
      return out;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      out.type = e.type == SDL_FINGERDOWN ? InputEvent::Type::TouchDown
                 : e.type == SDL_FINGERUP ? InputEvent::Type::TouchUp
                                          : InputEvent::Type::TouchMove;
      out.id = FingerIdOf(e.tfinger.fingerId);
      out.position = FingerPosition(e.tfinger.x, e.tfinger.y, m);
      return out;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) return std::nullopt;  // held keys repeat; the game wants one press
      if (IsFullscreenChord(e)) return std::nullopt;  // Alt+Enter is the window's, not a press of Enter
      const Key key = TranslateKey(e.key.keysym.sym);
      if (key == Key::Unknown) return std::nullopt;
      out.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
      out.key = key;
      return out;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const Key key = TranslateControllerButton(e.cbutton.button);
      if (key == Key::Unknown) return std::nullopt;
      out.type = e.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
      out.key = key;
      out.pad = static_cast<int>(e.cbutton.which);
      return out;
    }
    case SDL_CONTROLLERDEVICEADDED: {
      // `which` is the device index here; every later event names the pad by its instance id.
      const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(e.cdevice.which);
      if (id < 0) return std::nullopt;
      out.type = InputEvent::Type::PadAdded;
      out.pad = static_cast<int>(id);
      return out;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
      out.type = InputEvent::Type::PadRemoved;
      out.pad = static_cast<int>(e.cdevice.which);
      return out;
    case SDL_TEXTINPUT:
      out.type = InputEvent::Type::Text;
      out.text = e.text.text;
      return out;
    default: return std::nullopt;
  }
}

double EventRealTime(const SDL_Event& e, Uint32 nowTicks, double realNow) {
  constexpr Uint32 kLongestAgeMs = 10000;
  const Uint32 age = nowTicks - e.common.timestamp;  // unsigned: SDL's 32-bit ticks wrap after 49 days
  if (age > kLongestAgeMs) return realNow;
  return realNow - age / 1000.0;
}

bool IsFullscreenChord(const SDL_Event& e) {
  if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) return false;
  const SDL_Keycode key = e.key.keysym.sym;
  return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT) != 0;
}

WindowRequest WindowRequestOf(const SDL_Event& e) {
  WindowRequest request;
  if (e.type == SDL_QUIT) request.quit = true;
  // F11, or Alt+Enter as on most desktops' games.
  if (e.type == SDL_KEYDOWN && !e.key.repeat && (e.key.keysym.sym == SDLK_F11 || IsFullscreenChord(e)))
    request.toggleFullscreen = true;
  if (e.type == SDL_WINDOWEVENT) {
    if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) request.focused = true;
    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) request.focused = false;
    if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) request.paused = true;
    if (e.window.event == SDL_WINDOWEVENT_RESTORED) request.paused = false;
  }
  return request;
}

}  // namespace engine
