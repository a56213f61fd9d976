// Stickman: its states and their refusals, the take-off and booster impulses, the trick torque, the flip
// count, the judgement of the entry (every branch, exactly once per jump) and the authoring key.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "DiverFixture.h"
#include "diving/AuthoringOptions.h"
#include "diving/GlobalParam.h"
#include "diving/InteracObjects.h"
#include "engine/core/Log.h"

namespace {

using StickmanStateTest = DiverFixture;

// Local Z angle of the aiming arrow in degrees. The swing tests compare it with the 45 degrees the
// arrow starts from.
float ArrowZ(const Stickman& d) { return d.arrowStart->GetLocalEulerAngles().z; }

// Counts the joints that still hold a foot. One already marked for destruction is skipped, so a
// joint on its way out during a re-anchoring does not add to the total.
int FixedJoints(const StickmanPart* foot) {
  int n = 0;
  for (auto* c : foot->GetGameObject().GetComponents<engine::FixedJoint>())
    if (!c->IsDestroying()) ++n;
  return n;
}

// Without a trick the diver stays in DONEJUMP: both requests are refused and the refusal shows up
// as a logged warning.
TEST_F(StickmanStateTest, ACreatedDiverIsInertUntilItHasATrick) {
  auto prefab = app::StickmanFactory::Load(*resources, 0);
  ASSERT_TRUE(prefab);
  Stickman* d = app::StickmanFactory::Spawn(Scene(), *prefab, {0.f, 0.f, 0.f});
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->stickState, DONEJUMP);
  EXPECT_FLOAT_EQ(d->accleS, 1.f) << "acceleration 5";
  engine::LogCapture log;
  d->ChangeState(FREE, 1.f);
  d->ChangeState(PREPARE, 1.f);
  EXPECT_EQ(d->stickState, DONEJUMP);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no trick"));
}

TEST_F(StickmanStateTest, RatingAccelerationSetsTheRotationFactor) {
  // The expected factors fit 1 + (acceleration - 5) / 10: 8 gives 1.3 and 3 gives 0.8, so 5 is the
  // neutral rating.
  const std::pair<int, float> cases[] = {{5, 1.f}, {8, 1.3f}, {3, 0.8f}, {10, 1.5f}};
  auto tmpl = app::StickmanFactory::LoadTemplate(*resources, 0);
  ASSERT_TRUE(tmpl);
  for (auto [acceleration, factor] : cases) {
    tmpl->acceleration = acceleration;
    // The factor is read straight after spawning, so the changed rating has to go into a new
    // prefab for each case.
    Stickman* d = app::StickmanFactory::Spawn(Scene(), app::StickmanFactory::MakePrefab(*tmpl), {0.f, 0.f, 0.f});
    ASSERT_NE(d, nullptr);
    EXPECT_NEAR(d->accleS, factor, 1e-6f) << acceleration;
  }
}

TEST_F(StickmanStateTest, StandingFastensBothFeetAndCrouchingSwingsTheArrow) {
  Stickman& d = Stand();
  EXPECT_EQ(d.stickState, FREE);
  EXPECT_EQ(FixedJoints(d.FootL), 1);
  EXPECT_EQ(FixedJoints(d.FootR), 1);
  EXPECT_TRUE(d.AdditionAnchor) << "the plain platform has no body: an extra anchor holds the feet";
  EXPECT_FALSE(d.arrowStart->GetGameObject().IsActiveSelf());
  // This position is the reference for two checks: one second of standing, and the change to the
  // crouch, may each leave the left foot at most 0.05 away from it.
  const glm::vec3 foot = d.FootL->GetTransform().GetPosition();
  RunSeconds(1.0);
  EXPECT_LT(glm::length(d.FootL->GetTransform().GetPosition() - foot), 0.05f) << "the diver stands still";

  d.ChangeState(PREPARE, 1.f);
  EXPECT_TRUE(d.arrowStart->GetGameObject().IsActiveSelf());
  // The arrow starts at 45 degrees, placed one unit forward of the head and two above it.
  EXPECT_NEAR(ArrowZ(d), 45.f, 1e-3f);
  const glm::vec3 expected = d.Head->GetTransform().GetPosition() + glm::vec3(1.f, 2.f, 0.f);
  EXPECT_LT(glm::length(d.arrowStart->GetPosition() - expected), 1e-4f);
  EXPECT_LT(glm::length(d.FootL->GetTransform().GetPosition() - foot), 0.05f) << "the crouch keeps the left foot";
  // With all parts kinematic, physics cannot pull the crouch out of shape while the arrow swings.
  for (StickmanPart* part : d.GetParts()) EXPECT_TRUE(part->RBody->IsKinematic());
  // In 1.5 s the arrow gains 28.8 degrees, an average of 19.2 a second, and reaches about 73.8.
  RunSeconds(1.5);
  EXPECT_NEAR(ArrowZ(d), 45.f + 28.8f, 0.5f) << "one leg of the swing";
}

