#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/Window.h"

namespace {

using engine::InputEvent;

SDL_Event WindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

SDL_Event MouseDown(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event Quit() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  return e;
}

// The pump raises focus and pause in the order the window system sent them and queues the input between them;
// a close request ends the game only after the whole queue has been handled.
class EventPumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both callbacks write to one list, so the tests can check the order between focus and pause
    // changes as well as within each.
    pump_.onFocusChanged.Add([this](bool focused) { heard_.push_back(focused ? "focus" : "blur"); });
    pump_.onPausedChanged.Add([this](bool paused) { heard_.push_back(paused ? "pause" : "resume"); });
  }

  engine::Window window_;  // never opened: one drawable pixel per window coordinate
  // Built from window_, so it must stay declared after it.
  engine::EventPump pump_{window_};
  engine::Input input_;
  std::vector<std::string> heard_;
  const engine::WindowMetrics metrics_{{2.f, 2.f}, {2560, 1440}};
};

TEST_F(EventPumpTest, SaysWhenTheWindowLostItsPicture) {
  int exposed = 0;
  pump_.onExposed.Add([&exposed] { ++exposed; });
  struct Case {
    Uint8 what;
    bool isExposure;
  };
  for (const Case c : {Case{SDL_WINDOWEVENT_EXPOSED, true}, Case{SDL_WINDOWEVENT_SIZE_CHANGED, true},
                       Case{SDL_WINDOWEVENT_RESTORED, true}, Case{SDL_WINDOWEVENT_SHOWN, true},
                       Case{SDL_WINDOWEVENT_FOCUS_LOST, false}, Case{SDL_WINDOWEVENT_MOVED, false},
                       Case{SDL_WINDOWEVENT_ENTER, false}}) {
    SCOPED_TRACE(int(c.what));
    const int before = exposed;
    EXPECT_TRUE(pump_.Handle(WindowEvent(c.what), metrics_, input_));
    EXPECT_EQ(exposed - before, c.isExposure ? 1 : 0);
  }
  EXPECT_TRUE(pump_.Handle(MouseDown(10, 20), metrics_, input_));
  EXPECT_EQ(exposed, 4);
}

TEST_F(EventPumpTest, RaisesWhatTheApplicationDecidesInOrderAndQueuesTheInput) {
  // True means the game goes on; losing focus or being minimised does not end it.
  EXPECT_TRUE(pump_.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), metrics_, input_));
  EXPECT_TRUE(pump_.Handle(WindowEvent(SDL_WINDOWEVENT_MINIMIZED), metrics_, input_));
  EXPECT_TRUE(pump_.Handle(WindowEvent(SDL_WINDOWEVENT_RESTORED), metrics_, input_));
  EXPECT_TRUE(pump_.Handle(MouseDown(10, 20), metrics_, input_));
  EXPECT_TRUE(pump_.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), metrics_, input_));
  EXPECT_EQ(heard_, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
  // Queued input becomes visible only now. Just the mouse press is there, since window events go
  // to the callbacks.
  input_.BeginFrame();
  ASSERT_EQ(input_.GetFrameEvents().size(), 1u);
  EXPECT_EQ(input_.GetFrameEvents()[0].type, InputEvent::Type::MouseDown);
  EXPECT_EQ(input_.GetFrameEvents()[0].position, glm::vec2(20.f, 40.f));  // drawable pixels
}

TEST_F(EventPumpTest, DrainsTheQueueAndReportsTheCloseRequestAfterIt) {
  // The queue needs SDL's event subsystem, and events left from start-up are flushed so that only
  // those pushed below are counted.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  // The close request is put first on purpose: the press and the focus loss behind it must still
  // be delivered although Pump() returns false.
  for (SDL_Event e : {Quit(), MouseDown(3, 4), WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}) SDL_PushEvent(&e);
  EXPECT_FALSE(pump_.Pump(input_));
  EXPECT_EQ(heard_, (std::vector<std::string>{"blur"}));
  input_.BeginFrame();
  ASSERT_EQ(input_.GetFrameEvents().size(), 1u);
  // Pump() takes its metrics from the unopened window, so the position is not scaled.
  EXPECT_EQ(input_.GetFrameEvents()[0].position, glm::vec2(3.f, 4.f));
  EXPECT_TRUE(pump_.Pump(input_));  // nothing left
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace

// An event queued before the pump (as a platform that stamps events as they arrive queues them) carries its
// moment on the engine's clock: SDL's stamp, as long before the frame's end as SDL says; the frame then places
// it in its game time. Without the engine's time the moment stays unknown: the start of the frame.
TEST_F(EventPumpTest, StampsEachEventQueuedBeforeThePumpWithItsMoment) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_Event down = MouseDown(3, 4);
  SDL_PushEvent(&down);  // SDL stamps it now
  SDL_Delay(5);
  EXPECT_TRUE(pump_.Pump(input_, 10.0));
  input_.BeginFrame({9.9, 10.0, 20.0, 20.1});
  ASSERT_EQ(input_.GetFrameEvents().size(), 1u);
  const InputEvent& e = input_.GetFrameEvents()[0];
  EXPECT_LE(e.realTime, 10.0 - 0.004);
  EXPECT_GT(e.realTime, 9.9);  // queued a moment ago, not a frame ago
  EXPECT_NEAR(e.time, 20.0 + (e.realTime - 9.9), 1e-9);
  SDL_PushEvent(&down);
  EXPECT_TRUE(pump_.Pump(input_));
  input_.BeginFrame({10.0, 10.1, 20.1, 20.2});
  ASSERT_EQ(input_.GetFrameEvents().size(), 1u);
  EXPECT_LT(input_.GetFrameEvents()[0].realTime, 0.0);
  EXPECT_DOUBLE_EQ(input_.GetFrameEvents()[0].time, 20.1);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}
