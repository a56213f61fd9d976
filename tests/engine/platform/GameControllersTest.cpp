#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/core/Input.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/internal/GameControllers.h"
#include "engine/platform/Window.h"

namespace {

using engine::Key;

// SDL's virtual pad stands in for a plugged-in one: no hardware, no display.
class GameControllersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");  // only the virtual pad, whatever is plugged into this machine
    ASSERT_TRUE(pump_.GetControllers().IsStarted()) << SDL_GetError();
    SDL_VirtualJoystickDesc pad{};
    pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    pad.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    pad.name = "test pad";
    device_ = SDL_JoystickAttachVirtualEx(&pad);
    ASSERT_GE(device_, 0) << SDL_GetError();
    ASSERT_TRUE(pump_.Pump(input_));  // the pad's arrival: the pump opens it
    ASSERT_EQ(pump_.GetControllers().GetOpenCount(), 1);
    joystick_ = SDL_JoystickOpen(device_);
    ASSERT_NE(joystick_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    if (joystick_) SDL_JoystickClose(joystick_);
    if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
    pump_.Pump(input_);
  }
  // Presses or lets go of a button of the pad and lets the pump deliver it; the keys of the frame after.
  void Button(SDL_GameControllerButton button, bool pressed) {
    SDL_JoystickSetVirtualButton(joystick_, button, pressed ? SDL_PRESSED : SDL_RELEASED);
    SDL_JoystickUpdate();
    pump_.Pump(input_);
    input_.BeginFrame();
  }

  engine::Window window_;  // never opened
  engine::EventPump pump_{window_};
  engine::Input input_;
  int device_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

TEST_F(GameControllersTest, APadsBackAndBButtonsArePressesOfEscape) {
  for (const SDL_GameControllerButton button : {SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_BACK}) {
    Button(button, true);
    EXPECT_TRUE(input_.GetKeyDown(Key::Escape)) << int(button);
    input_.BeginFrame();
    EXPECT_TRUE(input_.GetKey(Key::Escape)) << int(button);
    EXPECT_FALSE(input_.GetKeyDown(Key::Escape)) << int(button);  // one press, not one a frame
    Button(button, false);
    EXPECT_TRUE(input_.GetKeyUp(Key::Escape)) << int(button);
  }
  Button(SDL_CONTROLLER_BUTTON_X, true);
  EXPECT_TRUE(input_.GetFrameEvents().empty());
}

// A is the finger: Enter, on the pad's own id; pulled out while A is down, the pad lets the key go.
TEST_F(GameControllersTest, APadsAIsEnterAndItsKeyGoesWithThePad) {
  input_.BeginFrame();
  ASSERT_EQ(input_.GetPads().size(), 1u) << "the pad's arrival is an event too";
  const int pad = input_.GetPads().front();
  Button(SDL_CONTROLLER_BUTTON_A, true);
  ASSERT_EQ(input_.GetFrameEvents().size(), 1u);
  EXPECT_EQ(input_.GetFrameEvents()[0].pad, pad);
  EXPECT_TRUE(input_.GetKey(Key::Return));
  SDL_JoystickClose(joystick_);
  joystick_ = nullptr;
  ASSERT_EQ(SDL_JoystickDetachVirtual(device_), 0) << SDL_GetError();
  device_ = -1;
  pump_.Pump(input_);
  input_.BeginFrame();
  EXPECT_FALSE(input_.GetKey(Key::Return)) << "nothing sticks";
  EXPECT_TRUE(input_.GetPads().empty());
}

TEST_F(GameControllersTest, APadThatLeavesIsClosed) {
  SDL_JoystickClose(joystick_);
  joystick_ = nullptr;
  ASSERT_EQ(SDL_JoystickDetachVirtual(device_), 0) << SDL_GetError();
  device_ = -1;
  pump_.Pump(input_);
  EXPECT_EQ(pump_.GetControllers().GetOpenCount(), 0);
}

}  // namespace
