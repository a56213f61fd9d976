#include <gtest/gtest.h>

#include "diving/CameraFollow.h"
#include "engine/render/Camera.h"
#include "support/RoundFixture.h"

namespace {

class CameraFollowTest : public RoundFixture {
 protected:
  CameraFollowTest() {
    auto& go = Make("Camera");
    main = &go.AddComponent<engine::Camera>();
    auto& layer = Scene().CreateObject("CameraLayer", &go.GetTransform());
    child = &layer.AddComponent<engine::Camera>();
    follow = &go.AddComponent<CameraFollow>();
    main->SetOrthographicSize(30.f);
  }
  glm::vec3 Eye() const { return follow->GetTransform().GetPosition(); }

  engine::Camera* main = nullptr;
  engine::Camera* child = nullptr;
  CameraFollow* follow = nullptr;
};

TEST_F(CameraFollowTest, FindsItsCameraAndStartsWithFollowingOff) {
  follow->SetIsFollowTarget(true);
  engine->RunFrames(1);
  EXPECT_EQ(follow->cameraMain.Get(), main);
  EXPECT_FALSE(follow->GetIsFollowTarget());
}

TEST_F(CameraFollowTest, FarTargetRaisesTheFactorTowardTwoNearTargetResetsIt) {
  // Quarter of 30 is 7.5: a target 10 to the right is far.
  follow->FollowStep({10.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, 40.f, 1.f / 90.f);
  EXPECT_FLOAT_EQ(follow->multiSpeed, 0.65f);
  follow->FollowStep({10.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, 40.f, 1.f / 90.f);
  EXPECT_FLOAT_EQ(follow->multiSpeed, 0.65f + (2.f - 0.65f) * 0.1f);
  // Exactly at the camera's X: back to 0.5, not negated.
  follow->FollowStep({0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, 40.f, 1.f / 90.f);
  EXPECT_FLOAT_EQ(follow->multiSpeed, 0.5f);
}

TEST_F(CameraFollowTest, TargetBehindTheCameraNegatesTheFactor) {
  follow->FollowStep({-10.f, 0.f, 0.f}, {9.f, 0.f, 0.f}, 40.f, 0.1f);
  EXPECT_FLOAT_EQ(follow->multiSpeed, -0.65f);
  EXPECT_NEAR(Eye().x, 9.f * 0.1f * -0.65f, 1e-5f);  // drops back toward the diver
}

TEST_F(CameraFollowTest, TargetStayingBehindGrowsTheFactorsSizeTowardTwo) {
  // Frame after frame behind the camera: the size of the factor keeps growing, the sign stays that of the side.
  float expected = 0.5f;
  for (int frame = 0; frame < 40; ++frame) {
    follow->FollowStep({follow->GetTransform().GetPosition().x - 10.f, 0.f, 0.f}, {9.f, 0.f, 0.f}, 40.f, 1.f / 90.f);
    expected += (2.f - expected) * 0.1f;
    EXPECT_NEAR(follow->multiSpeed, -expected, 1e-5f) << "frame " << frame;
  }
  EXPECT_LT(follow->multiSpeed, -1.9f);
  // Passing to the other side keeps the size and turns the sign.
  follow->FollowStep({follow->GetTransform().GetPosition().x + 10.f, 0.f, 0.f}, {9.f, 0.f, 0.f}, 40.f, 1.f / 90.f);
  EXPECT_NEAR(follow->multiSpeed, expected + (2.f - expected) * 0.1f, 1e-5f);
}

TEST_F(CameraFollowTest, MovesWithTheTargetsVelocityNotTowardItsPosition) {
  follow->GetTransform().SetPosition({0.f, 10.f, -10.f});
  follow->FollowStep({2.f, 50.f, 0.f}, {12.f, -6.f, 0.f}, 40.f, 0.1f);
  EXPECT_NEAR(Eye().x, 12.f * 0.1f * 0.5f, 1e-5f);
  EXPECT_NEAR(Eye().y, 10.f - 6.f * 0.1f * 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(Eye().z, -10.f);
}

TEST_F(CameraFollowTest, StopsDescendingBelowMinusForty) {
  struct Case {
    float cameraY;
    float expectedY;
  };
  for (Case c : {Case{-41.f, -41.f}, Case{-40.f, -40.f}, Case{-39.f, -39.f - 10.f * 0.1f * 0.5f}}) {
    follow->GetTransform().SetPosition({0.f, c.cameraY, 0.f});
    follow->FollowStep({0.f, c.cameraY, 0.f}, {0.f, -10.f, 0.f}, 40.f, 0.1f);
    EXPECT_NEAR(Eye().y, c.expectedY, 1e-5f) << "camera at " << c.cameraY;
  }
}

TEST_F(CameraFollowTest, ZoomRuleOnlyZoomsInAndOnlyHighAboveTheWater) {
  struct Case {
    float height, size, expected;
  };
  for (Case c : {Case{40.f, 50.f, 45.f}, Case{40.f, 40.f, 40.f}, Case{20.f, 50.f, 50.f}, Case{25.f, 50.f, 50.f},
                 Case{25.5f, 50.f, 30.5f}, Case{100.f, 60.f, 60.f}})
    EXPECT_FLOAT_EQ(CameraFollow::ZoomTarget(c.height, c.size), c.expected) << c.height << " " << c.size;
}

TEST_F(CameraFollowTest, SmoothsTheSizeTowardTheZoomTargetAndCopiesItToTheChild) {
  main->SetOrthographicSize(50.f);
  for (int i = 0; i < 90; ++i) follow->FollowStep({0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, 40.f, 1.f / 90.f);
  EXPECT_NEAR(main->GetOrthographicSize(), 45.f, 0.01f);
  EXPECT_FLOAT_EQ(child->GetOrthographicSize(), main->GetOrthographicSize());
  // At height 20 the size stays.
  follow->FollowStep({0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, 20.f, 1.f / 90.f);
  EXPECT_NEAR(main->GetOrthographicSize(), 45.f, 0.01f);
}

TEST_F(CameraFollowTest, NothingMovesOnceTheTorsoIsInTheWater) {
  follow->GetTransform().SetPosition({1.f, 2.f, 3.f});
  follow->multiSpeed = 1.5f;
  for (float height : {0.f, -3.f}) {
    follow->FollowStep({30.f, 0.f, 0.f}, {10.f, -10.f, 0.f}, height, 0.1f);
    EXPECT_EQ(Eye(), glm::vec3(1.f, 2.f, 3.f));
    EXPECT_FLOAT_EQ(follow->multiSpeed, 1.5f);
  }
}

TEST_F(CameraFollowTest, LateUpdateFollowsOnlyWhenSwitchedOnWithATarget) {
  engine->RunFrames(1);
  auto& torso = Make("Body");
  torso.GetTransform().SetPosition({20.f, 0.f, 0.f});
  follow->target = &torso.GetTransform();
  follow->GetTransform().SetPosition({0.f, 0.f, 0.f});
  engine->RunFrames(3);
  EXPECT_FLOAT_EQ(follow->multiSpeed, 0.5f);  // off: untouched
  // Without a one-player controller the height reads as 0: following stops at step 2 even when on.
  follow->SetIsFollowTarget(true);
  engine->RunFrames(3);
  EXPECT_FLOAT_EQ(follow->multiSpeed, 0.5f);
  // A destroyed target is let go of.
  Scene().Destroy(torso);
  engine->RunFrames(1);
  EXPECT_FALSE(follow->target);
}

TEST_F(CameraFollowTest, KeepInViewHoldsTheTorsoInsideTheViewsEdges) {
  // Size 30 at 1280 x 720: the view reaches 30 up and down and 53.3 to the sides; the torso keeps 3 from the
  // edges, and from the top the round's strip (0.18 of the view's 60 units of height).
  struct Case {
    glm::vec3 torso;
    glm::vec3 eye;  // where the camera ends, from (0, 0)
  };
  const float side = 30.f * 16.f / 9.f - CameraFollow::kTorsoMargin;
  const float up = 30.f - 60.f * CameraFollow::kTopStripShare;
  const float down = 30.f - CameraFollow::kTorsoMargin;
  for (Case c : {Case{{10.f, 5.f, 0.f}, {0.f, 0.f, 0.f}},            // well inside: nothing moves
                 Case{{70.f, 0.f, 0.f}, {70.f - side, 0.f, 0.f}},      // past the right edge
                 Case{{-60.f, 40.f, 0.f}, {-60.f + side, 40.f - up, 0.f}},  // past the top left corner
                 Case{{0.f, -45.f, 0.f}, {0.f, -45.f + down, 0.f}}}) {
    follow->GetTransform().SetPosition({0.f, 0.f, 0.f});
    follow->KeepInView(c.torso, {0.f, 1.f, 0.f}, -1000.f, 1.f / 90.f);  // rising: no lead toward the water
    EXPECT_NEAR(Eye().x, c.eye.x, 1e-4f) << c.torso.x << " " << c.torso.y;
    EXPECT_NEAR(Eye().y, c.eye.y, 1e-4f) << c.torso.x << " " << c.torso.y;
  }
}

TEST_F(CameraFollowTest, ComingDownTheViewMovesToShowTheWaterLineWithoutLosingTheTorso) {
  // A tall stage: the camera at Y 20 (view down to -10), the water at -50, the torso 10 above the camera.
  follow->GetTransform().SetPosition({0.f, 20.f, 0.f});
  const float showWater = -50.f - CameraFollow::kWaterLead + 30.f;  // the camera's Y with the water line in view
  float torsoY = 30.f;
  float previous = Eye().y;
  for (int frame = 0; frame < 270; ++frame) {
    torsoY -= 25.f / 90.f;  // falling at 25 units/s
    follow->KeepInView({0.f, torsoY, 0.f}, {0.f, -25.f, 0.f}, -50.f, 1.f / 90.f);
    EXPECT_LE(Eye().y, previous + 1e-4f);  // only ever down
    EXPECT_LE(torsoY, Eye().y + 30.f - 60.f * CameraFollow::kTopStripShare + 1e-3f) << "frame " << frame;
    EXPECT_GE(torsoY, Eye().y - 30.f + CameraFollow::kTorsoMargin - 1e-3f) << "frame " << frame;
    previous = Eye().y;
    if (torsoY < -45.f) break;
  }
  EXPECT_NEAR(Eye().y, showWater, 0.5f);  // the water line 4 above the view's lower edge
  // Rising, the lead does not pull the view down.
  follow->GetTransform().SetPosition({0.f, 20.f, 0.f});
  follow->KeepInView({0.f, 25.f, 0.f}, {0.f, 5.f, 0.f}, -50.f, 1.f / 90.f);
  EXPECT_FLOAT_EQ(Eye().y, 20.f);
}

TEST_F(CameraFollowTest, ANarrowWindowWidensTheViewInsteadOfCroppingIt) {
  engine->RunFrames(1);
  EXPECT_FLOAT_EQ(main->GetMinAspect(), CameraFollow::kFramedAspect);
  EXPECT_FLOAT_EQ(child->GetMinAspect(), CameraFollow::kFramedAspect);
  main->SetPixelSize({720, 1280});
  const engine::Rect2D shown = main->GetView().GetWorldBounds();
  EXPECT_NEAR(shown.GetSize().x, 2.f * 30.f * CameraFollow::kFramedAspect, 1e-3f);  // the framed width
  EXPECT_GT(shown.GetSize().y, 2.f * 30.f);                                        // and taller
}

TEST_F(CameraFollowTest, CameraToGlidesInOneSecondAndZoomsInHalfASecond) {
  follow->GetTransform().SetPosition({0.f, 0.f, -10.f});
  follow->CameraTo({30.f, -12.f}, 40.f);
  RunSeconds(0.25);
  EXPECT_GT(main->GetOrthographicSize(), 30.f);
  EXPECT_LT(main->GetOrthographicSize(), 40.f);
  RunSeconds(0.25);
  EXPECT_FLOAT_EQ(main->GetOrthographicSize(), 40.f);
  EXPECT_FLOAT_EQ(child->GetOrthographicSize(), 40.f);
  EXPECT_LT(Eye().x, 30.f);
  RunSeconds(0.5);
  EXPECT_NEAR(Eye().x, 30.f, 1e-4f);
  EXPECT_NEAR(Eye().y, -12.f, 1e-4f);
  EXPECT_FLOAT_EQ(Eye().z, -10.f);
}

}  // namespace
