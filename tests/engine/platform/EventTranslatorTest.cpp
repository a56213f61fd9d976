/*
 * Checks how SDL events become engine input, window requests and moments on the engine's clock.
 * Small builders put SDL_Event values together by hand, so the translation runs on literal data
 * with no window opened. TranslateEvent gives an optional that is empty when the game is to see
 * nothing, while WindowRequestOf reads the same kind of event for what the window should do; the
 * Alt+Enter cases hold the two against each other. The touch test carries translated events on
 * into an Input, where they are read after BeginFrame. The driver-name test stands apart and needs
 * no event.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/core/Input.h"
#include "engine/platform/internal/EventTranslator.h"

namespace {

using engine::InputEvent;
using engine::Key;

// The default device id of 0 stands for an ordinary mouse; SDL_TOUCH_MOUSEID instead marks an
// event that SDL derived from a touch.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, unlike the window coordinates
// of mouse buttons.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

// A high-density window: 1280 x 720 window coordinates, 2560 x 1440 drawable pixels.
const engine::WindowMetrics kHiDpi{{2.f, 2.f}, {2560, 1440}};

TEST(EventTranslator, TheLeftMouseButtonIsTheFingerInDrawablePixels) {
  // The scale of 2 in the metrics turns window point (100, 50) into drawable pixel (200, 100).
  auto down = engine::TranslateEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50), kHiDpi);
  // An ASSERT, since the lines below dereference the optional and must not run on an empty one.
  ASSERT_TRUE(down);
  EXPECT_EQ(down->type, InputEvent::Type::MouseDown);
  EXPECT_EQ(down->id, 0);
  EXPECT_EQ(down->position, glm::vec2(200.f, 100.f));
  auto up = engine::TranslateEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 50), kHiDpi);
  ASSERT_TRUE(up);
  EXPECT_EQ(up->type, InputEvent::Type::MouseUp);
  // Mouse events SDL makes up from touches are dropped: the finger events carry them.
  EXPECT_FALSE(engine::TranslateEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID), kHiDpi));
}

TEST(EventTranslator, TwoFingersStayTwoTouchesAtOnce) {
  engine::Input input;
  // The second id needs more than 32 bits; the check further down asks only that the two
  // translated ids differ, not that they equal SDL's.
  const SDL_Event events[] = {Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f), Finger(SDL_FINGERDOWN, 900000000123ll, 0.75f, 0.5f)};
  for (const SDL_Event& e : events) {
    auto translated = engine::TranslateEvent(e, kHiDpi);
    ASSERT_TRUE(translated);
    EXPECT_EQ(translated->type, InputEvent::Type::TouchDown);
    input.Push(*translated);
  }
  // Both downs are pushed before this call, so a single frame has to hold two touches.
  input.BeginFrame();
  ASSERT_EQ(input.GetTouchCount(), 2);
  EXPECT_NE(input.GetTouch(0).fingerId, input.GetTouch(1).fingerId);
  // Fractions are multiplied by the drawable size, not by the scale: 0.25 * 2560 = 640, 0.75 *
  // 2560 = 1920 and 0.5 * 1440 = 720.
  EXPECT_EQ(input.GetTouch(0).position, glm::vec2(640.f, 720.f));
  EXPECT_EQ(input.GetTouch(1).position, glm::vec2(1920.f, 720.f));
  input.Push(*engine::TranslateEvent(Finger(SDL_FINGERUP, 7, 0.25f, 0.5f), kHiDpi));
  input.BeginFrame();
  // The lifted finger keeps its slot for the frame that reports its end, so the other is still at
  // index 1; having sent no event, it reads as Stationary.
  EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Ended);
  EXPECT_EQ(input.GetTouch(1).phase, engine::TouchPhase::Stationary);
}

TEST(EventTranslator, TheGamesKeysReachItOncePerPress) {
  struct Case {
    SDL_Keycode sdl;
    Key key;
  };
  // SDLK_ESCAPE and SDLK_AC_BACK both map to Escape, while the two Shift keys stay distinct.
  // Default metrics are enough because keys carry no position.
  for (const Case c : {Case{SDLK_SPACE, Key::Space}, Case{SDLK_a, Key::A}, Case{SDLK_ESCAPE, Key::Escape},
                       Case{SDLK_AC_BACK, Key::Escape}, Case{SDLK_RETURN, Key::Return}, Case{SDLK_F11, Key::F11},
                       Case{SDLK_r, Key::R},
                       Case{SDLK_LSHIFT, Key::LeftShift}, Case{SDLK_RSHIFT, Key::RightShift}, Case{SDLK_z, Key::Z},
                       Case{SDLK_m, Key::M}}) {
    auto down = engine::TranslateEvent(KeyEvent(SDL_KEYDOWN, c.sdl), {});
    ASSERT_TRUE(down);
    EXPECT_EQ(down->type, InputEvent::Type::KeyDown);
    EXPECT_EQ(down->key, c.key);
    EXPECT_FALSE(engine::TranslateEvent(KeyEvent(SDL_KEYDOWN, c.sdl, true), {})) << "a held key's repeats";
  }
  EXPECT_FALSE(engine::TranslateEvent(KeyEvent(SDL_KEYDOWN, SDLK_q), {}));
}

SDL_Event PadButton(Uint32 type, int button) {
  SDL_Event e{};
  e.type = type;
  e.cbutton.button = static_cast<Uint8>(button);
  return e;
}

// A pad goes back with its B or back button wherever Escape goes back; A and Start are Enter, the D-pad the
// arrows, each event naming its pad; its other buttons mean nothing.
TEST(EventTranslator, APadsBAndBackButtonsAreTheEscapeKey) {
  for (const int button : {SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_BACK}) {
    const auto down = engine::TranslateEvent(PadButton(SDL_CONTROLLERBUTTONDOWN, button), {});
    ASSERT_TRUE(down) << int(button);
    EXPECT_EQ(down->type, InputEvent::Type::KeyDown);
    EXPECT_EQ(down->key, Key::Escape);
    const auto up = engine::TranslateEvent(PadButton(SDL_CONTROLLERBUTTONUP, button), {});
    ASSERT_TRUE(up) << int(button);
    EXPECT_EQ(up->type, InputEvent::Type::KeyUp);
    EXPECT_EQ(up->key, Key::Escape);
  }
  struct Case {
    int button;
    Key key;
  };
  for (const Case c : {Case{SDL_CONTROLLER_BUTTON_A, Key::Return}, Case{SDL_CONTROLLER_BUTTON_START, Key::Return},
                       Case{SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up}, Case{SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Down},
                       Case{SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left},
                       Case{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right}}) {
    SDL_Event e = PadButton(SDL_CONTROLLERBUTTONDOWN, c.button);
    // The pad's id has to come through unchanged, so that its removal can later be matched to the
    // keys it holds.
    e.cbutton.which = 7;
    const auto down = engine::TranslateEvent(e, {});
    ASSERT_TRUE(down) << c.button;
    EXPECT_EQ(down->key, c.key);
    EXPECT_EQ(down->pad, 7);
  }
  // The list type is spelled out because enumerators mixed with the plain int 200 would not deduce
  // to one element type.
  for (const int button : std::initializer_list<int>{SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y, 200})
    EXPECT_FALSE(engine::TranslateEvent(PadButton(SDL_CONTROLLERBUTTONDOWN, button), {})) << int(button);
  // For a removal SDL puts the pad's instance id in cdevice.which, the same id that button events
  // carry in cbutton.which.
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  removed.cdevice.which = 7;
  const auto gone = engine::TranslateEvent(removed, {});
  ASSERT_TRUE(gone);
  EXPECT_EQ(gone->type, InputEvent::Type::PadRemoved);
  EXPECT_EQ(gone->pad, 7);
}

TEST(EventTranslator, WindowRequestsForQuitFullScreenAndFocus) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_TRUE(engine::WindowRequestOf(quit).quit);
  EXPECT_TRUE(engine::WindowRequestOf(KeyEvent(SDL_KEYDOWN, SDLK_F11)).toggleFullscreen);
  // A key repeat must not toggle, or holding F11 would flip the window back and forth.
  EXPECT_FALSE(engine::WindowRequestOf(KeyEvent(SDL_KEYDOWN, SDLK_F11, true)).toggleFullscreen);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // Compared as optionals because an empty one means the event says nothing about focus, which
  // differs from focus lost.
  EXPECT_EQ(engine::WindowRequestOf(focus).focused, std::optional<bool>(false));
  focus.window.event = SDL_WINDOWEVENT_MINIMIZED;
  EXPECT_EQ(engine::WindowRequestOf(focus).paused, std::optional<bool>(true));
  focus.window.event = SDL_WINDOWEVENT_RESTORED;
  EXPECT_EQ(engine::WindowRequestOf(focus).paused, std::optional<bool>(false));
}

TEST(EventTranslator, AltEnterTogglesFullScreenAndIsNoEnterPress) {
  struct Case {
    SDL_Keycode key;
    Uint16 mod;
    bool toggles;
  };
  // The modifiers are a bit mask: Alt counts on either side and with Shift held too, but Ctrl
  // alone does not, and Alt matters only together with an Enter key.
  for (const Case& c : {Case{SDLK_RETURN, KMOD_LALT, true}, Case{SDLK_RETURN, KMOD_RALT, true},
                        Case{SDLK_KP_ENTER, KMOD_LALT | KMOD_LSHIFT, true}, Case{SDLK_RETURN, KMOD_NONE, false},
                        Case{SDLK_RETURN, KMOD_LCTRL, false}, Case{SDLK_SPACE, KMOD_LALT, false}}) {
    SDL_Event down = KeyEvent(SDL_KEYDOWN, c.key);
    down.key.keysym.mod = c.mod;
    SDL_Event up = KeyEvent(SDL_KEYUP, c.key);
    up.key.keysym.mod = c.mod;
    EXPECT_EQ(engine::WindowRequestOf(down).toggleFullscreen, c.toggles) << c.key << " " << c.mod;
    EXPECT_FALSE(engine::WindowRequestOf(up).toggleFullscreen);
    // The chord reaches the game as nothing; a plain Enter (or Space with Alt) still presses.
    EXPECT_EQ(engine::TranslateEvent(down, {}).has_value(), !c.toggles) << c.key << " " << c.mod;
    // The release is swallowed along with the press; otherwise the game would get a KeyUp for a
    // key it never saw go down.
    EXPECT_EQ(engine::TranslateEvent(up, {}).has_value(), !c.toggles) << c.key << " " << c.mod;
  }
  SDL_Event held = KeyEvent(SDL_KEYDOWN, SDLK_RETURN, true);
  held.key.keysym.mod = KMOD_LALT;
  EXPECT_FALSE(engine::WindowRequestOf(held).toggleFullscreen);
}

}  // namespace

#include "engine/platform/Window.h"

namespace {

TEST(Window, DriversThatShowNothingCountAsNoDisplay) {
  for (const char* invisible : {"offscreen", "dummy", "evdev"}) EXPECT_TRUE(engine::Window::IsInvisibleDriver(invisible));
  for (const char* visible : {"x11", "wayland", "KMSDRM", "windows", "cocoa"}) EXPECT_FALSE(engine::Window::IsInvisibleDriver(visible));
}

}  // namespace

namespace {

// Every SDL event begins with the same type and timestamp fields, so writing through common works
// for whichever kind is passed in.
SDL_Event Stamped(SDL_Event e, Uint32 timestamp) {
  e.common.timestamp = timestamp;
  return e;
}

}  // namespace

// SDL stamps events in milliseconds of its tick clock; the engine reads them on its own real-time clock, as
// long before now as SDL says, never after now, and a stamp from too long ago or from the future as now.
TEST(EventTranslator, AnEventsMomentComesFromItsTimestamp) {
  // nowTicks and realNow are the same instant read on two clocks, milliseconds and seconds.
  struct Case {
    Uint32 timestamp, nowTicks;
    double realNow, expected;
  };
  // The age is the unsigned difference of the ticks, which survives the wrap: 10 - 4294967290
  // gives 16 ms, and 5.0 - 0.016 = 4.984. A stamp one tick ahead would wrap to a huge age, and the
  // last row's 59999 ms would land far before zero, so both fall back to 5.0.
  const Case cases[] = {
      {1000, 1000, 5.0, 5.0},         // read as it came
      {990, 1000, 5.0, 4.99},         // 10 ms before the poll
      {967, 1000, 5.0, 4.967},        // a whole 30 fps frame before
      {1001, 1000, 5.0, 5.0},         // stamped after the clock was read: now
      {4294967290u, 10, 5.0, 4.984},  // across the 32-bit wrap
      {1, 60000, 5.0, 5.0},           // a minute old: not a moment of this frame
  };
  for (const Case& c : cases)
    EXPECT_NEAR(engine::EventRealTime(Stamped(KeyEvent(SDL_KEYDOWN, SDLK_SPACE), c.timestamp), c.nowTicks, c.realNow),
                c.expected, 1e-9)
        << c.timestamp << " at " << c.nowTicks;
}
