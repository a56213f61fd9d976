// StickmanPart: the spring requests that pose a limb (direct moves, two-step moves, cycles, the lock) and the
// contacts it reports to its diver.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "DiverFixture.h"
#include "diving/GlobalParam.h"

namespace {

// One free limb on a hinge about Z: a fixed, collider-less parent and a light ball centred on the anchor, so
// the joint's angle is simply the ball's rotation and turning it by hand never pulls the joint apart.
class SpringRigTest : public RoundFixture {
 protected:
  SpringRigTest() {
    engine::GameObject& parent = Make("Shoulder");
    parent.AddComponent<engine::Rigidbody>().SetKinematic(true);
    engine::GameObject& limb = Make("Limb");
    limb.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
    auto& body = limb.AddComponent<engine::Rigidbody>();
    body.SetMass(0.5f);
    body.SetUsingGravity(false);
    hinge = &limb.AddComponent<engine::HingeJoint>();
    hinge->SetConnectedBody(parent.GetComponent<engine::Rigidbody>());
    hinge->SetUsingSpring(true);
    hinge->SetSpring({StickmanPart::kLockSpring, 0.f, 0.f});
    part = &limb.AddComponent<StickmanPart>();
    engine->RunFrames(2);
  }

  // Puts the joint at an angle and holds it there (the lock).
  void HoldAt(float degrees) {
    part->GetTransform().SetRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0.f, 0.f, 1.f)));
    hinge->SetSpring({StickmanPart::kLockSpring, 0.f, degrees});
    engine->RunFrames(2);
    ASSERT_NEAR(hinge->GetAngle(), degrees, 0.5f);
  }
  float Target() const { return hinge->GetSpring().targetPosition; }

  engine::HingeJoint* hinge = nullptr;
  StickmanPart* part = nullptr;
};

TEST_F(SpringRigTest, TargetsAreNormalisedAndLongMovesGoInTwoSteps) {
  struct Case {
    float from, request;
    float first;   // target set at once
    float second;  // target 0.25 s later (equal to first: a direct move)
  };
  const Case cases[] = {
      {0.f, 315.f, -45.f, -45.f},     // 315 means -45, only 45 away: straight there
      {0.f, 200.f, -160.f, -160.f},   // a catalog angle of 200 is -160
      {170.f, -45.f, 45.f, -45.f},    // 215 away: first 90 short of it, on the side of the joint
      {-100.f, 90.f, 0.f, 90.f},      // 190 away, target above the joint: through 0
      {100.f, -80.f, -80.f, -80.f},   // exactly 180 away is still a direct move
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.request);
    HoldAt(c.from);
    part->SetSpring(5000.f, 250.f, c.request);
    EXPECT_FLOAT_EQ(Target(), c.first);
    EXPECT_FLOAT_EQ(hinge->GetSpring().spring, 5000.f);
    EXPECT_FLOAT_EQ(hinge->GetSpring().damper, 250.f);
    RunSeconds(0.2);
    EXPECT_FLOAT_EQ(Target(), c.first) << "the second step waits 0.25 s";
    RunSeconds(0.1);
    EXPECT_FLOAT_EQ(Target(), c.second);
    RunSeconds(1.0);
    EXPECT_NEAR(hinge->GetAngle(), c.second, 2.f) << "the limb follows the spring";
  }
}

TEST_F(SpringRigTest, ANewRequestCancelsThePendingSecondStep) {
  HoldAt(170.f);
  part->SetSpring(5000.f, 250.f, -45.f);
  ASSERT_FLOAT_EQ(Target(), 45.f);
  RunSeconds(0.1);
  part->SetSpring(5000.f, 250.f, 120.f);
  EXPECT_FLOAT_EQ(Target(), 120.f);
  RunSeconds(1.0);
  EXPECT_FLOAT_EQ(Target(), 120.f) << "the old move's -45 never came";
  // So does a reset, and the lock leaves a running move alone.
  HoldAt(170.f);
  part->SetSpring(5000.f, 250.f, -45.f);
  part->SetSpring();
  EXPECT_FLOAT_EQ(hinge->GetSpring().spring, StickmanPart::kLockSpring);
  RunSeconds(0.3);
  EXPECT_FLOAT_EQ(hinge->GetSpring().spring, 5000.f) << "the lock does not cancel the two-step move";
  EXPECT_FLOAT_EQ(Target(), 45.f) << "held at 170 by the lock, the second step starts another long move";
  HoldAt(170.f);
  part->SetSpring(5000.f, 250.f, -45.f);
  part->ResetPose();
  RunSeconds(0.5);
  EXPECT_NEAR(Target(), 170.f, 0.5f);
  EXPECT_FLOAT_EQ(hinge->GetSpring().spring, StickmanPart::kLockSpring);
}

