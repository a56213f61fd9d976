#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/StillScreen.h"

namespace {

// Frames at a fixed time; `changes` says which frames' pictures differ from the one before. Returns, per
// frame, whether it was drawn, and the rate asked for after it.
struct Frames {
  std::vector<bool> drawn;
  std::vector<int> rates;
};
Frames Play(engine::StillScreen& still, double seconds, const std::vector<bool>& changes, int gameRate = 90) {
  Frames run;
  for (const bool changed : changes) {
    const bool forced = still.BeginFrame(seconds);
    const bool drawn = changed || forced;
    still.EndFrame(drawn);
    run.drawn.push_back(drawn);
    run.rates.push_back(still.GetFrameRate(gameRate));
  }
  return run;
}

TEST(StillScreen, SlowsDownOnceThePictureHoldsStillAndRedrawsItOnceASecond) {
  engine::StillScreen still;
  const double frame = 1.0 / 90.0;
  // Half a second of motion, then four and a half seconds of a still picture.
  std::vector<bool> changes(45, true);
  changes.resize(45 + 405, false);
  const Frames run = Play(still, frame, changes);
  EXPECT_EQ(run.rates[44], 90) << "in motion: the game's rate";
  EXPECT_EQ(run.rates[44 + 22], 90) << "still for less than a quarter second";
  EXPECT_EQ(run.rates[44 + 23], engine::StillScreen::kFrameRate);
  int redraws = 0;
  for (std::size_t i = 45; i < run.drawn.size(); ++i) redraws += run.drawn[i];
  EXPECT_EQ(redraws, 4) << "one redraw a second";
  EXPECT_EQ(run.rates.back(), engine::StillScreen::kFrameRate) << "a redraw is no change";
}

TEST(StillScreen, AChangeBringsBackTheGamesRateAtOnce) {
  struct Case {
    int gameRate;
    int stillRate;
  };
  for (const Case c : {Case{90, 20}, Case{60, 20}, Case{10, 10}}) {
    SCOPED_TRACE(c.gameRate);
    engine::StillScreen still;
    const Frames quiet = Play(still, 0.05, std::vector<bool>(40, false), c.gameRate);
    EXPECT_EQ(quiet.rates.back(), c.stillRate);
    const Frames moved = Play(still, 0.05, {true}, c.gameRate);
    EXPECT_EQ(moved.rates.back(), c.gameRate);
    EXPECT_FALSE(still.IsStill());
  }
}

}  // namespace