TEST_F(StickmanStateTest, ASecondFingerDownWhilePreparingDoesNothing) {
  Stickman& d = Stand();
  d.ChangeState(PREPARE, 1.f);
  RunSeconds(0.75);
  const float swing = ArrowZ(d);
  // The arrow must have left 45 degrees by now, or an unchanged angle after the second request
  // would prove nothing.
  ASSERT_GT(swing, 50.f);
  d.ChangeState(PREPARE, 1.f);
  EXPECT_FLOAT_EQ(ArrowZ(d), swing) << "the arrow was not placed again";
  EXPECT_EQ(d.stickState, PREPARE);
}

// Entering FREE from FREE is not refused: it runs the whole entry again, which turns the torso for
// the new trick, puts the props back, clears the flags of the last jump and renews the anchors.
TEST_F(StickmanStateTest, ANewTrickWhileStandingRerunsTheStandingEntry) {
  Stickman& d = Stand(kFrontflip);
  engine::GameObject& chair = Make("Chair");
  chair.GetTransform().SetPosition({-3.f, 0.f, 0.f});
  chair.AddComponent<InteracObjects>();
  // This frame has to run between the two moves: it lets the component start while the chair is at
  // x = -3, the place the reset must bring it back to. Moving the chair first would make the
  // displaced spot its home.
  engine->RunFrames(1);
  chair.GetTransform().SetPosition({-9.f, 4.f, 0.f});
  // Both values are made stale on purpose, so the checks below can tell that the entry cleared
  // them.
  d.IsTuckPressed = true;
  d.body_rotation = 90.f;

  // The trick is replaced before the state change because the entry takes the facing direction
  // from it: 180 degrees for a backward one.
  d.currentTuck = Trick(kBackflip);
  d.ChangeState(FREE, 1.f);
  EXPECT_EQ(d.stickState, FREE);
  EXPECT_NEAR(d.Body->GetTransform().GetLocalEulerAngles().y, 180.f, 1e-3f) << "a backward trick faces back";
  EXPECT_LT(glm::length(chair.GetTransform().GetPosition() - glm::vec3(-3.f, 0.f, 0.f)), 1e-5f) << "props reset";
  EXPECT_FALSE(d.IsTuckPressed);
  EXPECT_FLOAT_EQ(d.body_rotation, 0.f);
  engine->RunFrames(1);
  EXPECT_EQ(FixedJoints(d.FootL), 1) << "re-anchored, not anchored twice";
  EXPECT_EQ(FixedJoints(d.FootR), 1);
  // An extra anchor left over from the first standing entry would make this 14.
  EXPECT_EQ(Scene().FindObjectsOfType<engine::Rigidbody>().size(), 13u) << "twelve parts and one extra anchor";

  // A backward trick crouches with the arms low.
  d.ChangeState(PREPARE, 1.f);
  // The same PREPARE state poses the arms by trick, so this crouch also shows that the replaced
  // trick is in use.
  EXPECT_NEAR(d.ArmRU->GetTransform().GetLocalEulerAngles().z, 345.f, 1e-2f);
  EXPECT_NEAR(d.ArmRL->GetTransform().GetLocalEulerAngles().z, 0.f, 1e-2f);
}

