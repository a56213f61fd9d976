/*
 * Exercises hinge and fixed joints in a stepped physics world, then the spring arithmetic on its
 * own. Limb builds the usual setup and leaves the limb's body in the fixture, so tests can push
 * the body while they read angle and velocity from the returned hinge. Angles are in degrees but
 * body spin is in radians per second, and one Step is 0.02 s, so expected values are converted by
 * 57.2958.
 */
#include <cmath>

#include "PhysicsFixture.h"

using namespace engine;

namespace {

// A kinematic anchor block and a light limb (0.5 kg, 0.1 x 0.4 x 0.1) hanging from it by a hinge about Z at
// the limb's top.
class HingeJointTest : public PhysicsTest {
 protected:
  // With no tilt the limb's top is at -0.3 + 0.2 = -0.1, exactly the underside of the parent
  // block, so the hinge starts without any gap to close. The limb is not a child of the parent in
  // the hierarchy; only the hinge ties them.
  HingeJoint& Limb(float restDegrees = 0.f, bool gravity = true) {
    GameObject& parent = Make("Parent", {0.f, 0.f, 0.f});
    parent.AddComponent<BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
    auto& parentBody = parent.AddComponent<Rigidbody>();
    parentBody.SetKinematic(true);
    GameObject& limb = Make("Limb", {0.f, -0.3f, 0.f});
    // Turned before the hinge is added, so the tilt counts as the rest pose and reads as angle
    // zero.
    limb.GetTransform().SetEulerAngles({0.f, 0.f, restDegrees});
    limb.AddComponent<BoxCollider>().SetSize({0.1f, 0.4f, 0.1f});
    body = &limb.AddComponent<Rigidbody>();
    body->SetMass(0.5f);
    body->SetUsingGravity(gravity);
    auto& hinge = limb.AddComponent<HingeJoint>();
    hinge.SetConnectedBody(&parentBody);
    hinge.SetAnchor({0.f, 0.2f, 0.f});
    return hinge;
  }
  // The limb of the latest Limb call; it dangles once that limb is destroyed, until Limb runs
  // again.
  Rigidbody* body = nullptr;
};

TEST_F(HingeJointTest, AngleIsZeroInTheRestPoseAndCounterClockwisePositive) {
  HingeJoint& hinge = Limb(30.f, false);
  Step();
  EXPECT_TRUE(hinge.IsActiveInWorld());
  EXPECT_NEAR(hinge.GetAngle(), 0.f, 1e-3f);
  // Spin counter-clockwise (on screen) about the anchor: the centre moves with it.
  const glm::vec3 anchor = body->GetTransform().TransformPoint({0.f, 0.2f, 0.f});
  const glm::vec3 spin(0.f, 0.f, 1.f);
  body->SetAngularVelocity(spin);
  // The velocity of a centre circling the anchor is spin x radius. With spin alone the anchor
  // point would move and the joint would have to pull it back, spoiling the expected angle.
  body->SetVelocity(glm::cross(spin, body->GetTransform().GetPosition() - anchor));
  Step(10);
  // 1 rad/s for 10 steps of 0.02 s is 0.2 rad, about 11.5 degrees.
  EXPECT_NEAR(hinge.GetAngle(), 0.2f * 57.2958f, 0.5f);
  EXPECT_NEAR(hinge.GetVelocity(), 57.2958f, 2.f);
  EXPECT_NEAR(glm::length(body->GetTransform().TransformPoint({0.f, 0.2f, 0.f}) - anchor), 0.f, 0.01f);
  // Clockwise reads negative.
  body->SetAngularVelocity(-3.f * spin);
  // The radius is taken afresh because the limb has turned since the first push. Then -3 rad/s for
  // 0.2 s takes 0.6 rad off the 0.2 reached before.
  body->SetVelocity(glm::cross(-3.f * spin, body->GetTransform().GetPosition() - anchor));
  Step(10);
  EXPECT_NEAR(hinge.GetAngle(), (0.2f - 0.6f) * 57.2958f, 1.f);
}

TEST_F(HingeJointTest, SpringReachesTargetWithoutOvershootAtGameStiffnesses) {
  struct Case {
    float spring, damper, target;
  };
  const Case cases[] = {{5000.f, 250.f, 90.f}, {5000.f, 250.f, -120.f}, {500000.f, 0.f, 45.f}, {500000.f, 250.f, -90.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spring);
    HingeJoint& hinge = Limb();
    hinge.SetUsingSpring(true);
    hinge.SetSpring({c.spring, c.damper, c.target});
    float furthest = 0.f;
    for (int i = 0; i < 100; ++i) {
      Step();
      const float angle = hinge.GetAngle();
      // std::max would keep the old value when given NaN, so a broken angle has to be caught here.
      ASSERT_FALSE(std::isnan(angle));
      furthest = std::max(furthest, std::abs(angle));
    }
    EXPECT_NEAR(hinge.GetAngle(), c.target, 1.f);
    // furthest is the largest swing to either side, so this bounds overshoot to 5 degrees on the
    // way, which the final angle alone would not show.
    EXPECT_LT(furthest, std::abs(c.target) + 5.f);
    EXPECT_LT(std::abs(hinge.GetVelocity()), 5.f);
    engine.GetScene().Destroy(*engine.GetScene().Find("Parent"));
    engine.GetScene().Destroy(hinge.GetGameObject());
    // Destroyed objects go at the frame's end, so this step clears the world before the next case
    // builds its own pair.
    Step();
  }
}

TEST_F(HingeJointTest, LockHoldsTheCurrentAngleAgainstGravity) {
  HingeJoint& hinge = Limb(0.f);
  body->SetAngularVelocity({0.f, 0.f, 3.f});
  Step(10);
  const float held = hinge.GetAngle();
  hinge.SetUsingSpring(true);
  // A lock is a very stiff spring whose target is the angle at that moment.
  hinge.SetSpring({500000.f, 0.f, held});
  Step(100);
  EXPECT_NEAR(hinge.GetAngle(), held, 1.f);
}

TEST_F(HingeJointTest, LimitsHoldAndClampTheTarget) {
  HingeJoint& hinge = Limb();
  hinge.SetUsingLimits(true);
  hinge.SetLimits({-30.f, 30.f});
  hinge.SetUsingSpring(true);
  hinge.SetSpring({5000.f, 250.f, 90.f});
  Step(50);
  // The spring asks for 90 but the upper limit is 30, so the limb must settle there.
  EXPECT_NEAR(hinge.GetAngle(), 30.f, 2.f);
  hinge.SetUsingSpring(false);
  body->SetAngularVelocity({0.f, 0.f, -6.f});
  for (int i = 0; i < 50; ++i) {
    Step();
    // Checked after each step, since a brief push through the lower limit could be over by the
    // end.
    EXPECT_GT(hinge.GetAngle(), -33.f);
  }
}

TEST_F(HingeJointTest, FixedJointHoldsABodyToAKinematicAnchor) {
  GameObject& anchor = Make("Anchor", {0.f, 1.f, 0.f});
  anchor.AddComponent<Rigidbody>().SetKinematic(true);
  Rigidbody& foot = Ball("Foot", {0.5f, 1.f, 0.f}, 0.1f, 0.3f);
  auto& joint = foot.GetGameObject().AddComponent<FixedJoint>();
  joint.SetConnectedBody(anchor.GetComponent<Rigidbody>());
  Step(50);
  EXPECT_NEAR(glm::length(foot.GetTransform().GetPosition() - glm::vec3(0.5f, 1.f, 0.f)), 0.f, 0.02f);
  // Removing the joint lets it fall.
  engine.GetScene().Destroy(joint);
  // 25 steps are 0.5 s, in which a free body falls about 1.2 m, enough to get from y = 1 to below
  // zero.
  Step(25);
  EXPECT_LT(foot.GetTransform().GetPosition().y, 0.f);
}

TEST_F(HingeJointTest, JointWaitsForItsBodiesAndSurvivesKinematicSwitches) {
  HingeJoint& hinge = Limb();
  body->SetKinematic(true);
  Step();
  body->SetKinematic(false);
  // Read straight after the switch, with no step in between.
  EXPECT_TRUE(hinge.IsActiveInWorld());
  Step(50);
  const glm::vec3 anchor = body->GetTransform().TransformPoint({0.f, 0.2f, 0.f});
  EXPECT_NEAR(glm::length(anchor - glm::vec3(0.f, -0.1f, 0.f)), 0.f, 0.01f);
}

TEST(SpringDrive, ImplicitStepNeverOvershootsAndWraps) {
  // A huge spring moves (almost) exactly onto the target in one step, never past it.
  const float v = SpringDrive::TargetVelocity(0.01f, 0.f, 1.f, 500000.f, 0.f, 0.02f);
  EXPECT_LT(v, 0.f);
  // v times the 0.02 s step is the distance moved: it must come within 0.001 of -1, which cancels
  // the offset of 1, without passing it.
  EXPECT_GT(v * 0.02f, -1.f);
  EXPECT_NEAR(v * 0.02f, -1.f, 1e-3f);
  EXPECT_FLOAT_EQ(SpringDrive::WrapDegrees(315.f), -45.f);
  EXPECT_FLOAT_EQ(SpringDrive::WrapDegrees(-190.f), 170.f);
  // 4 rad is more than pi, so one full turn comes off, leaving about -2.28.
  EXPECT_NEAR(SpringDrive::WrapRadians(4.f), 4.f - 2.f * 3.14159265f, 1e-5f);
}

}  // namespace

