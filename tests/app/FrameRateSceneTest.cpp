// The "Splorna" scene played with a finger at 30, 60, 90 and 144 frames per second: the same scripted jump
// (touches at the same moments, routed by the UI's touch canvas and handed to the physics step of their moment)
// turns the same half flips, enters the water at the same place and gets the same result at every rate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress/GameConfig.h"
#include "support/SceneRunner.h"
#include "support/TestMap.h"

namespace {

struct Outcome {
  int code = 99;
  int halfFlips = -1;
  glm::vec3 entry{0.f};  // the torso at the judgement: the same steps put it in the same place
};

// One fresh game per jump: the scene, its small test site, a standing diver, then the jump at the given rate.
class OneJump : public SceneRunnerFixture {
 public:
  void TestBody() override {}

  Outcome Play(int fps, const Timing& timing) {
    LoadScene();
    GameplayController::instance->PrefabsMap = {testmap::Make(GameConfig::instance->GetcurrentMapID(), 3)};
    Stickman* diver = WaitForStandingDiver({});
    EXPECT_NE(diver, nullptr) << "no diver stood up";
    if (!diver) return {};
    // Everything up to the standing diver ran at 90: the jump starts from the same moment and state.
    engine->GetTime().SetTargetFrameRate(fps);
    Outcome out;
    diver->onJudged.Add([&out, judged = engine::Ref<Stickman>(diver)](int, const std::string&, glm::vec3 torso) {
      if (judged) out.halfFlips = static_cast<int>(judged->tempFlip * 2.f + 0.5f);
      out.entry = torso;
    });
    out.code = PlayJump(*diver, timing);
    return out;
  }
};

TEST(FrameRateSceneTest, AFingersJumpEndsTheSameAtEveryFrameRate) {
  struct Case {
    ScenePlayer::Timing timing;  // s from standing: down, up; tuck down and up from the release
  };
  // Moments inside frames and steps of every rate (none is a multiple of 1/30, 1/144 or 0.02 s).
  const Case cases[] = {{{0.313, 0.807, 0.411, 1.613}}, {{0.257, 0.731, 0.173, -1.0}},  {{0.3, 0.8, 0.931, 1.27}},
                        {{0.329, 0.829, 0.529, 1.229}}, {{0.281, 0.745, 0.347, 1.059}}, {{0.301, 0.899, 0.641, -1.0}}};
  const int rates[] = {30, 60, 90, 144};
  for (const Case& c : cases) {
    std::vector<Outcome> outcomes;
    for (int fps : rates) {
      ScenePlayer::Timing timing = c.timing;
      if (timing.tuckUp < 0.0) timing.tuckUp = 2.5;  // held into the water: released after the entry
      OneJump game;
      outcomes.push_back(game.Play(fps, timing));
    }
    ASSERT_NE(outcomes[2].code, 99) << "the jump at 90 fps was not judged";
    for (size_t i = 0; i < outcomes.size(); ++i) {
      EXPECT_EQ(outcomes[i].code, outcomes[2].code) << rates[i] << " fps against 90, tuck at " << c.timing.tuckDown;
      EXPECT_EQ(outcomes[i].halfFlips, outcomes[2].halfFlips)
          << rates[i] << " fps against 90, tuck at " << c.timing.tuckDown;
      EXPECT_NEAR(glm::distance(outcomes[i].entry, outcomes[2].entry), 0.f, 1e-3f)
          << rates[i] << " fps against 90, tuck at " << c.timing.tuckDown;
    }
  }
}

}  // namespace