// TUCKING to FLYING is a change of pose and not a second take-off. The flag must outlive the
// release, since CheckWin later reads it to tell whether the diver tucked at all.
TEST_F(StickmanStateTest, ReleasingATuckGivesNoImpulseAndKeepsTheTuckFlag) {
  Stickman& d = Stand();
  TakeOff();
  RunSeconds(0.3);
  ASSERT_EQ(d.stickState, FLYING);
  ASSERT_TRUE(d.EnableSoundHit);
  d.ChangeState(FLYING, 1.f);  // refused: already flying
  d.ChangeState(TUCKING, 1.f);
  EXPECT_TRUE(d.IsTuckPressed);
  // The factors 0.94 here and 1.06 below leave some slack around the nominal spring. The tuck must
  // exceed 2.82 times partSpring and the flight pose must stay under 1.06 times, so the two ranges
  // cannot overlap.
  EXPECT_GT(d.ArmRU->GetHingeJoint()->GetSpring().spring, 3.f * d.partSpring * 0.94f) << "three times the base spring";
  RunSeconds(0.2);
  // Drops what the take-off and the tuck recorded, so that an impulse found below could come only
  // from the release.
  forces.clear();
  d.ChangeState(FLYING, 1.f);
  EXPECT_TRUE(Impulses().empty());
  EXPECT_EQ(d.stickState, FLYING);
  EXPECT_TRUE(d.IsTuckPressed);
  EXPECT_TRUE(d.IsInvoking("DoEnableSoundHit"));
  EXPECT_LT(d.ArmRU->GetHingeJoint()->GetSpring().spring, d.partSpring * 1.06f) << "the flight pose again";
}

// ---- Impulses ----

using StickmanImpulseTest = DiverFixture;

// Runs two tricks from both kinds of platform. The upward impulse is 450, multiplied by 0.04 for
// the gainer and by 1.25 when the platform has a body: 450 x 1.25 = 562.5, 450 x 0.04 = 18, and
// with both 22.5. The forward impulse is 450 in all four cases.
TEST_F(StickmanImpulseTest, TakeOffThrowsTheHeadUpAndForward) {
  struct Case {
    int trick;
    bool platformBody;
    float up;
  };
  const Case cases[] = {{kFrontflip, false, 450.f}, {kFrontflip, true, 562.5f}, {kGainer, false, 18.f},
                        {kGainer, true, 22.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "trick " << c.trick << (c.platformBody ? " on a body" : ""));
    // The previous case's diver and platform have to be gone before the next Stand, and the frame
    // lets the unloading take effect.
    Scene().UnloadAll(false);
    engine->RunFrames(1);
    Stickman& d = Stand(c.trick, c.platformBody);
    // The extra anchor stands in for a missing platform body, so it exists exactly when the
    // platform has none.
    EXPECT_EQ(static_cast<bool>(d.AdditionAnchor), !c.platformBody);
    TakeOff();
    // The gainer leaves the platform late. The checks at 0.3 s and 0.4 s lie on either side of the
    // 0.35 s kick, and no impulse may come before it ends.
    if (c.trick == kGainer) {
      EXPECT_EQ(d.stickState, PREPARE);
      RunSeconds(0.3);
      EXPECT_EQ(d.stickState, PREPARE) << "the legs kick for 0.35 s";
      EXPECT_TRUE(Impulses().empty());
      RunSeconds(0.1);
    }
    ASSERT_EQ(d.stickState, FLYING);
    // The order matters here: the upward impulse comes first and the forward one second, both on
    // the head.
    const auto impulses = Impulses();
    ASSERT_EQ(impulses.size(), 2u);
    for (const auto& i : impulses) {
      EXPECT_EQ(i.part, d.Head);
      EXPECT_EQ(i.mode, engine::ForceMode::Impulse);
    }
    // 0.04 x 1.25 in single precision is a hair under 0.05: 22.499998.
    EXPECT_EQ(impulses[0].value.x, 0.f);
    EXPECT_NEAR(impulses[0].value.y, c.up, 1e-5f);
    EXPECT_EQ(impulses[0].value.z, 0.f);
    EXPECT_EQ(impulses[1].value, glm::vec3(450.f, 0.f, 0.f));
    EXPECT_EQ(FixedJoints(d.FootL) + FixedJoints(d.FootR), 0) << "the feet are free";
    RunSeconds(0.2);
    // The recorded impulses must also move the body: with a foot still fastened, the head could
    // not travel freely.
    EXPECT_GT(d.Head->RBody->GetVelocity().x, 1.f);
  }
}

