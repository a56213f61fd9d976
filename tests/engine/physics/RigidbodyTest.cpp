/*
 * Steps single bodies through the physics world and compares the result with values worked out by
 * hand for forces, caps, constraints, kinematic switching, drag, gravity and interpolation. A step
 * is 0.02 s, so 50 steps make one second. Forces and setters take effect through the next Step(),
 * which is why the checks follow one. Tests of the plain per-step formula first set one substep,
 * because the default splits a step and gives slightly different numbers.
 */
#include <cmath>

#include "PhysicsFixture.h"

using namespace engine;

namespace {

// Expected result of one force mode. Force and Impulse divide by mass or inertia, the other two do
// not; Force and Acceleration are also multiplied by the step time. The inertia is that of a solid
// sphere: 0.4 * 2 kg * 0.5^2 = 0.2.
struct ForceCase {
  ForceMode mode;
  float linear;   // velocity along X after one step, from a force of 10 on a 2 kg ball
  float angular;  // angular speed about Z after one step, from a torque of 1 on the same ball (inertia 0.2)
};

class RigidbodyTest : public PhysicsTest {
 protected:
  // Gravity and both drags are switched off, so a velocity changes only through what the test
  // itself applies.
  Rigidbody& FreeBall() {
    Rigidbody& body = Ball("Ball", glm::vec3(0.f), 0.5f, 2.f);
    body.SetUsingGravity(false);
    body.SetDrag(0.f);
    body.SetAngularDrag(0.f);
    return body;
  }
};

TEST_F(RigidbodyTest, ForceModesChangeVelocityByMassAndStep) {
  // In numbers, linear and angular: Force 0.1 and 0.1, Impulse 5 and 5, Acceleration 0.2 and 0.02,
  // VelocityChange 10 and 1. The angular values stay below the default cap of 7, which would
  // otherwise hide the difference.
  const ForceCase cases[] = {
      {ForceMode::Force, 10.f / 2.f * 0.02f, 1.f / 0.2f * 0.02f},
      {ForceMode::Impulse, 10.f / 2.f, 1.f / 0.2f},
      {ForceMode::Acceleration, 10.f * 0.02f, 1.f * 0.02f},
      {ForceMode::VelocityChange, 10.f, 1.f},
  };
  for (const ForceCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Rigidbody& body = FreeBall();
    body.AddForce({10.f, 0.f, 0.f}, c.mode);
    body.AddTorque({0.f, 0.f, 1.f}, c.mode);
    Step();
    EXPECT_NEAR(body.GetVelocity().x, c.linear, 1e-4f);
    EXPECT_NEAR(body.GetVelocity().y, 0.f, 1e-6f);
    EXPECT_NEAR(body.GetAngularVelocity().z, c.angular, 1e-4f);
    // Each case puts its ball at the origin, so the old one has to be gone, with a step run,
    // before the next is made.
    engine.GetScene().Destroy(body.GetGameObject());
    Step();
  }
}

TEST_F(RigidbodyTest, ForceAtPositionOffCentreAlsoTurns) {
  Rigidbody& body = FreeBall();
  // The impulse of 1 gives 1 / 2 = 0.5 m/s, and its arm of 0.5 gives an angular impulse of 0.5, so
  // 0.5 / 0.2 = 2.5 rad/s.
  body.AddForceAtPosition({0.f, 1.f, 0.f}, {0.5f, 0.f, 0.f}, ForceMode::Impulse);
  Step();
  EXPECT_NEAR(body.GetVelocity().y, 0.5f, 1e-4f);
  EXPECT_NEAR(body.GetAngularVelocity().z, 0.5f / 0.2f, 1e-3f);  // (r x J) / I, counter-clockwise
}

TEST_F(RigidbodyTest, AngularSpeedIsCappedAtSevenByDefault) {
  Rigidbody& body = FreeBall();
  EXPECT_FLOAT_EQ(body.GetMaxAngularVelocity(), 7.f);
  body.AddTorque({0.f, 0.f, 100.f}, ForceMode::VelocityChange);
  Step();
  EXPECT_NEAR(glm::length(body.GetAngularVelocity()), 7.f, 1e-3f);
  // This would add 1000 * 0.02 = 20 rad/s within the step, so the cap must hold here too and not
  // only when a velocity is changed directly.
  body.AddTorque({0.f, 0.f, 1000.f}, ForceMode::Acceleration);  // through the solver's own integration
  Step(3);
  EXPECT_NEAR(glm::length(body.GetAngularVelocity()), 7.f, 1e-3f);
  // The cap is per body and can be raised later; the same torque as before now ends at 20.
  body.SetMaxAngularVelocity(20.f);
  body.AddTorque({0.f, 0.f, 100.f}, ForceMode::VelocityChange);
  Step();
  EXPECT_NEAR(glm::length(body.GetAngularVelocity()), 20.f, 1e-3f);
}

TEST_F(RigidbodyTest, FrozenAxesKeepStill) {
  Rigidbody& body = Ball("Ball", {1.f, 2.f, 3.f});
  // Only movement along X and turning about Z stay free. The pushes below also act on frozen axes,
  // to show that those parts are discarded.
  body.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezePositionZ |
                      RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationY);
  body.AddForce({1.f, 0.f, 5.f}, ForceMode::VelocityChange);
  body.AddTorque({3.f, 3.f, 3.f}, ForceMode::VelocityChange);
  Step(25);
  const glm::vec3 p = body.GetTransform().GetPosition();
  EXPECT_NEAR(p.y, 2.f, 1e-5f);  // gravity too is held
  EXPECT_NEAR(p.z, 3.f, 1e-5f);
  // Half a second at 1 m/s from x = 1 would reach 1.5; the looser bound leaves room for the ball's
  // default drag.
  EXPECT_GT(p.x, 1.4f);
  EXPECT_FLOAT_EQ(body.GetAngularVelocity().x, 0.f);
  EXPECT_FLOAT_EQ(body.GetAngularVelocity().y, 0.f);
  EXPECT_GT(body.GetAngularVelocity().z, 2.f);
  // The ball is still moving and spinning here, so freezing must also stop motion it already has.
  body.SetConstraints(RigidbodyConstraints::FreezeAll);
  const glm::vec3 held = body.GetTransform().GetPosition();
  Step(10);
  EXPECT_NEAR(glm::length(body.GetTransform().GetPosition() - held), 0.f, 1e-5f);
}

