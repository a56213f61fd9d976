/*
 * Checks the frame-rate display in three parts: the target rate it sets and the smoothed frame
 * time it keeps, the text that Format makes from a frame time, and the place and style of its
 * label at several screen sizes. The fixture pairs an engine with a canvas built on it, and frames
 * have to run before the label or the smoothed time means anything. A last test covers MyIntEvent,
 * which passes its integer to the listeners in the order they were added.
 */
#include "shell/FPSDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "shell/MyIntEvent.h"

namespace {

class FPSDisplayTest : public ::testing::Test {
 protected:
  FPSDisplay& Make() { return engine.GetScene().CreateObject("FPSDisplay").AddComponent<FPSDisplay>(); }
  engine::Engine engine;
  engine::UiCanvas canvas{engine};
};

TEST_F(FPSDisplayTest, AsksForSixtyFramesASecondOnItsFirstFrame) {
  engine.GetTime().SetTargetFrameRate(90);  // what the one-player controller asked on creation
  Make();
  // Creating the display leaves the rate alone; the change to 60 comes with the first frame, so it
  // wins over a rate set during creation.
  EXPECT_EQ(engine.GetTime().GetTargetFrameRate(), 90);
  engine.RunFrames(1);
  EXPECT_EQ(engine.GetTime().GetTargetFrameRate(), 60);
}

TEST_F(FPSDisplayTest, SmoothsTheFrameTimeTowardTheRealOne) {
  FPSDisplay& fps = Make();
  engine.RunFrames(1);  // the first frame already runs at 60
  // The smoothed time starts at 0 and moves a tenth of the way to the real frame time in each
  // frame, so one frame of 1/90 s gives 0.1/90, about 0.0011 s.
  EXPECT_NEAR(fps.deltaTime, 0.1f / 90.f, 1e-6f);
  engine.RunFrames(100);
  // Each frame leaves 0.9 of the gap to 1/60 s. After 100 frames 0.9^100, about 0.00003 of it, is
  // left, too little to show in the text.
  const float expected = 1.f / 60.f + (0.1f / 90.f - 1.f / 60.f) * std::pow(0.9f, 100.f);
  EXPECT_NEAR(fps.deltaTime, expected, 1e-6f);
  EXPECT_EQ(fps.GetLabel()->GetText(), "16.7 ms (60 fps)");
}

struct FormatCase {
  float deltaTime;
  const char* text;
};

class FPSDisplayFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FPSDisplayFormat, Text) { EXPECT_EQ(FPSDisplay::Format(GetParam().deltaTime), GetParam().text); }

// Both numbers are rounded, with halves going up. At 2.5 s a frame the rate is 0.4, shown as 0.
// Zero, negative and NaN times share one text, which avoids dividing by them.
INSTANTIATE_TEST_SUITE_P(Values, FPSDisplayFormat,
                         ::testing::Values(FormatCase{1.f / 60.f, "16.7 ms (60 fps)"},
                                           FormatCase{1.f / 90.f, "11.1 ms (90 fps)"},
                                           FormatCase{0.1f, "100.0 ms (10 fps)"},
                                           FormatCase{0.00025f, "0.3 ms (4000 fps)"},      // 0.25 ms up
                                           FormatCase{1.f / 60.5f, "16.5 ms (61 fps)"},    // 60.5 fps up
                                           FormatCase{2.5f, "2500.0 ms (0 fps)"},
                                           FormatCase{0.f, "0.0 ms (0 fps)"},
                                           FormatCase{-1.f, "0.0 ms (0 fps)"},
                                           FormatCase{std::numeric_limits<float>::quiet_NaN(), "0.0 ms (0 fps)"}));

struct PlaceCase {
  glm::ivec2 screen;
  float top;       // canvas y of the label's top edge: screen height - 100 pixels from the top
  float fontSize;  // 4 % of the screen height in whole pixels, in canvas units
  float height;    // 2 % of the screen height in whole pixels, in canvas units
};

class FPSDisplayPlace : public FPSDisplayTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(FPSDisplayPlace, RedTextAlongTheLowerScreenInPixels) {
  const PlaceCase& c = GetParam();
  // The size is set before the display exists, so its first frame already lays the label out for
  // this screen.
  canvas.SetScreenSize(c.screen);
  FPSDisplay& fps = Make();
  engine.RunFrames(1);
  engine::Label& label = *fps.GetLabel();
  const engine::UiBounds b = label.GetBounds();
  const engine::UiBounds visible = canvas.GetVisibleBounds();
  EXPECT_NEAR(b.min.x, visible.min.x, 1e-3f);
  EXPECT_NEAR(b.max.x, visible.max.x, 1e-3f);
  EXPECT_NEAR(b.max.y, c.top, 1e-3f);
  EXPECT_NEAR(b.GetSize().y, c.height, 1e-3f);
  EXPECT_FLOAT_EQ(label.GetFontSize(), c.fontSize);
  EXPECT_EQ(label.GetAlignment(), engine::UiAlign::Start);
  EXPECT_EQ(label.GetVerticalAlignment(), engine::UiAlign::Start);
  EXPECT_EQ(label.GetColor().r, 1.f);
  EXPECT_EQ(label.GetColor().g, 0.f);
}

// The canvas is 720 units high with 0 at its centre. At 1440 pixels one pixel is half a unit: the
// top is 360 - 1340 / 2 = -310, and 4 % is 57.6, cut to 57 pixels, or 28.5 units. At 500 pixels a
// pixel is 1.44 units, so the top is 360 - 400 * 1.44 = -216.
INSTANTIATE_TEST_SUITE_P(Screens, FPSDisplayPlace,
                         ::testing::Values(PlaceCase{{1280, 720}, -260.f, 28.f, 14.f},
                                           PlaceCase{{2560, 1440}, -310.f, 28.5f, 14.f},
                                           PlaceCase{{1000, 500}, -216.f, 20.f * 1.44f, 10.f * 1.44f}));

TEST(MyIntEventTest, CarriesItsIntegerToEveryListener) {
  MyIntEvent event;
  std::vector<int> heard;
  event.Add([&](int v) { heard.push_back(v); });
  event.Add([&](int v) { heard.push_back(-v); });
  event.Invoke(59);
  EXPECT_EQ(heard, (std::vector<int>{59, -59}));
}

}  // namespace