TEST_F(StickmanImpulseTest, TakeOffAngleIsMeasuredFromStraightUp) {
  Stickman& d = Stand();
  d.ChangeState(PREPARE, 1.f);
  // The end is moved to one unit right and one up from the start, a direction halfway between up
  // and forward, which gives 45 degrees.
  d.arrowEnd->SetPosition(d.arrowStart->GetPosition() + glm::vec3(1.f, 1.f, 0.f));
  // The capture must be open before the call, because StartForceJump writes the angle to the log
  // while it runs.
  engine::LogCapture log;
  d.StartForceJump(1.f);
  EXPECT_NEAR(d.StartJumpZAngle, 45.f, 1e-3f);
  EXPECT_TRUE(log.Contains("45"));
  EXPECT_TRUE(log.Contains("_"));
}

// Pushes are asked for at 0, 0.05 and 0.25 s. The second falls within the 0.2 s guard and is
// dropped; the third is 0.25 s after the first and 0.2 s after the dropped one.
TEST_F(StickmanImpulseTest, BoosterPushesTheTorsoOnceWithinItsGuard) {
  Stickman& d = Stand();
  TakeOff();
  RunSeconds(0.3);
  // Removes the two take-off impulses, which would otherwise be counted with the booster's.
  forces.clear();
  d.StartPush();
  RunSeconds(0.05);
  d.StartPush();  // within 0.2 s: ignored
  RunSeconds(0.1);
  auto impulses = Impulses();
  ASSERT_EQ(impulses.size(), 1u);
  EXPECT_EQ(impulses[0].part, d.Body);
  EXPECT_EQ(impulses[0].value, glm::vec3(900.00006f, 1500.f, 0.f));
  // The single-precision 0.6 is slightly above 0.6, so the product rounds to the next float after
  // 900. Writing the exact comparison this way keeps it from depending on the printed digits.
  EXPECT_EQ(impulses[0].value.x, 1500.f * 0.6f);
  RunSeconds(0.1);
  d.StartPush();  // 0.25 s after the first: pushes again
  RunSeconds(0.15);
  EXPECT_EQ(Impulses().size(), 2u);
}

// ---- Torque ----

using StickmanTorqueTest = DiverFixture;

// The sign of the torque is opposite to rotSide. At speed 10 a falling flight gives 2500, a
// falling tuck 5000 and a rising tuck 10000, all as accelerations, while a rising flight gives 100
// as a plain force. With a multiplier of 0 the result is -1 as an acceleration, whatever the side,
// speed or phase in the table.
TEST_F(StickmanTorqueTest, TorqueFollowsSpeedPhaseAndTrick) {
  Stickman& d = Stand();
  struct Case {
    StickmanState state;
    glm::vec3 velocity;
    float rotSpeedMultiply;
    int rotSide;
    glm::vec3 torque;
    engine::ForceMode mode;
  };
  // The velocity {6, -8} has length 10 and gives the same size as a straight fall at 10, so the
  // whole speed counts and not just its vertical part. The level case, with a vertical speed of
  // exactly 0, is treated as falling.
  const Case cases[] = {
      {FLYING, {0.f, 10.f, 0.f}, 1.f, 1, {0.f, 0.f, -100.f}, engine::ForceMode::Force},   // rising, 2 %
      {TUCKING, {0.f, 10.f, 0.f}, 1.f, 1, {0.f, 0.f, -10000.f}, engine::ForceMode::Acceleration},  // tuck rising
      {FLYING, {0.f, -10.f, 0.f}, 1.f, 1, {0.f, 0.f, -2500.f}, engine::ForceMode::Acceleration},
      {TUCKING, {0.f, -10.f, 0.f}, 1.f, 1, {0.f, 0.f, -5000.f}, engine::ForceMode::Acceleration},
      {TUCKING, {6.f, -8.f, 0.f}, 1.f, -1, {0.f, 0.f, 5000.f}, engine::ForceMode::Acceleration},  // backward
      {FLYING, {10.f, 0.f, 0.f}, 1.f, 1, {0.f, 0.f, -2500.f}, engine::ForceMode::Acceleration},  // level
      {FLYING, {0.f, 10.f, 0.f}, 0.f, 1, {0.f, 0.f, -1.f}, engine::ForceMode::Acceleration},
      {TUCKING, {0.f, -30.f, 0.f}, 0.f, -1, {0.f, 0.f, -1.f}, engine::ForceMode::Acceleration},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << " v " << c.velocity.x << "," << c.velocity.y);
    // The state is written directly, without ChangeState, so no refusal or entry action interferes
    // and the calculation sees just the inputs of this case.
    d.stickState = c.state;
    d.currentTuck->rotSpeedMultiply = c.rotSpeedMultiply;
    d.currentTuck->rotSide = c.rotSide;
    auto [torque, mode] = d.ComputeFlightTorque(c.velocity);
    EXPECT_NEAR(torque.z, c.torque.z, 1e-2f);
    EXPECT_EQ(torque.x, 0.f);
    EXPECT_EQ(torque.y, 0.f);
    EXPECT_EQ(mode, c.mode);
  }
}