TEST_F(RigidbodyTest, KinematicAtRunTimeHoldsThenFalls) {
  Rigidbody& body = Ball("Ball", {0.f, 5.f, 0.f});
  Step(5);
  EXPECT_LT(body.GetTransform().GetPosition().y, 5.f);
  // The ball is already falling, so this checks that a switch in mid-motion holds it where it is.
  body.SetKinematic(true);
  const glm::vec3 held = body.GetTransform().GetPosition();
  Step(50);
  EXPECT_NEAR(glm::length(body.GetTransform().GetPosition() - held), 0.f, 1e-6f);
  body.SetKinematic(false);
  // The speed from before the switch must not come back, or the fall below would not start from
  // rest.
  EXPECT_FLOAT_EQ(glm::length(body.GetVelocity()), 0.f);
  Step(50);  // one second of free fall from rest: 4.9 m
  EXPECT_NEAR(body.GetTransform().GetPosition().y, held.y - 0.5f * 9.81f, 0.15f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
  Rigidbody& pusher = Ball("Pusher", {0.f, 0.f, 0.f});
  pusher.SetKinematic(true);
  // With radii of 0.5 the surfaces start 0.2 apart, so the pusher makes contact after about four
  // moves of 0.05.
  Rigidbody& ball = Ball("Ball", {1.2f, 0.f, 0.f});
  ball.SetUsingGravity(false);
  for (int i = 0; i < 20; ++i) {
    // The next target is read from the transform, so the moves add up only because Step() writes
    // the reached position back: 20 * 0.05 = 1.
    pusher.MovePosition(pusher.GetTransform().GetPosition() + glm::vec3(0.05f, 0.f, 0.f));
    Step();
  }
  EXPECT_NEAR(pusher.GetTransform().GetPosition().x, 1.f, 1e-4f);
  // With the pusher at x = 1, touching balls have centres 1 apart, so the ball should be near 2;
  // the margin allows a small overlap.
  EXPECT_GT(ball.GetTransform().GetPosition().x, 1.9f);
}

TEST_F(RigidbodyTest, NoGravityFloats) {
  Rigidbody& body = Ball("Ball", {0.f, 1.f, 0.f});
  body.SetUsingGravity(false);
  Step(20);
  EXPECT_FLOAT_EQ(body.GetTransform().GetPosition().y, 1.f);
  body.SetUsingGravity(true);
  Step(20);
  EXPECT_LT(body.GetTransform().GetPosition().y, 0.9f);
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsAndKeepsVelocity) {
  Rigidbody& body = FreeBall();
  body.SetVelocity({1.f, 0.f, 0.f});
  Step();
  // The jump must not be read as motion: the body keeps 1 m/s and goes on by 0.02 from the new
  // place.
  body.GetTransform().SetPosition({10.f, 0.f, 0.f});
  Step();
  EXPECT_NEAR(body.GetTransform().GetPosition().x, 10.02f, 1e-4f);
  EXPECT_NEAR(body.GetVelocity().x, 1.f, 1e-5f);
}

TEST_F(RigidbodyTest, DragSlowsAsTuned) {
  physics.SetSubsteps(1);  // the per-step formula; SubstepsSplitTheStep checks the default
  Rigidbody& body = FreeBall();
  body.SetDrag(5.f);
  body.SetVelocity({10.f, 0.f, 0.f});
  Step();
  // The drag is applied implicitly, by division: 10 / 1.1 = 9.09, where a plain subtraction would
  // give 9.
  EXPECT_NEAR(body.GetVelocity().x, 10.f / (1.f + 5.f * 0.02f), 1e-4f);
}

TEST_F(RigidbodyTest, InterpolatedPoseBlendsTheLastTwoSteps) {
  Rigidbody& body = FreeBall();
  body.SetVelocity({1.f, 0.f, 0.f});
  Step(2);
  // A factor of 0 gives the pose of the step before last and 1 the latest, so two steps must have
  // run and the two poses lie 1 m/s * 0.02 s apart.
  const Pose before = physics.GetInterpolatedPose(body, 0.f);
  const Pose after = physics.GetInterpolatedPose(body, 1.f);
  const Pose half = physics.GetInterpolatedPose(body, 0.5f);
  EXPECT_NEAR(after.position.x - before.position.x, 0.02f, 1e-5f);
  EXPECT_NEAR(half.position.x, (before.position.x + after.position.x) * 0.5f, 1e-6f);
  EXPECT_NEAR(after.position.x, body.GetTransform().GetPosition().x, 1e-6f);
}

TEST_F(RigidbodyTest, BodiesWithoutAWorldStayInert) {
  // Detaching comes first, so the ball is created with no world to join. It still stores its
  // velocity, but neither that nor the impulse moves it.
  physics.Detach();
  Rigidbody& body = Ball("Ball", {0.f, 1.f, 0.f});
  EXPECT_FALSE(body.IsInWorld());
  body.SetVelocity({1.f, 2.f, 3.f});
  EXPECT_EQ(body.GetVelocity(), glm::vec3(1.f, 2.f, 3.f));
  body.AddForce({1.f, 0.f, 0.f}, ForceMode::Impulse);
  Step(3);
  EXPECT_FLOAT_EQ(body.GetTransform().GetPosition().y, 1.f);
}

}  // namespace

