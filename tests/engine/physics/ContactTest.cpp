#include "PhysicsFixture.h"

using namespace engine;

namespace {

class ContactTest : public PhysicsTest {
 protected:
  // The scene goes first: its objects still send exits to the logs while they go.
  ~ContactTest() override { engine.GetScene().UnloadAll(false); }
  std::vector<std::string> lines;
  std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

TEST_F(ContactTest, ContactEnterAndExitReachBothSidesWithNameAndTag) {
  physics.SetSubsteps(1);  // the step as one Bullet substep: contacts and speeds where the step starts
  BoxCollider& floor = Block("Floor", {0.f, -0.5f, 0.f}, {10.f, 1.f, 10.f}, "Ground");
  floor.GetGameObject().AddComponent<ContactLog>(lines);
  Rigidbody& ball = Ball("Ball", {0.f, 1.f, 0.f});
  ball.GetGameObject().SetTag("Part");
  ball.GetGameObject().AddComponent<ContactLog>(lines);
  Step(50);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Floor.CollisionEnter:Ball:Part", "Ball.CollisionEnter:Floor:Ground"}));
  auto& log = *ball.GetGameObject().GetComponent<ContactLog>();
  EXPECT_GT(log.collisions[0].normal.y, 0.9f);           // toward the ball
  EXPECT_GT(log.collisions[0].relativeVelocity.y, 3.f);  // the floor comes up at the falling ball
  ball.GetTransform().SetPosition({0.f, 5.f, 0.f});
  Step(2);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Floor.CollisionExit:Ball:Part", "Ball.CollisionExit:Floor:Ground"}));
}

TEST_F(ContactTest, TriggerEnterStayExitSequence) {
  BoxCollider& water = Block("Sea", {0.f, -5.f, 0.f}, {10.f, 2.f, 10.f}, "Water");
  water.SetTrigger(true);
  Rigidbody& part = Ball("Head", {0.f, 0.f, 0.f}, 0.2f);
  part.SetKinematic(true);
  part.GetGameObject().AddComponent<ContactLog>(lines);
  Step(3);
  EXPECT_TRUE(Take().empty());
  part.GetTransform().SetPosition({0.f, -5.f, 0.f});
  Step(3);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Head.TriggerEnter:Sea:Water", "Head.TriggerStay:Sea:Water",
                                              "Head.TriggerStay:Sea:Water"}));
  part.GetTransform().SetPosition({0.f, 0.f, 0.f});
  Step(2);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Head.TriggerExit:Sea:Water"}));
}

TEST_F(ContactTest, FallingBodyEntersWaterTriggerAndPassesThrough) {
  BoxCollider& water = Block("Sea", {0.f, -3.f, 0.f}, {10.f, 2.f, 10.f}, "Water");
  water.SetTrigger(true);
  water.GetGameObject().AddComponent<ContactLog>(lines);
  Rigidbody& part = Ball("Body", {0.f, 0.f, 0.f}, 0.2f);
  Step(60);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "Sea.TriggerEnter:Body:Untagged");
  EXPECT_LT(part.GetTransform().GetPosition().y, -4.f);  // triggers do not hold anything up
}

TEST_F(ContactTest, ExitIsSentWhenTheOtherIsDeactivatedOrDestroyed) {
  physics.SetSubsteps(1);  // the step as one Bullet substep: contacts and speeds where the step starts
  for (bool destroy : {false, true}) {
    SCOPED_TRACE(destroy);
    BoxCollider& floor = Block("Floor", {0.f, -0.5f, 0.f}, {10.f, 1.f, 10.f}, "Ground");
    floor.GetGameObject().AddComponent<ContactLog>(lines);
    BoxCollider& zone = Block("Zone", {0.f, 0.5f, 0.f}, {2.f, 2.f, 2.f}, "Coin");
    zone.SetTrigger(true);
    zone.GetGameObject().AddComponent<ContactLog>(lines);
    Rigidbody& ball = Ball("Ball", {0.f, 0.45f, 0.f});
    Step(10);
    Take();
    if (destroy) engine.GetScene().Destroy(ball.GetGameObject());
    else ball.GetGameObject().SetActive(false);
    Step(2);
    // A destroyed ball still takes part in the step of its frame (one more stay), then goes at the frame's end.
    std::vector<std::string> seen = Take();
    std::erase(seen, "Zone.TriggerStay:Ball:Untagged");
    EXPECT_EQ(seen, (std::vector<std::string>{"Floor.CollisionExit:Ball:Untagged", "Zone.TriggerExit:Ball:Untagged"}));
    engine.GetScene().Destroy(floor.GetGameObject());
    engine.GetScene().Destroy(zone.GetGameObject());
    if (!destroy) engine.GetScene().Destroy(ball.GetGameObject());
    Step();
    EXPECT_EQ(physics.GetColliderCount(), 0u);
    EXPECT_EQ(physics.GetBodyCount(), 0u);
  }
}