// Checks that the torque from ComputeFlightTorque reaches the torso during the physics step, fed
// with the torso's current velocity.
TEST_F(StickmanTorqueTest, EveryFlightStepTurnsTheTorsoByItsOwnVelocity) {
  Stickman& d = Stand();
  TakeOff();
  RunSeconds(0.05);
  forces.clear();
  d.Body->RBody->SetVelocity({0.f, -10.f, 0.f});
  engine->RunFrames(2);  // at 90 frames a second, two frames hold at least one physics step
  // An empty record must stop the test here, since the lines below read its first entry.
  ASSERT_FALSE(forces.empty());
  EXPECT_TRUE(forces[0].isTorque);
  EXPECT_EQ(forces[0].part, d.Body);
  EXPECT_EQ(forces[0].mode, engine::ForceMode::Acceleration);
  // Just the first entry is compared, because later steps see a velocity already changed by the
  // fall. The tolerance is 1 and not 0.01 for the same reason: the live velocity may differ
  // slightly from the one set.
  EXPECT_NEAR(forces[0].value.z, -2500.f, 1.f);
  // No torque outside the flight.
  Scene().UnloadAll(false);
  engine->RunFrames(1);
  // A newly standing diver must record nothing for half a second, neither torque nor impulse.
  Stand();
  forces.clear();
  RunSeconds(0.5);
  EXPECT_TRUE(forces.empty());
}

// ---- Flips ----

using StickmanFlipTest = DiverFixture;

// CountFlip adds each sample to body_rotation. Once the sum passes 180 in either direction, it
// adds 0.5 to tempFlip and starts again from 0. With samples of 7, the 26th brings the sum to 182
// and counts; the remaining four reach just 28.
TEST_F(StickmanFlipTest, HalfAFlipForEveryPassOf180) {
  Stickman& d = Stand();
  struct Case {
    std::vector<float> samples;
    float halfFlips;
  };
  const Case cases[] = {
      {std::vector<float>(10, 20.f), 0.5f},                         // 200 > 180: one, then back to 0
      {std::vector<float>(9, 20.f), 0.f},                           // 180 is not above 180
      {std::vector<float>(20, -20.f), 1.f},                         // either direction
      {{20.f, -20.f, 20.f, -20.f, 20.f, -20.f, 20.f, -20.f}, 0.f},  // alternating never counts
      {std::vector<float>(30, 7.f), 0.5f},                          // 7 rad/s a frame: 26 frames a half flip
  };
  for (const Case& c : cases) {
    // All cases share one diver, so both the count and the partial rotation must be cleared, or a
    // remainder would carry over into the next case.
    d.tempFlip = 0.f;
    d.body_rotation = 0.f;
    for (float s : c.samples) d.CountFlip(s);
    EXPECT_FLOAT_EQ(d.tempFlip, c.halfFlips) << c.samples.size() << " samples of " << c.samples[0];
  }
  d.tempFlip = 0.f;
  d.body_rotation = 0.f;
  // Ten samples of 20 make 200. The 20 beyond the limit are dropped and not carried into the next
  // half flip.
  for (int i = 0; i < 10; ++i) d.CountFlip(20.f);
  EXPECT_FLOAT_EQ(d.body_rotation, 0.f);
}

TEST_F(StickmanFlipTest, AFlightCountsFlipsFromTheTorsoSpin) {
  Stickman& d = Stand();
  TakeOff();
  d.ChangeState(TUCKING, 1.f);
  RunSeconds(2.5);  // the spin builds on the way down: rising, the torque is weak
  // A tempFlip of 1 stands for two passes of 180, so the torso must have turned at least one full
  // flip.
  EXPECT_GE(d.tempFlip, 1.f);
}

// ---- Judgement ----

