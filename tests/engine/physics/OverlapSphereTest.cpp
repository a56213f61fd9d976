/*
 * Queries the physics world with spheres and compares the colliders found, by name and in order,
 * with what the test placed. Scenes are built with the fixture's helpers and stepped before the
 * queries.
 */
#include "PhysicsFixture.h"

using namespace engine;

namespace {

using OverlapSphereTest = PhysicsTest;

// Keeps order and repeats, so comparing the result also proves creation order and that no collider
// is listed twice.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
  std::vector<std::string> names;
  for (Collider* c : colliders) names.push_back(c->GetGameObject().GetName());
  return names;
}

TEST_F(OverlapSphereTest, FindsEachOverlappingColliderOnceInCreationOrder) {
  Block("Far", {10.f, 0.f, 0.f}, {1.f, 1.f, 1.f});
  Block("Second", {-1.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, "Ground");
  // A body of two colliders, one on a child: each collider once.
  Rigidbody& chair = Ball("Chair", {1.f, 0.f, 0.f}, 0.3f);
  chair.SetKinematic(true);
  // Make sets a world position, so the leg sits at (1, -0.5, 0) although it is parented to the
  // chair.
  GameObject& leg = Make("ChairLeg", {1.f, -0.5f, 0.f}, &chair.GetTransform());
  leg.AddComponent<BoxCollider>().SetSize({0.2f, 0.5f, 0.2f});
  BoxCollider& coin = Block("Coin", {0.f, 1.f, 0.f}, {0.5f, 0.5f, 0.5f});
  coin.SetTrigger(true);
  Block("Third", {0.f, -1.5f, 0.f}, {1.f, 1.f, 1.f});
  Step();
  EXPECT_EQ(Names(physics.OverlapSphere({0.f, 0.f, 0.f}, 2.f)),
            (std::vector<std::string>{"Second", "Chair", "ChairLeg", "Coin", "Third"}));
  EXPECT_EQ(Names(physics.OverlapSphere({0.f, 0.f, 0.f}, 2.f, TriggerQuery::Ignore)),
            (std::vector<std::string>{"Second", "Chair", "ChairLeg", "Third"}));
  EXPECT_TRUE(physics.OverlapSphere({0.f, 20.f, 0.f}, 2.f).empty());
  // Sphere against box just apart: no overlap.
  EXPECT_TRUE(physics.OverlapSphere({12.f, 0.f, 0.f}, 1.45f).empty());
  // Far's near face is at x = 10.5, 1.5 from the centre: radius 1.45 stops short by 0.05 and 1.55
  // reaches in by as much.
  EXPECT_EQ(Names(physics.OverlapSphere({12.f, 0.f, 0.f}, 1.55f)), (std::vector<std::string>{"Far"}));
  // The leg has no Rigidbody of its own, so its collider belongs to the one on its parent.
  EXPECT_EQ(leg.GetComponent<BoxCollider>()->GetAttachedRigidbody(), &chair);
}

TEST_F(OverlapSphereTest, SeesBodiesWhereTheyAreNow) {
  Rigidbody& ball = Ball("Ball", {0.f, 0.f, 0.f}, 0.2f);
  // Without this the ball would also fall, and its place would no longer depend on SetPosition
  // alone.
  ball.SetUsingGravity(false);
  Step();
  ball.GetTransform().SetPosition({5.f, 0.f, 0.f});
  Step();
  EXPECT_TRUE(physics.OverlapSphere({0.f, 0.f, 0.f}, 1.f).empty());
  EXPECT_EQ(physics.OverlapSphere({5.f, 0.f, 0.f}, 1.f).size(), 1u);
}

}  // namespace
