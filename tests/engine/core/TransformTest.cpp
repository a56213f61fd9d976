/*
 * Checks the numeric conventions that other code builds on: Euler order and sign, world against
 * local poses in a hierarchy, the bounds of random ranges, and the frame in which scripted input
 * arrives. The rotation cases call static Transform functions, while the hierarchy and input cases
 * need an Engine.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Core.h"

using namespace engine;

TEST(Transform, EulerAnglesApplyZThenXThenYAndReadBackIn0To360) {
  struct Case {
    glm::vec3 in;
    glm::vec3 out;
  };
  // Inputs outside 0 to 360 come back wrapped: -90 as 270, 450 as 90, -30 as 330.
  for (Case c : {Case{{0, 0, -90}, {0, 0, 270}}, Case{{10, 20, 30}, {10, 20, 30}}, Case{{0, 0, 450}, {0, 0, 90}},
                 Case{{-30, 0, 0}, {330, 0, 0}}, Case{{0, 180, 45}, {0, 180, 45}}}) {
    glm::vec3 e = Transform::ToEuler(Transform::FromEuler(c.in));
    // Compared as plain numbers, so a zero angle that read back as 359.999 would fail.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(e[i], c.out[i], 1e-3) << c.in[i];
  }
  // z first, then x: a point on +X turned 90 about Z lands on +Y, then 90 about X lands on +Z.
  glm::vec3 p = Transform::FromEuler({90, 0, 90}) * glm::vec3(1, 0, 0);
  EXPECT_NEAR(p.z, 1.f, 1e-5);
}

TEST(Transform, PositiveZRotationIsCounterClockwise) {
  Engine engine;
  auto& go = engine.GetScene().CreateObject("a");
  go.GetTransform().SetEulerAngles({0, 0, 90});
  EXPECT_NEAR(go.GetTransform().GetRight().y, 1.f, 1e-5);
  EXPECT_NEAR(go.GetTransform().GetUp().x, -1.f, 1e-5);
}

TEST(Transform, ChildWorldPoseFollowsParent) {
  Engine engine;
  auto& parent = engine.GetScene().CreateObject("p");
  auto& child = engine.GetScene().CreateObject("c", &parent.GetTransform());
  child.GetTransform().SetLocalPosition({1, 0, 0});
  parent.GetTransform().SetPosition({10, 5, 0});
  parent.GetTransform().SetEulerAngles({0, 0, 90});
  // The local offset (1, 0, 0) turns 90 degrees into (0, 1, 0), and adding the parent's (10, 5, 0)
  // gives (10, 6, 0).
  glm::vec3 w = child.GetTransform().GetPosition();
  EXPECT_NEAR(w.x, 10.f, 1e-5);
  EXPECT_NEAR(w.y, 6.f, 1e-5);
  // Setting a world position rewrites only the local offset, here to (-5, 10, 0); the inherited 90
  // degree turn stays.
  child.GetTransform().SetPosition({0, 0, 0});
  EXPECT_NEAR(glm::length(child.GetTransform().GetPosition()), 0.f, 1e-5);
  EXPECT_NEAR(child.GetTransform().GetEulerAngles().z, 90.f, 1e-3);
}

TEST(Transform, ReparentingKeepsWorldPoseAndRefusesCycles) {
  Engine engine;
  auto& a = engine.GetScene().CreateObject("a");
  auto& b = engine.GetScene().CreateObject("b");
  a.GetTransform().SetPosition({3, 4, 0});
  b.GetTransform().SetPosition({1, 1, 0});
  b.GetTransform().SetParent(&a.GetTransform());
  // The local position is recomputed to keep the world one: 1 - 3 = -2 on x.
  EXPECT_NEAR(b.GetTransform().GetLocalPosition().x, -2.f, 1e-5);
  EXPECT_NEAR(b.GetTransform().GetPosition().x, 1.f, 1e-5);
  // a is already b's parent, so this call must leave both links as they were.
  a.GetTransform().SetParent(&b.GetTransform());
  EXPECT_EQ(a.GetTransform().GetParent(), nullptr);
  EXPECT_EQ(a.GetTransform().Find("b"), &b.GetTransform());
}

TEST(Random, SeededIntegerRangesExcludeTheUpperBoundFloatRangesIncludeIt) {
  Random a(7), b(7);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    int v = a.Range(0, 3);
    EXPECT_EQ(v, b.Range(0, 3));
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 3);
    sawLow |= v == 0;
    sawHigh |= v == 2;
    float f = a.Range(-1.f, 1.f);
    // b draws a float too and drops it, or the two generators would fall out of step and the next
    // integers differ.
    b.Range(-1.f, 1.f);
    EXPECT_GE(f, -1.f);
    EXPECT_LE(f, 1.f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  // An empty range gives back its lower bound.
  EXPECT_EQ(a.Range(5, 5), 5);
  EXPECT_FLOAT_EQ(a.Range(2.f, 2.f), 2.f);
}

TEST(InputScript, ParsesAndFeedsOnTime) {
  std::string err;
  auto s = InputScript::Parse("# demo\n0.5 down 10 20\n1.0 up 10 20 1\n1.0 key space down\n", &err);
  ASSERT_TRUE(s) << err;
  Engine engine;
  // At 90 frames per second 44 frames end at 0.489 s, before the 0.5 s touch; the 45th reaches it.
  engine.RunFrames(44, &*s);
  EXPECT_EQ(engine.GetInput().GetTouchCount(), 0);
  engine.RunFrames(1, &*s);
  ASSERT_EQ(engine.GetInput().GetTouchCount(), 1);
  EXPECT_EQ(engine.GetInput().GetTouch(0).phase, TouchPhase::Began);
  // Ends exactly on the frame of the 1.0 s events, since GetKeyDown reports the press only in its
  // own frame.
  engine.RunFrames(45, &*s);
  EXPECT_TRUE(engine.GetInput().GetKeyDown(Key::Space));
  EXPECT_FALSE(InputScript::Parse("0.5 jump 1 2", &err));
  EXPECT_NE(err.find("line 1"), std::string::npos);
}