// A diver as the judgement finds it: torso turned by tilt degrees about Z (so the Y of its right axis is the
// sine of the tilt), the first part in the water, and the flags of the jump.
class CheckWinTest : public DiverFixture {
 protected:
  void SetUp() override { Stand(); }
  // Sets the inputs that CheckWin reads, straight on the diver. Both orientation flags are cleared
  // here, so a test that needs one must set it after this call. No frame may run before CheckWin,
  // because a physics step would work the flags out again from the torso.
  void Pose(float tiltDegrees, const std::string& firstPart, bool tucked = true, StickmanState state = FLYING) {
    diver->Body->GetTransform().SetRotation(glm::angleAxis(glm::radians(tiltDegrees), glm::vec3(0.f, 0.f, 1.f)));
    diver->FirstPartHitWater = firstPart;
    diver->IsTuckPressed = tucked;
    diver->IsHit = false;
    diver->stickState = state;
    diver->backDown = false;
    diver->bellyDown = false;
  }
};

TEST_F(CheckWinTest, LimbEndFirstIsGradedByTheTorsoTilt) {
  // The neighbouring tilts 8/9, 14/15, 20/21, 26/27, 40/41 and 64/65 lie on either side of a grade
  // limit. Up to 64 degrees the sign makes no difference; from 65 on, a positive tilt gives -4 and
  // a negative one -5. At 180 degrees the sine is 0 again, so upside down earns the same 6 as
  // upright.
  const std::pair<float, int> cases[] = {
      {0.f, 6},   {8.f, 6},   {-8.f, 6},  {9.f, 5},   {14.f, 5},  {15.f, 4},  {20.f, 4},  {21.f, 3},
      {26.f, 3},  {27.f, 2},  {-33.f, 2}, {34.f, 1},  {40.f, 1},  {41.f, 7},  {50.f, 7},  {-64.f, 7},
      {65.f, -4}, {90.f, -4}, {-65.f, -5}, {-90.f, -5}, {180.f, 6},
  };
  for (std::string_view part : {GlobalParam::HEAD, GlobalParam::ARM_LEFT_LOW, GlobalParam::ARM_RIGHT_LOW,
                                GlobalParam::FOOT_LEFT, GlobalParam::FOOT_RIGHT, GlobalParam::LEG_LEFT_LOW,
                                GlobalParam::LEG_RIGHT_LOW}) {
    for (auto [tilt, code] : cases) {
      Pose(tilt, std::string(part));
      EXPECT_EQ(diver->CheckWin(40.f), code) << part << " at " << tilt;
    }
  }
  // Still tucking with a foot first is graded by the tilt too.
  Pose(0.f, std::string(GlobalParam::FOOT_LEFT), true, TUCKING);
  EXPECT_EQ(diver->CheckWin(40.f), 6);
}

TEST_F(CheckWinTest, TorsoUpperArmOrThighFirstIsJudgedByStateAndFlags) {
  struct Case {
    StickmanState state;
    bool backDown, bellyDown;
    int code;
  };
  // In the first case backDown is set as well, yet the result is -6: an unfinished tuck outranks
  // the flags. When flying, the back gives -4, the belly -5, and neither gives 0.
  const Case cases[] = {{TUCKING, true, false, -6}, {FLYING, true, false, -4}, {FLYING, false, true, -5},
                        {FLYING, false, false, 0}};
  for (std::string_view part : {GlobalParam::BODY, GlobalParam::ARM_LEFT_UP, GlobalParam::ARM_RIGHT_UP,
                                GlobalParam::LEG_LEFT_UP, GlobalParam::LEG_RIGHT_UP}) {
    for (const Case& c : cases) {
      Pose(0.f, std::string(part), true, c.state);
      // Set by hand after Pose. The torso is upright here, so the code can come only from the
      // state and these flags, not from the tilt.
      diver->backDown = c.backDown;
      diver->bellyDown = c.bellyDown;
      EXPECT_EQ(diver->CheckWin(40.f), c.code) << part << " state " << c.state;
    }
  }
}

