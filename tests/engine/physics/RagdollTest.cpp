/*
 * Builds jointed dolls with ragdoll::Build and checks that the hinges hold through a fall, that
 * two overlapping dolls do not push each other, and that hinge springs reach new angles. Body 0 is
 * the root and has no hinge, so hinge i belongs to body i + 1, and body i is described by
 * ragdoll::Parts()[i].
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "RagdollBuilder.h"

using namespace engine;

namespace {

using RagdollTest = PhysicsTest;

bool IsFinite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Where each hinge's anchor sits on its own part and on its parent part, in world space.
struct AnchorPair {
  Transform* own;
  Transform* parent;
  // Both points are local to their own transform. They coincide in world space while the hinge
  // holds, so Separation() measures how far the joint has been pulled apart.
  glm::vec3 onOwn;
  glm::vec3 onParent;
  float Separation() const {
    return glm::length(own->TransformPoint(onOwn) - parent->TransformPoint(onParent));
  }
};

TEST_F(RagdollTest, DroppedOntoABoxItStaysTogetherForTenSeconds) {
  Block("Platform", {0.f, -0.5f, 0.f}, {4.f, 1.f, 4.f}, "Ground");
  ragdoll::Ragdoll doll = ragdoll::Build(engine.GetScene(), {0.2f, 3.f, 0.f});
  ASSERT_EQ(doll.bodies.size(), 12u);
  ASSERT_EQ(doll.hinges.size(), 11u);
  std::vector<AnchorPair> anchors;
  for (size_t i = 1; i < doll.bodies.size(); ++i) {
    Transform& own = doll.bodies[i]->GetTransform();
    Transform& parent = doll.bodies[ragdoll::Parts()[i].parent]->GetTransform();
    const glm::vec3 local = ragdoll::Parts()[i].anchor;
    // The parent's point is derived from the pose as built, so each separation starts at about
    // zero and later growth is joint drift.
    anchors.push_back({&own, &parent, local, parent.InverseTransformPoint(own.TransformPoint(local))});
  }
  // Tip it over so it lands sideways and tumbles.
  doll.bodies[0]->AddTorque({0.f, 0.f, 3.f}, ForceMode::VelocityChange);
  doll.bodies[1]->AddForce({2.f, 0.f, 0.f}, ForceMode::VelocityChange);
  float worst = 0.f;
  for (int step = 0; step < 500; ++step) {
    Step();
    for (Rigidbody* body : doll.bodies) {
      ASSERT_TRUE(IsFinite(body->GetTransform().GetPosition())) << body->GetGameObject().GetName() << " at " << step;
      ASSERT_TRUE(IsFinite(body->GetVelocity()));
    }
    for (const AnchorPair& a : anchors) worst = std::max(worst, a.Separation());
  }
  // The peak over all steps may include the stretch of the landing, so it gets a looser limit than
  // the final separation.
  EXPECT_LT(worst, 0.3f);
  for (const AnchorPair& a : anchors) EXPECT_LT(a.Separation(), 0.05f);
  // It came to rest on the platform, not through it.
  const float torsoY = doll.bodies[0]->GetTransform().GetPosition().y;
  // The platform is 1 high and centred at -0.5, so its top is at y = 0.
  EXPECT_GT(torsoY, 0.f);
  EXPECT_LT(torsoY, 1.5f);
  EXPECT_LT(glm::length(doll.bodies[0]->GetVelocity()), 0.5f);
}

TEST_F(RagdollTest, TwoDiversPassThroughEachOther) {
  ragdoll::Ragdoll first = ragdoll::Build(engine.GetScene(), {0.f, 0.f, 0.f}, 1);
  ragdoll::Ragdoll second = ragdoll::Build(engine.GetScene(), {0.05f, 0.f, 0.f}, 2);
  // With no gravity, two dolls 0.05 apart would gain speed if their parts collided.
  physics.SetGravity(glm::vec3(0.f));
  Step(25);
  for (size_t i = 0; i < first.bodies.size(); ++i)
    EXPECT_LT(glm::length(first.bodies[i]->GetVelocity()) + glm::length(second.bodies[i]->GetVelocity()), 0.05f)
        << ragdoll::Parts()[i].name;
}

TEST_F(RagdollTest, SprungJointsFollowNewTargetsInFlight) {
  ragdoll::Ragdoll doll = ragdoll::Build(engine.GetScene(), {0.f, 100.f, 0.f});
  // The loop below indexes this by hinge, so it needs one entry for each of the 11 hinges.
  const float targets[] = {0.f, 150.f, -90.f, 150.f, -90.f, 90.f, -90.f, -45.f, 90.f, -90.f, -45.f};
  for (size_t i = 0; i < doll.hinges.size(); ++i) doll.hinges[i]->SetSpring({15000.f, 250.f, targets[i]});
  Step(50);
  for (size_t i = 0; i < doll.hinges.size(); ++i)
    EXPECT_NEAR(doll.hinges[i]->GetAngle(), targets[i], 3.f) << ragdoll::Parts()[i + 1].name;
}

}  // namespace