namespace {

// A fixed step runs kSubsteps equal substeps: gravity and drag act in each, and an acceleration-mode torque is
// spread over them, so it meets the angular drag and the cap in every substep, not just the first.
TEST_F(RigidbodyTest, SubstepsSplitTheStep) {
  ASSERT_EQ(physics.GetSubsteps(), PhysicsWorld::kSubsteps);
  const int n = PhysicsWorld::kSubsteps;
  const float h = 0.02f / static_cast<float>(n);
  Rigidbody& falling = Ball("Falling", glm::vec3(0.f));
  falling.SetDrag(0.f);
  Rigidbody& spun = FreeBall();
  // Moved away from the falling ball, which also starts at the origin, so that the two cannot
  // touch.
  spun.GetTransform().SetPosition({5.f, 0.f, 0.f});
  spun.SetAngularDrag(100.f);
  // Even without drag this adds 200 * 0.02 = 4 rad/s, below the cap of 7, so the expected value
  // needs no clamping.
  spun.AddTorque({0.f, 0.f, 200.f}, ForceMode::Acceleration);
  Step();
  // Semi-implicit Euler over n substeps: y = -g h^2 n (n + 1) / 2.
  EXPECT_NEAR(falling.GetTransform().GetPosition().y, -9.81f * h * h * n * (n + 1) / 2.f, 1e-5f);
  // Each substep adds its share of the torque and then divides by the drag. With two substeps, for
  // example, h is 0.01 and w goes 0, 1, 1.5, while a single substep would give 4 / 3.
  float w = 0.f;
  for (int i = 0; i < n; ++i) w = (w + 200.f * h) / (1.f + 100.f * h);
  EXPECT_NEAR(spun.GetAngularVelocity().z, w, 1e-4f);
  Step();  // the torque was for one step only
  EXPECT_NEAR(spun.GetAngularVelocity().z, w / std::pow(1.f + 100.f * h, static_cast<float>(n)), 1e-4f);
}

TEST_F(RigidbodyTest, FallsWithTheWorldsGravity) {
  physics.SetSubsteps(1);  // the per-step formula; SubstepsSplitTheStep checks the default
  // The last case also pulls sideways, so gravity has to act as a vector. After one second the
  // velocity equals the gravity in number.
  const glm::vec3 cases[] = {{0.f, -9.81f, 0.f}, {0.f, -20.f, 0.f}, {3.f, -1.f, 0.f}};
  for (glm::vec3 gravity : cases) {
    SCOPED_TRACE(gravity.y);
    physics.SetGravity(gravity);
    Rigidbody& body = Ball("Ball", {0.f, 0.f, 0.f});
    body.SetDrag(0.f);
    Step(50);  // one second
    EXPECT_NEAR(body.GetVelocity().x, gravity.x, 1e-3f);
    EXPECT_NEAR(body.GetVelocity().y, gravity.y, 1e-3f);
    // Semi-implicit Euler: after n steps of dt the drop is g dt^2 n (n + 1) / 2.
    EXPECT_NEAR(body.GetTransform().GetPosition().y, gravity.y * 0.02f * 0.02f * 50.f * 51.f / 2.f, 1e-3f);
    engine.GetScene().Destroy(body.GetGameObject());
    Step();
  }
}

TEST_F(RigidbodyTest, KinematicOnAndOffKeepsLandingOnStaticGround) {
  // The ground's top is at y = 0, so a ball of radius 0.5 rests with its centre at 0.5.
  Block("Ground", {0.f, -0.5f, 0.f}, {10.f, 1.f, 10.f}, "Ground");
  Rigidbody& body = Ball("Ball", {0.f, 3.f, 0.f});
  body.SetKinematic(true);
  Step(10);
  body.SetKinematic(false);
  Step(100);
  EXPECT_NEAR(body.GetTransform().GetPosition().y, 0.5f, 0.05f) << "lands after kinematic off";
  // Switched while resting on the ground: still held up by it.
  for (int i = 0; i < 3; ++i) {
    // A body that lost its contact with static ground through the switch would sink during the 50
    // steps that follow.
    body.SetKinematic(true);
    Step(5);
    body.SetKinematic(false);
    Step(50);
    EXPECT_NEAR(body.GetTransform().GetPosition().y, 0.5f, 0.05f) << "switch " << i;
  }
}

}  // namespace