// Adds one failure at a time and leaves the earlier ones in place, so each new code shows which
// check comes first: -1 for the missed landing, then -2 for a hit, then -3 for no tuck, all before
// the entry is graded.
TEST_F(CheckWinTest, FailuresComeFirstInTheirOrder) {
  const std::string head(GlobalParam::HEAD);
  Pose(0.f, head, false);
  EXPECT_EQ(diver->CheckWin(40.f), -3) << "a perfect entry without a tuck";
  diver->IsHit = true;
  EXPECT_EQ(diver->CheckWin(40.f), -2);
  // At x = 45 the torso is outside a limit of 40 but not outside one of 45, as the comparison is
  // strict. In the second call the hit decides again.
  diver->Body->GetTransform().SetPosition({45.f, -50.f, 0.f});
  EXPECT_EQ(diver->CheckWin(40.f), -1) << "beyond the cone, and hit: missed landing first";
  EXPECT_EQ(diver->CheckWin(45.f), -2) << "at the cone is still inside";
}

// The flags follow the torso on every physics step (the judgement and the flight pose read them at any frame
// rate): two frames at 90 a second hold at least one step.
TEST_F(CheckWinTest, OrientationFlagsFollowTheTorsoEachStep) {
  // Upright and upside down leave both side flags off. A positive tilt puts the back down and a
  // negative one the belly; headDown is separate and can join either, as at 120 and -100 degrees.
  const std::tuple<float, bool, bool, bool> cases[] = {
      // tilt, headDown, bellyDown, backDown
      {0.f, false, false, false}, {50.f, false, false, true}, {-50.f, false, true, false},
      {120.f, true, false, true}, {180.f, true, false, false}, {-100.f, true, true, false}};
  diver->stickState = DONEJUMP;
  for (auto [tilt, head, belly, back] : cases) {
    SCOPED_TRACE(tilt);
    // A kinematic torso keeps the rotation given below through both frames; otherwise gravity and
    // the joints would turn it before the flags are read.
    diver->SetBodyKinematic(true);
    diver->Body->GetTransform().SetRotation(glm::angleAxis(glm::radians(tilt), glm::vec3(0.f, 0.f, 1.f)));
    engine->RunFrames(2);
    EXPECT_EQ(diver->headDown, head);
    EXPECT_EQ(diver->bellyDown, belly);
    EXPECT_EQ(diver->backDown, back);
  }
}

// ---- A jump is judged once ----

using StickmanJudgeOnceTest = DiverFixture;

TEST_F(StickmanJudgeOnceTest, OnlyTheFirstContactJudgesAndTheTwelfthEndsTheJump) {
  Stickman& d = Stand();
  TakeOff();
  RunSeconds(0.3);
  d.ChangeState(TUCKING, 1.f);
  d.ChangeState(FLYING, 1.f);
  // This contact is the first of the twelve and gets the judgement, -2 for a hit.
  d.Head->OnCollisionEnter(Touch(*stage.platform));  // hit the cliff head first
  EXPECT_EQ(judgements, std::vector<int>{-2});
  const auto parts = d.GetParts();
  // Ten water entries on top of the cliff hit make 11, one short of ending the jump. The next one,
  // below, is the twelfth.
  for (int i = 0; i < 10; ++i) parts[i]->OnTriggerEnter(Touch(*stage.water));
  EXPECT_EQ(d.GetOnWaterCount(), 11);
  EXPECT_EQ(d.stickState, FLYING);
  EXPECT_TRUE(d.FirstPartHitWater.empty()) << "the count was not 0 at the first water entry";
  parts[10]->OnTriggerEnter(Touch(*stage.water));
  EXPECT_EQ(d.stickState, DONEJUMP);
  EXPECT_EQ(judgements, std::vector<int>{-2}) << "the water entry is not judged again";
  // The paddling pose: cycles on the limbs.
  RunSeconds(0.6);
  // The limb's target angle has left 150, which shows that the pose is moving.
  EXPECT_NE(d.ArmRU->GetHingeJoint()->GetSpring().targetPosition, 150.f);
}

// Here the contacts come from the physics and are not made by hand, so the test fixes how often
// the jump is judged but not which code it gets.
TEST_F(StickmanJudgeOnceTest, ARealDiveIsJudgedOnceAndEndsFloating) {
  Stickman& d = Stand();
  TakeOff();
  d.ChangeState(TUCKING, 1.f);
  RunSeconds(0.6);
  d.ChangeState(FLYING, 1.f);
  RunSeconds(8.0);
  EXPECT_EQ(judgements.size(), 1u);
  // A part may enter the water more than once, so the count can go past twelve.
  EXPECT_GE(d.GetOnWaterCount(), 12);
  EXPECT_EQ(d.stickState, DONEJUMP);
  EXPECT_GT(d.Head->GetTransform().GetPosition().y, -60.f) << "the head floats up";
}

