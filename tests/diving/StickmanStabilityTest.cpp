// The ragdoll holds together: 2,000 jumps with seeded random timings over every stickman and every trick, from
// the crouch to a second after the judgement, without a NaN, a part faster than 300 units/s, a hinge pulled
// more than 0.25 units apart or a part sunk into the platform. One test per stickman so they run side by side.
#include <gtest/gtest.h>

#include "app/sim/JumpSim.h"
#include "app/sim/StabilityRun.h"
#include "engine/core/Random.h"
#include "support/GameFixture.h"

namespace {

constexpr int kStickmen = 12;
constexpr int kTricks = 22;
constexpr int kJumpsPerStickman = 167;  // 2,004 in all
constexpr float kMaxSpeed = 300.f;
constexpr float kMaxJointGap = 0.25f;

app::sim::JumpSim& Sim() {
  static app::sim::JumpSim sim(ResourceRoot());
  return sim;
}

class StickmanStabilityTest : public testing::TestWithParam<int> {};

TEST_P(StickmanStabilityTest, RandomJumpsKeepTheRagdollWhole) {
  ASSERT_TRUE(Sim().IsReady());
  const int stickman = GetParam();
  engine::Random random(1000u + static_cast<uint32_t>(stickman));
  float fastest = 0.f, widest = 0.f;
  std::string fastestJump, widestJump;
  int judged = 0;
  for (int i = 0; i < kJumpsPerStickman; ++i) {
    app::sim::JumpOptions options;
    options.stickman = stickman;
    options.trick = (stickman * 7 + i) % kTricks;  // every trick, in a different order per stickman
    options.input = app::sim::RandomJumpInput(random);
    options.stage.platformBody = random.Range(0, 4) == 0;
    options.settleSeconds = 1.0;
    options.maxSeconds = 10.0;
    options.seed = static_cast<uint32_t>(stickman * 10000 + i);
    const app::sim::JumpReport r = Sim().Run(options);
    const std::string jump = app::sim::DescribeJump(options);
    ASSERT_TRUE(r.tookOff) << jump;
    EXPECT_FALSE(r.sawNaN) << jump;
    EXPECT_FALSE(r.throughPlatform) << jump;
    if (r.maxPartSpeed > fastest) fastest = r.maxPartSpeed, fastestJump = jump;
    if (r.maxJointGap > widest) widest = r.maxJointGap, widestJump = jump;
    if (r.judged) ++judged;
  }
  EXPECT_EQ(judged, kJumpsPerStickman) << "every jump ends in a judgement";
  EXPECT_LE(fastest, kMaxSpeed) << fastestJump;
  EXPECT_LE(widest, kMaxJointGap) << widestJump;
  std::printf("stickman %d: fastest part %.1f units/s, widest joint gap %.3f (%s)\n", stickman, fastest, widest,
              widestJump.c_str());
}

INSTANTIATE_TEST_SUITE_P(AllStickmen, StickmanStabilityTest, testing::Range(0, kStickmen));

}  // namespace
