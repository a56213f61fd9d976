/*
 * Checks who receives a touch when a full-screen press area lies under a button: the button takes
 * touches that begin on it, the rest go to the area.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace engine;

namespace {

// The gameplay's full-screen press area under a button of the screens.
class PressAreaTest : public UiFixture {
 protected:
  PressAreaTest() {
    PressArea& area = Make("TouchCanvas").AddComponent<PressArea>();
    area.onPress = [this] { journal.push_back("screen.press"); };
    area.onRelease = [this] { journal.push_back("screen.release"); };
    // Its presses, releases and clicks enter the same journal, so one list shows both receivers
    // and their order.
    MakeArea("pause", {560, 300}, {80, 80});
  }
};

TEST_F(PressAreaTest, AButtonOverTheGameplayTakesItsTouchAndTheRestGoesToThePlayer) {
  Tap({560, 300});
  Tap({0, 0});
  EXPECT_EQ(journal, (std::vector<std::string>{"pause.press", "pause.release", "pause.click", "screen.press",
                                               "screen.release"}));
}

TEST_F(PressAreaTest, AFingerHeldOnTheScreenIsReleasedThereEvenOverAButton) {
  // The finger belongs to whatever it went down on, so the button under its final position gets
  // neither a release nor a click.
  Down({0, 0});
  Move({560, 300});
  Up({560, 300});
  EXPECT_EQ(journal, (std::vector<std::string>{"screen.press", "screen.release"}));
}

}  // namespace