TEST_F(StickmanJudgeOnceTest, LyingStillFiveSecondsWithoutContactIsOneMissedLanding) {
  Stickman& d = Stand();
  TakeOff();
  RunSeconds(0.1);
  d.SetBodyKinematic(true);  // caught on a ledge: the torso no longer moves
  engine::LogCapture log;
  // Stops just short of the five seconds; the 0.2 s that follow carry the timer past them.
  RunSeconds(4.9);
  EXPECT_TRUE(judgements.empty());
  RunSeconds(0.2);
  EXPECT_EQ(judgements, std::vector<int>{-1});
  EXPECT_TRUE(d.isStillBodyJudged);
  // Long enough for the five seconds to pass twice more, so a timer that started again would show
  // up as a second code.
  RunSeconds(10.0);
  EXPECT_EQ(judgements, std::vector<int>{-1}) << "the timer does nothing after a judgement";
  // The lock also works the other way: after the timer has judged, a first water contact must not.
  d.Head->OnTriggerEnter(Touch(*stage.water));
  EXPECT_EQ(judgements.size(), 1u);
  EXPECT_EQ(log.Count(engine::LogLevel::Info), 1);
}

// The reverse order of the test above. The contact has already judged the jump, so twelve seconds
// without movement must add nothing and leave isStillBodyJudged false.
TEST_F(StickmanJudgeOnceTest, LyingStillAfterAContactJudgesNothingMore) {
  Stickman& d = Stand();
  TakeOff();
  RunSeconds(0.1);
  d.FootR->OnTriggerEnter(Touch(*stage.water));
  ASSERT_EQ(judgements.size(), 1u);
  d.SetBodyKinematic(true);
  RunSeconds(12.0);
  EXPECT_EQ(judgements.size(), 1u);
  EXPECT_FALSE(d.isStillBodyJudged);
}

// ---- The joint dump key ----

using JointDumpKeyTest = DiverFixture;

// Runs the same key press with no authoring service and with one that enables the dump. The first
// must neither log nor touch the time scale; the second writes nine lines and sets the scale to 0.
TEST_F(JointDumpKeyTest, SpaceFreezesTheGameOnlyWhenAuthoring) {
  for (bool authoring : {false, true}) {
    SCOPED_TRACE(authoring);
    AuthoringOptions options;
    options.isJointDumpKey = authoring;
    engine->SetService<AuthoringOptions>(authoring ? &options : nullptr);
    Stand();
    engine->GetTime().SetTimeScale(1.f);
    // Opened after Stand, so messages from building the scene are not taken for the dump.
    engine::LogCapture log;
    engine->GetInput().Push({engine::InputEvent::Type::KeyDown, 0, {}, engine::Key::Space, ""});
    engine->RunFrames(1);
    std::vector<std::string> lines;
    // Keeps each line up to and including its first space, the part's label, so the joint values
    // that follow do not matter.
    for (const auto& line : log.Lines()) lines.push_back(line.text.substr(0, line.text.find(' ') + 1));
    if (authoring) {
      EXPECT_EQ(lines, (std::vector<std::string>{"Head: ", "ArmLU: ", "ArmLL: ", "ArmRU: ", "ArmRL: ", "LegLU: ",
                                                 "LegLL: ", "LegRU: ", "LegRL: "}));
      EXPECT_EQ(engine->GetTime().GetTimeScale(), 0.f);
    } else {
      EXPECT_TRUE(lines.empty());
      EXPECT_EQ(engine->GetTime().GetTimeScale(), 1.f);
    }
    // Without the release, Space would still be held when the next round presses it.
    engine->GetInput().Push({engine::InputEvent::Type::KeyUp, 0, {}, engine::Key::Space, ""});
    // The engine was given a pointer to the local options, so it must be withdrawn before they go
    // out of scope at the end of this round.
    engine->SetService<AuthoringOptions>(nullptr);
    Scene().UnloadAll(false);
    // The dump has stopped the clock; later frames need it running again.
    engine->GetTime().SetTimeScale(1.f);
    engine->RunFrames(1);
  }
}

}  // namespace
