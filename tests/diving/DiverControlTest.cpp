// The one way a finger steers a diver: what a press and a release do in each state and for each kind of trick,
// the gainer rule, and where the cone floats at each level. The round, the two-player seat and the simulator's
// pilot all go through it, so the seat's routing is checked here beside it.
#include <gtest/gtest.h>

#include "diving/DiverControl.h"
#include "diving/DiverFixture.h"
#include "modes/PlayerController.h"

namespace {

class DiverControlTest : public DiverFixture {
 protected:
  // Puts the standing diver into a state the way play does: crouched, in the air, or tucked.
  void Bring(Stickman& d, StickmanState state) {
    if (state == FREE) return;
    DiverControl::Press(d);  // PREPARE
    RunSeconds(0.3);
    if (state == PREPARE) return;
    DiverControl::Release(d);
    RunSeconds(0.6);  // past a gainer's kick: every trick is in the air
    if (state == FLYING) return;
    DiverControl::Press(d);
  }
};

struct PressCase {
  const char* what;
  int trick;
  StickmanState from;
  bool press;  // false: a release
  StickmanState to;
};

TEST_F(DiverControlTest, PressAndReleaseInEachState) {
  const PressCase cases[] = {
      {"a press crouches a standing diver", kFrontflip, FREE, true, PREPARE},
      {"a release of a standing diver does nothing", kFrontflip, FREE, false, FREE},
      {"a second press while crouching does nothing", kFrontflip, PREPARE, true, PREPARE},
      {"a release jumps", kFrontflip, PREPARE, false, FLYING},
      {"a release of a gainer kicks first: still on the board", kGainer, PREPARE, false, PREPARE},
      {"a press in the air tucks", kBackflip, FLYING, true, TUCKING},
      {"a release in the air does nothing", kFrontflip, FLYING, false, FLYING},
      {"a release untucks", kFrontflip, TUCKING, false, FLYING},
      {"a press while tucked does nothing", kGainer, TUCKING, true, TUCKING},
  };
  for (const PressCase& c : cases) {
    Stickman& d = Stand(c.trick);
    Bring(d, c.from);
    ASSERT_EQ(d.stickState, c.from) << c.what;
    if (c.press) DiverControl::Press(d);
    else DiverControl::Release(d);
    EXPECT_EQ(d.stickState, c.to) << c.what;
    Scene().UnloadAll(false);
    engine->RunFrames(1);
  }
}

TEST_F(DiverControlTest, AGainerLeavesTheBoardAfterItsKick) {
  Stickman& d = Stand(kGainer);
  DiverControl::Press(d);
  RunSeconds(0.3);
  DiverControl::Release(d);
  EXPECT_EQ(d.stickState, PREPARE);
  RunSeconds(0.6);
  EXPECT_EQ(d.stickState, FLYING);
}

TEST(DiverControlRules, TheGainersAreTricks14To17) {
  for (int trick = -1; trick <= 22; ++trick)
    EXPECT_EQ(DiverControl::IsGainer(trick), trick >= 14 && trick <= 17) << "trick " << trick;
}

TEST(DiverControlRules, TheConeMovesTowardTheBoardForTheFirstFiveLevels) {
  const struct {
    int level;
    float x;
  } cases[] = {{-3, 60.f}, {0, 60.f}, {1, 55.f}, {4, 40.f}, {5, 35.f}, {6, 35.f}, {40, 35.f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(DiverControl::ConeX(60.f, c.level), c.x) << "level " << c.level;
  EXPECT_FLOAT_EQ(DiverControl::ConeX(60.f, 2, -2.5f), 55.f) << "a round's own penalty";
}

// The two-player seat routes its touch half through the same rules to its own diver.
TEST_F(DiverControlTest, TheTwoPlayerSeatSteersItsOwnDiver) {
  auto& seat = Make("Seat").AddComponent<PlayerController>();
  seat.OnPressDownScreen();  // no diver yet: nothing to act on
  seat.OnPressUpScreen();
  Stickman& d = Stand(kFrontflip);
  seat.ControlStickman = &d;
  seat.OnPressDownScreen();
  EXPECT_EQ(d.stickState, PREPARE);
  RunSeconds(0.3);
  seat.OnPressUpScreen();
  EXPECT_EQ(d.stickState, FLYING);
  RunSeconds(0.3);
  seat.OnPressDownScreen();
  EXPECT_EQ(d.stickState, TUCKING);
  seat.OnPressUpScreen();
  EXPECT_EQ(d.stickState, FLYING);
}

}  // namespace