TEST_F(SpringRigTest, CyclesEveryHalfSecondUntilTheNextRequest) {
  part->SetSpring(std::vector<engine::JointSpring>{{2500.f, 250.f, 30.f}, {2400.f, 240.f, -30.f}});
  EXPECT_FLOAT_EQ(Target(), 30.f);
  const std::pair<double, float> timeline[] = {{0.45, 30.f}, {0.1, -30.f}, {0.4, -30.f}, {0.1, 30.f}, {0.5, -30.f}};
  for (auto [wait, target] : timeline) {
    RunSeconds(wait);
    EXPECT_FLOAT_EQ(Target(), target);
  }
  EXPECT_FLOAT_EQ(hinge->GetSpring().spring, 2400.f);
  EXPECT_FLOAT_EQ(hinge->GetSpring().damper, 240.f);
  part->SetSpring(5000.f, 250.f, 10.f);
  RunSeconds(1.2);
  EXPECT_FLOAT_EQ(Target(), 10.f) << "a new request ends the cycle";
}

TEST_F(SpringRigTest, LockHoldsTheJointWhereItIs) {
  HoldAt(37.f);
  part->SetSpring();
  EXPECT_FLOAT_EQ(hinge->GetSpring().spring, StickmanPart::kLockSpring);
  EXPECT_FLOAT_EQ(hinge->GetSpring().damper, 0.f);
  EXPECT_NEAR(Target(), 37.f, 0.5f);
}

// ---- Contacts on a real diver ----

using StickmanPartContactTest = DiverFixture;

TEST_F(StickmanPartContactTest, OnlyTorsoHeadUpperArmsAndThighsCountAStrikeOnGround) {
  Stickman& d = Stand();
  engine::GameObject& cliff = *stage.platform;
  engine::GameObject& coin = Make("Coin");
  coin.SetTag("Coin");
  const std::pair<StickmanPart*, bool> parts[] = {
      {d.Body, true},    {d.Head, true},   {d.ArmRU, true},  {d.ArmLU, true},  {d.LegRU, true},  {d.LegLU, true},
      {d.ArmRL, false},  {d.ArmLL, false}, {d.LegRL, false}, {d.LegLL, false}, {d.FootR, false}, {d.FootL, false}};
  for (auto [part, counts] : parts) {
    SCOPED_TRACE(part->GetGameObject().GetName());
    d.IsHit = false;
    d._onwatercount = 5;  // past the judgement: only the count matters here
    EXPECT_EQ(part->CanGetHit, counts);
    part->OnCollisionEnter(Touch(coin));
    EXPECT_EQ(d.GetOnWaterCount(), 5) << "other tags are ignored";
    part->OnCollisionEnter(Touch(cliff));
    EXPECT_EQ(d.IsHit, counts);
    EXPECT_EQ(d.GetOnWaterCount(), counts ? 6 : 5);
  }
}

TEST_F(StickmanPartContactTest, WaterEntriesCountAndTheFirstNamesThePart) {
  Stickman& d = Stand();
  d.IsTuckPressed = true;
  engine::GameObject& booster = Make("Booster");
  booster.SetTag("Untagged");
  d.FootL->OnTriggerEnter(Touch(booster));
  EXPECT_EQ(d.GetOnWaterCount(), 0);
  d.FootL->OnTriggerEnter(Touch(*stage.water));
  d.LegLL->OnTriggerEnter(Touch(*stage.water));
  d.FootL->OnTriggerEnter(Touch(*stage.water));  // left and came back: counts again
  EXPECT_EQ(d.GetOnWaterCount(), 3);
  EXPECT_EQ(d.FirstPartHitWater, GlobalParam::FOOT_LEFT);
  EXPECT_EQ(judgements.size(), 1u) << "judged at the first entry only";
}

}  // namespace
