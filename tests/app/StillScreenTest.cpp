// A still screen costs no drawing: through the game's renderer on an off-screen target, skipping the frames
// that would look like the one before, at the fixed frame time of headless runs, the pause screen is drawn
// once and then left alone, and the menu is drawn only while its background changes.
#include <algorithm>
#include <memory>
#include <vector>

#include "app/looks/GameRenderer.h"
#include "engine/core/Engine.h"
#include "engine/render/SurfaceTarget.h"
#include "shell/PauseGameUI.h"
#include "support/GameFixture.h"
#include "support/ShellGame.h"

namespace {

class StillScreenTest : public ::testing::Test {
 protected:
  void Start(const std::string& scene) {
    game = std::make_unique<ShellGame>(data.Path(), clock, scene);
    renderer = std::make_unique<app::GameRenderer>(target, game->Engine());
    renderer->GetRenderer().SetSkipsUnchangedFrames(true);
  }
  void TearDown() override {
    renderer.reset();
    game.reset();
  }
  // Runs frames one by one, drawing each as the window does; returns which were drawn.
  std::vector<bool> Play(double seconds) {
    std::vector<bool> drawn;
    const int frames = static_cast<int>(seconds * game->Engine().GetTime().GetTargetFrameRate() + 0.5);
    for (int i = 0; i < frames; ++i) {
      game->Frames(1);
      drawn.push_back(renderer->DrawFrame());
    }
    return drawn;
  }
  static long Count(const std::vector<bool>& drawn) { return std::count(drawn.begin(), drawn.end(), true); }
  static long LongestStill(const std::vector<bool>& drawn) {
    long longest = 0, run = 0;
    for (bool d : drawn) {
      run = d ? 0 : run + 1;
      longest = std::max(longest, run);
    }
    return longest;
  }

  TempDir data;
  TestClock clock;
  engine::SurfaceTarget target{{640, 360}};
  std::unique_ptr<ShellGame> game;
  std::unique_ptr<app::GameRenderer> renderer;
};

TEST_F(StillScreenTest, ThePausedRoundIsDrawnOnceAndThenLeftAlone) {
  Start("Splorna");
  const std::vector<bool> playing = Play(2.0);
  EXPECT_GT(Count(playing), 2) << "the round opening moves";
  game->PressKey(engine::Key::Escape);
  auto* pause = game->Engine().GetScene().FindObjectOfType<PauseGameUI>();
  ASSERT_TRUE(pause && pause->IsShown());
  Play(1.0);  // the panel's own tween ends
  const std::vector<bool> paused = Play(5.0);
  EXPECT_EQ(Count(paused), 0) << "of " << paused.size() << " paused frames";
  game->PressKey(engine::Key::Escape);  // resume: the round moves again
  EXPECT_GT(Count(Play(1.0)), 0);
}

TEST_F(StillScreenTest, TheMenuIsDrawnOnlyWhileItsBackgroundChanges) {
  Start("MenuGame");
  game->Seconds(1.0);
  game->PressKey(engine::Key::Escape);         // the first start's daily bonus, if it shows, closes
  const std::vector<bool> drawn = Play(21.0);  // three changes of the background, 7 s apart
  const double share = static_cast<double>(Count(drawn)) / static_cast<double>(drawn.size());
  EXPECT_LT(share, 0.35) << Count(drawn) << " of " << drawn.size() << " frames drawn";
  EXPECT_GT(Count(drawn), 0) << "the background's changes are drawn";
  // Between two changes the menu holds still for most of the seven seconds.
  EXPECT_GT(LongestStill(drawn), static_cast<long>(5.0 * game->Engine().GetTime().GetTargetFrameRate()));
}

}  // namespace
