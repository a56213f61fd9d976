/*
 * Checks a water surface made of a row of nodes, drawn as one mesh piece between each two
 * neighbours and watched by one trigger box per piece. The fixture hands the component its prefabs
 * and runs a frame to build it; tests then call its methods directly or let physics drop bodies
 * through the boxes. A hit changes a node's velocity, a step turns velocities into heights and
 * spreads them sideways, and the mesh vertices follow those heights.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "diving/Water.h"
#include "diving/WaterDetector.h"
#include "engine/physics/Physics.h"
#include "engine/view/Mesh.h"
#include "engine/view/ParticleSystem.h"
#include "support/RoundFixture.h"

namespace {

class WaterTest : public RoundFixture {
 protected:
  // Both prefabs are set before the frame runs, because that frame builds the pieces. Tests later
  // find the spray by the name given here.
  WaterTest() {
    auto& go = Make("Water");
    water = &go.AddComponent<Water>();
    water->watermesh = {"WaterMesh", [](engine::GameObject& root) { root.AddComponent<engine::MeshFilter>(); }};
    water->splash = {"Splash", [](engine::GameObject& root) { root.AddComponent<engine::ParticleSystem>(); }};
    engine->RunFrames(1);  // the first frame builds the surface with the scene's span
  }
  Water* water = nullptr;
};

TEST_F(WaterTest, FirstFrameBuildsEightyPiecesFromMinusFortyToForty) {
  ASSERT_EQ(water->GetNodeCount(), 81);
  EXPECT_FLOAT_EQ(water->xpositions.front(), -40.f);
  EXPECT_FLOAT_EQ(water->xpositions[40], 0.f);
  EXPECT_FLOAT_EQ(water->xpositions.back(), 40.f);
  EXPECT_FLOAT_EQ(water->baseheight, -30.f);
  EXPECT_FLOAT_EQ(water->bottom, -50.f);
  ASSERT_EQ(water->meshes.size(), 80u);
  ASSERT_EQ(water->colliders.size(), 80u);
  // Piece 10 lies between nodes 10 and 11, so its left edge is -40 + 10 = -30. Vertices run top
  // left, top right, bottom left, bottom right.
  const engine::Mesh& piece = water->meshes[10]->mesh;
  ASSERT_EQ(piece.vertices.size(), 4u);
  EXPECT_EQ(piece.vertices[0], glm::vec3(-30.f, -30.f, -1.f));
  EXPECT_EQ(piece.vertices[1], glm::vec3(-29.f, -30.f, -1.f));
  EXPECT_EQ(piece.vertices[2], glm::vec3(-30.f, -50.f, -1.f));
  EXPECT_EQ(piece.vertices[3], glm::vec3(-29.f, -50.f, -1.f));
  EXPECT_EQ(piece.triangles, (std::vector<int>{0, 1, 3, 3, 2, 0}));
  EXPECT_EQ(piece.uv[1], glm::vec2(1.f, 1.f));
  engine::GameObject& trigger = *water->colliders[40];
  EXPECT_EQ(trigger.GetName(), "Trigger");
  EXPECT_EQ(trigger.GetTransform().GetParent(), &water->GetTransform());
  EXPECT_EQ(trigger.GetTransform().GetPosition(), glm::vec3(0.5f, -30.5f, 0.f));
  EXPECT_EQ(trigger.GetTransform().GetLocalScale(), glm::vec3(1.f));
}

// The index is the distance from the left edge, rounded to the nearest node with exact halves
// going to the even one: 0.5 is 40.5 from the edge and gives 40, while 1.5 is 41.5 away and gives
// 42. Past either end the result is -1, not the end node.
TEST_F(WaterTest, SplashIndexAtTheEndsAndAtExactHalves) {
  struct Case {
    float x;
    int node;
  };
  for (Case c : {Case{-40.f, 0}, Case{40.f, 80}, Case{40.01f, -1}, Case{-40.01f, -1}, Case{0.4f, 40},
                 Case{0.5f, 40}, Case{1.5f, 42}, Case{-39.5f, 0}, Case{2.5f, 42}, Case{0.6f, 41}})
    EXPECT_EQ(water->SplashIndex(c.x), c.node) << "x = " << c.x;
}

TEST_F(WaterTest, SplashPushesOneNodeAndThrowsAnEffectSizedByTheVelocity) {
  water->Splash(0.5f, -16.f);
  // A body falling flat (the default): the surface takes its share of the velocity; the spray takes all of it.
  for (int i = 0; i < water->GetNodeCount(); ++i)
    EXPECT_FLOAT_EQ(water->velocities[i], i == 40 ? -16.f * Water::kSurfaceShare : 0.f);
  engine::GameObject* effect = Scene().Find("Splash");
  ASSERT_NE(effect, nullptr);
  auto* particles = effect->GetComponent<engine::ParticleSystem>();
  // The impact of 16 enters the speed as its square root, 4, giving 17, but enters the lifetime
  // whole, giving 2.05 s.
  EXPECT_FLOAT_EQ(particles->startSpeed, 9.f + 2.f * 4.f);
  EXPECT_FLOAT_EQ(particles->startLifetime, 0.93f + 0.07f * 16.f);
  // The effect sits at the X of node 40, not at the 0.5 passed in.
  EXPECT_NEAR(effect->GetTransform().GetPosition().x, 0.f, 1e-5f);
  EXPECT_NEAR(effect->GetTransform().GetPosition().y, -30.35f, 1e-5f);
  EXPECT_FLOAT_EQ(effect->GetTransform().GetPosition().z, 5.f);
  // It looks up toward the middle of the surface, 8 above the rest height.
  const glm::vec3 forward = effect->GetTransform().GetForward();
  EXPECT_NEAR(forward.x, 0.f, 1e-4f);
  EXPECT_NEAR(forward.y, 1.f, 1e-4f);
  // Gone after its lifetime and 0.3 s.
  RunSeconds(0.93 + 0.07 * 16 + 0.3 + 0.05);
  EXPECT_EQ(Scene().Find("Splash"), nullptr);
}

TEST_F(WaterTest, AFlatBodyPushesTheSurfaceTenTimesHarderThanOneEnteringEndFirst) {
  // The second argument blends linearly from a tenth of the push at 0 to all of it at 1, so 0.5
  // gives 0.1 + 0.9 x 0.5 = 0.55.
  EXPECT_FLOAT_EQ(Water::SurfacePush(-30.f, 1.f), -30.f / 30.f);
  EXPECT_FLOAT_EQ(Water::SurfacePush(-30.f, 0.f), -30.f / 300.f);
  EXPECT_FLOAT_EQ(Water::SurfacePush(-30.f, 0.5f), -30.f / 30.f * 0.55f);
  EXPECT_FLOAT_EQ(Water::SurfacePush(-30.f, 3.f), Water::SurfacePush(-30.f, 1.f));  // held to 0..1
  // Through the trigger boxes: the same stick falling flat and falling end first.
  auto drop = [&](const char* name, float x, float angle) {
    auto& stick = Make(name);
    stick.GetTransform().SetPosition({x, -28.5f, 0.f});
    stick.GetTransform().SetEulerAngles({0.f, 0.f, angle});
    auto& body = stick.AddComponent<engine::Rigidbody>();
    body.SetMass(8.f);
    // Without gravity both sticks reach the water at the same speed, which leaves the angle as the
    // difference under test.
    body.SetUsingGravity(false);
    auto& capsule = stick.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(0.1f);
    capsule.SetHeight(0.8f);
    body.SetVelocity({0.f, -20.f, 0.f});
  };
  drop("Flat", -20.f, 90.f);
  drop("Upright", 20.f, 0.f);
  engine->RunFrames(30);
  // Lowest offset from rest in a range of nodes, or 0 if none sank. The ranges centre on nodes 20
  // and 60, under the two sticks.
  auto deepest = [&](int from, int to) {
    float v = 0.f;
    for (int i = from; i <= to; ++i) v = std::min(v, water->ypositions[i] - water->baseheight);
    return v;
  };
  const float flat = deepest(15, 25), upright = deepest(55, 65);
  EXPECT_LT(upright, 0.f);
  EXPECT_LT(flat, 3.f * upright);  // deeper by far
}

TEST_F(WaterTest, SplashOutsideTheSurfaceChangesNothing) {
  water->Splash(40.01f, -10.f);
  for (float v : water->velocities) EXPECT_EQ(v, 0.f);
  EXPECT_EQ(Scene().Find("Splash"), nullptr);
}

TEST_F(WaterTest, ADisturbedNodeSpreadsToBothNeighboursInOneStepAndSettles) {
  // Velocities are all zero here, so the neighbours can rise only through the spread between
  // nodes.
  water->ypositions[40] = -28.f;
  water->StepSurface();
  EXPECT_GT(water->ypositions[39], -30.f);
  EXPECT_GT(water->ypositions[41], -30.f);
  EXPECT_NEAR(water->ypositions[39], water->ypositions[41], 1e-5f);  // symmetric
  EXPECT_LT(water->ypositions[40], -28.f);
  for (int step = 0; step < 8000; ++step) water->StepSurface();
  float worst = 0.f;
  for (int i = 0; i < water->GetNodeCount(); ++i) {
    worst = std::max(worst, std::abs(water->ypositions[i] - water->baseheight));
    // Velocity counts too: a node swinging through its rest height has no offset but is still
    // moving.
    worst = std::max(worst, std::abs(water->velocities[i]));
  }
  EXPECT_LT(worst, 1e-3f);
}

TEST_F(WaterTest, EachPhysicsStepReshapesTheMeshes) {
  water->velocities[10] = -1.f;
  const unsigned before = water->meshes[10]->mesh.version;
  engine->RunFrames(5);  // 5 frames of 1/90 s hold at least two fixed steps of 0.02 s
  const engine::Mesh& right = water->meshes[10]->mesh;  // node 10 is the left edge of piece 10
  EXPECT_GT(right.version, before);
  EXPECT_FLOAT_EQ(right.vertices[0].y, water->ypositions[10]);
  EXPECT_LT(right.vertices[0].y, -30.f);
  // Node 10 is also the right edge of piece 9, so both pieces must follow it or a gap would open.
  EXPECT_FLOAT_EQ(water->meshes[9]->mesh.vertices[1].y, water->ypositions[10]);
  EXPECT_FLOAT_EQ(right.vertices[2].y, -50.f);
}

TEST_F(WaterTest, SpawnWaterOverAnotherSpanRoundsTheWidth) {
  auto& go = Make("Sea");
  auto& sea = go.AddComponent<Water>();
  // The width of 20.4 rounds to 20 pieces, each stretched to 1.02 so that the last node still
  // lands at -10 + 20.4 = 10.4.
  sea.SpawnWater(-10.f, 20.4f, -50.f, -100.f);
  ASSERT_EQ(sea.GetNodeCount(), 21);
  EXPECT_FLOAT_EQ(sea.xpositions.back(), 10.4f);
  EXPECT_NEAR(sea.colliders[0]->GetTransform().GetLocalScale().x, 20.4f / 20.f, 1e-6f);
}

TEST_F(WaterTest, ABodyFallingThroughATriggerBoxPushesItsNodeByItsMomentum) {
  ASSERT_NE(water->colliders[41]->GetComponent<WaterDetector>(), nullptr);
  auto& stone = Make("Stone");
  stone.GetTransform().SetPosition({1.5f, -29.f, 0.f});  // above piece 41 (centre X 1.5): its detector moves node 42
  auto& body = stone.AddComponent<engine::Rigidbody>();
  body.SetMass(8.f);
  stone.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
  body.SetVelocity({0.f, -20.f, 0.f});
  float pushed = 0.f;
  // Stops at the first frame that shows a push, before the springs take back more of it.
  for (int frame = 0; frame < 30 && pushed == 0.f; ++frame) {
    engine->RunFrames(1);
    pushed = water->velocities[42];
  }
  // About -20 m/s x 8 kg / 40 (gravity adds a little), less what the springs took back since; a ball is
  // upright (its Y axis vertical), so the surface takes the end-first share of it.
  const float share = Water::SurfacePush(1.f, 0.f);
  // The share is 1/300, so about -4 / 300 = -0.0133 is expected, between -0.015 and -0.0117.
  EXPECT_LT(pushed, -3.5f * share);
  EXPECT_GT(pushed, -4.5f * share);
  EXPECT_NE(Scene().Find("Splash"), nullptr);
  // A body without a rigid body (a coin's trigger) makes no splash.
  auto& coin = Make("Coin");
  // Centre of piece 29, which is 29.5 from the left edge and so rounds to node 30, the one checked
  // below.
  coin.GetTransform().SetPosition({-10.5f, -30.5f, 0.f});
  coin.AddComponent<engine::SphereCollider>().SetTrigger(true);
  engine->RunFrames(3);
  EXPECT_EQ(water->velocities[30], 0.f);
}

}  // namespace