namespace {

TEST_F(HingeJointTest, LockHoldsAHorizontalLimbWithoutJitter) {
  HingeJoint& hinge = Limb(0.f);
  hinge.SetUsingSpring(true);
  hinge.SetSpring({5000.f, 250.f, 90.f});  // raise it sideways, the worst lever against gravity
  Step(50);
  const float held = hinge.GetAngle();
  ASSERT_NEAR(held, 90.f, 1.f);
  hinge.SetSpring({500000.f, 0.f, held});
  // Lets the change of spring settle before the extremes are recorded.
  Step(5);
  float lowest = 1e9f, highest = -1e9f, fastest = 0.f;
  for (int i = 0; i < 250; ++i) {
    Step();
    lowest = std::min(lowest, hinge.GetAngle());
    highest = std::max(highest, hinge.GetAngle());
    fastest = std::max(fastest, std::abs(hinge.GetVelocity()));
  }
  EXPECT_NEAR(lowest, held, 0.2f);
  EXPECT_NEAR(highest, held, 0.2f);
  // The two checks above would allow a spread of 0.4 degrees; this one narrows it to 0.1 over 250
  // steps.
  EXPECT_LT(highest - lowest, 0.1f) << "no wobble over five seconds";
  EXPECT_LT(fastest, 1.f) << "degrees per second";
}

}  // namespace