TEST_F(ContactTest, SameGroupBodiesNeverMeetButStillLand) {
  Block("Floor", {0.f, -0.5f, 0.f}, {10.f, 1.f, 10.f}, "Ground");
  Rigidbody& a = Ball("A", {0.f, 2.f, 0.f});
  Rigidbody& b = Ball("B", {0.f, 2.4f, 0.f});  // overlapping
  Rigidbody& c = Ball("C", {0.f, 2.8f, 0.f});
  a.SetCollisionGroup(1);
  b.SetCollisionGroup(1);
  c.SetCollisionGroup(2);
  c.SetCollidesWithOtherGroups(false);
  a.GetGameObject().AddComponent<ContactLog>(lines);
  b.GetGameObject().AddComponent<ContactLog>(lines);
  Step(100);
  // All three rest on the floor, inside each other.
  for (Rigidbody* body : {&a, &b, &c}) EXPECT_NEAR(body->GetTransform().GetPosition().y, 0.5f, 0.05f);
  EXPECT_NEAR(a.GetTransform().GetPosition().x, 0.f, 1e-3f);
  for (const std::string& line : lines) EXPECT_NE(line.find("Floor"), std::string::npos) << line;
}

TEST_F(ContactTest, DifferentGroupsAndGroupZeroCollide) {
  Rigidbody& a = Ball("A", {0.f, 0.f, 0.f});
  Rigidbody& b = Ball("B", {0.6f, 0.f, 0.f});
  a.SetUsingGravity(false);
  b.SetUsingGravity(false);
  a.SetCollisionGroup(1);
  b.SetCollisionGroup(2);
  a.GetGameObject().AddComponent<ContactLog>(lines);
  Step(20);
  EXPECT_GT(b.GetTransform().GetPosition().x - a.GetTransform().GetPosition().x, 0.95f);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "A.CollisionEnter:B:Untagged");
}

TEST_F(ContactTest, StaticAndKinematicPassThroughEachOther) {
  Block("Floor", {0.f, -0.5f, 0.f}, {10.f, 1.f, 10.f}, "Ground").GetGameObject().AddComponent<ContactLog>(lines);
  Rigidbody& ball = Ball("Ball", {0.f, -0.2f, 0.f});
  ball.SetKinematic(true);
  Step(5);
  EXPECT_TRUE(lines.empty());
}

}  // namespace

namespace {

TEST_F(ContactTest, ContactEnterAndExitArriveOnceInTheStepThatMadeThem) {
  physics.SetSubsteps(1);  // the step as one Bullet substep: contacts and speeds where the step starts
  Block("Floor", {0.f, -0.5f, 0.f}, {10.f, 1.f, 10.f}, "Ground");
  Rigidbody& ball = Ball("Ball", {0.f, 0.6f, 0.f});  // 0.1 above the floor
  ball.GetGameObject().AddComponent<ContactLog>(lines);
  // A step detects contacts where the bodies stand when it starts, then solves them: the enter comes with the
  // first step that starts touching.
  int enterStep = -1, touchStep = -1;
  for (int i = 0; i < 50; ++i) {
    const float bottom = ball.GetTransform().GetPosition().y - 0.5f;
    if (touchStep < 0 && bottom <= 0.f) touchStep = i;
    Step();
    if (!lines.empty() && enterStep < 0) enterStep = i;
  }
  EXPECT_GE(enterStep, 1);
  EXPECT_EQ(enterStep, touchStep);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Ball.CollisionEnter:Floor:Ground"}));
  ball.GetTransform().SetPosition({0.f, 5.f, 0.f});
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"Ball.CollisionExit:Floor:Ground"}));
  Step(10);
  EXPECT_TRUE(Take().empty());
}

}  // namespace
