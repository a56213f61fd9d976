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

// Size 30 at 1280 x 720: the view reaches 30 up and down and 53.3 to the sides. The strip the display covers
// starts 310 canvas units left of the centre (a share of 0.258 of the width) and reaches 200 down (0.278 of the
// height): in a view round (0, 0) it is X from -25.8 and Y from 13.3 up.
constexpr float kHalfWidth = 30.f * 16.f / 9.f;
constexpr float kReach = CameraFollow::kDiverReach + CameraFollow::kEdgeMargin;
constexpr float kStripLeft = -kHalfWidth + 2.f * kHalfWidth * (0.5f - 310.f / 1280.f);
constexpr float kStripBottom = -30.f + 60.f * (1.f - 200.f / 720.f);

TEST_F(CameraFollowTest, TheStripIsTheDisplaysShareOfEveryWindowShape) {
  struct Case {
    glm::ivec2 pixels;
    glm::vec2 min;
  };
  for (Case c : {Case{{1280, 720}, {0.5f - 310.f / 1280.f, 1.f - 200.f / 720.f}},
                 Case{{1680, 720}, {0.5f - 310.f / 1680.f, 1.f - 200.f / 720.f}},  // the canvas as tall as the window
                 Case{{450, 800}, {0.5f - 310.f / 1280.f, 1.f - 200.f * (450.f / 1280.f) / 800.f}},  // as wide
                 Case{{800, 600}, {0.5f - 310.f / 1280.f, 1.f - 200.f * (800.f / 1280.f) / 600.f}}}) {
    const CameraFollow::ViewShare strip = CameraFollow::StripShare(c.pixels);
    EXPECT_NEAR(strip.min.x, c.min.x, 1e-5f) << c.pixels.x << "x" << c.pixels.y;
    EXPECT_NEAR(strip.min.y, c.min.y, 1e-5f) << c.pixels.x << "x" << c.pixels.y;
    EXPECT_FLOAT_EQ(strip.max.x, 1.f);
    EXPECT_FLOAT_EQ(strip.max.y, 1.f);
  }
}

TEST_F(CameraFollowTest, KeepInViewHoldsTheDiverInsideTheViewAndTheWaterLineInIt) {
  // The water at -25, inside the view; the diver rising. The diver is the square kReach round the torso.
  struct Case {
    glm::vec3 torso;
    glm::vec3 eye;  // where the camera ends, from (0, 0)
  };
  for (Case c : {Case{{10.f, 5.f, 0.f}, {0.f, 0.f, 0.f}},                           // well inside: nothing moves
                 Case{{70.f, 0.f, 0.f}, {70.f - (kHalfWidth - kReach), 0.f, 0.f}},  // past the right edge
                 Case{{-60.f, 40.f, 0.f}, {-60.f + kHalfWidth - kReach, 40.f - 30.f + kReach, 0.f}},  // top left
                 Case{{0.f, -45.f, 0.f}, {0.f, -45.f + 30.f - kReach, 0.f}}}) {  // under the water: the diver wins
    follow->GetTransform().SetPosition({0.f, 0.f, 0.f});
    follow->KeepInView(c.torso, {0.f, 1.f, 0.f}, -25.f, 1.f / 90.f);
    EXPECT_NEAR(Eye().x, c.eye.x, 1e-4f) << c.torso.x << " " << c.torso.y;
    EXPECT_NEAR(Eye().y, c.eye.y, 1e-4f) << c.torso.x << " " << c.torso.y;
  }
  // A view above the water line comes down to show it, rising diver or not.
  follow->GetTransform().SetPosition({0.f, 20.f, 0.f});
  follow->KeepInView({0.f, 5.f, 0.f}, {0.f, 1.f, 0.f}, -25.f, 1.f / 90.f);
  EXPECT_LE(Eye().y - 30.f, -25.f - CameraFollow::kEdgeMargin + 1e-4f);
}

TEST_F(CameraFollowTest, ADiverReachingIntoTheStripIsLedFromTheCornerOrKeptUnderIt) {
  // From the open top left corner, moving right into the strip: the view leads (moves right), keeps leading
  // while the diver is high, and stays where it is once the diver has come down clear of it.
  follow->GetTransform().SetPosition({0.f, 0.f, 0.f});
  const float y = 25.f;  // the diver's top at 28.5, over the strip's foot at 13.3
  for (float x : {-40.f, -30.f}) {
    follow->KeepInView({x, y, 0.f}, {10.f, 0.f, 0.f}, -25.f, 1.f / 90.f);
    EXPECT_FLOAT_EQ(Eye().x, 0.f) << x;  // left of the strip: nothing to do
  }
  for (float x : {-28.f, -20.f, 0.f}) {
    follow->KeepInView({x, y, 0.f}, {10.f, 0.f, 0.f}, -25.f, 1.f / 90.f);
    EXPECT_NEAR(x + kReach, Eye().x - kHalfWidth + 2.f * kHalfWidth * (0.5f - 310.f / 1280.f), 1e-3f) << x;
    EXPECT_FLOAT_EQ(Eye().y, 0.f) << x;  // led, not lowered
  }
  const float led = Eye().x;
  follow->KeepInView({2.f, 5.f, 0.f}, {10.f, -1.f, 0.f}, -25.f, 1.f / 90.f);  // down, clear of the strip
  EXPECT_FLOAT_EQ(Eye().x, led);

  // From below, under the round's card: the view rises to keep the diver under the strip.
  follow->GetTransform().SetPosition({0.f, 0.f, 0.f});
  follow->KeepInView({20.f, 12.f, 0.f}, {0.f, 10.f, 0.f}, -25.f, 1.f / 90.f);  // its top at 15.5, 2.2 into it
  EXPECT_NEAR(Eye().y, 12.f + kReach - kStripBottom, 1e-3f);
  EXPECT_FLOAT_EQ(Eye().x, 0.f);
  follow->KeepInView({-5.f, 14.f, 0.f}, {-10.f, 10.f, 0.f}, -25.f, 1.f / 90.f);  // and keeps to that way
  EXPECT_NEAR(Eye().y, 14.f + kReach - kStripBottom, 1e-3f);
  EXPECT_FLOAT_EQ(Eye().x, 0.f);
  EXPECT_LT(kStripLeft, -5.f + kReach);  // the diver still reaches under the strip there
}

TEST_F(CameraFollowTest, ComingDownTheViewGlidesToShowTheWaterLineWithoutLosingTheDiver) {
  // A tall stage: the camera at Y 20 (view down to -10), the water at -50, the torso 10 above the camera.
  follow->GetTransform().SetPosition({0.f, 20.f, 0.f});
  const float showWater = -50.f - CameraFollow::kWaterLead + 30.f;  // the water line kWaterLead over the foot
  float torsoY = 30.f;
  float previous = Eye().y;
  for (int frame = 0; frame < 270; ++frame) {
    torsoY -= 25.f / 90.f;  // falling at 25 units/s
    follow->KeepInView({0.f, torsoY, 0.f}, {0.f, -25.f, 0.f}, -50.f, 1.f / 90.f);
    EXPECT_LE(Eye().y, previous + 1e-4f);  // only ever down
    EXPECT_LE(torsoY + kReach, Eye().y + 30.f + 1e-3f) << "frame " << frame;
    EXPECT_GE(torsoY - kReach, Eye().y - 30.f - 1e-3f) << "frame " << frame;
    // Never under the strip: led out of it or under it.
    const bool leftOfStrip = kReach <= Eye().x + kStripLeft + 1e-3f;
    const bool underStrip = torsoY + kReach <= Eye().y + kStripBottom + 1e-3f;
    EXPECT_TRUE(leftOfStrip || underStrip) << "frame " << frame;
    previous = Eye().y;
    if (torsoY < -45.f) break;
  }
  EXPECT_NEAR(Eye().y, showWater, 0.5f);
}

TEST_F(CameraFollowTest, TheFlightsSizeFitsTheDiverTheWaterAndTheConeUpToTheLargest) {
  auto& cone = Make("Cone");
  follow->cone = &cone.GetTransform();
  struct Case {
    glm::vec3 torso;
    float coneX;
    float size;
  };
  const float width = 2.f * 16.f / 9.f;  // view width per size
  for (Case c : {Case{{0.f, -48.f, 0.f}, 20.f, (20.f + CameraFollow::kConeMargin + kReach) / width},  // the cone
                 Case{{0.f, 0.f, 0.f}, 20.f, (kReach + 50.f + CameraFollow::kWaterLead) / 2.f},       // in the corner
                 Case{{0.f, 100.f, 0.f}, 20.f, CameraFollow::kMaxSize},                               // too tall
                 Case{{0.f, 0.f, 0.f}, 150.f, CameraFollow::kMaxSize}}) {                             // too far
    cone.GetTransform().SetPosition({c.coneX, -50.f, 0.f});
    EXPECT_NEAR(follow->NeededSize(c.torso, -50.f), c.size, 1e-3f) << c.torso.y << " " << c.coneX;
  }
  // Read as pixels: at the largest size the standing diver (4.2 units) is 40 px tall at 720 px.
  EXPECT_GE(4.2f * 360.f / CameraFollow::kMaxSize, 40.f);
}

TEST_F(CameraFollowTest, AStandingViewStretchesOnlyWhenItLeavesTheConeOut) {
  struct Case {
    glm::vec3 view;
    glm::vec2 torso;
    float coneX;
  };
  // A low stage's view shows the cone: kept as it is.
  const glm::vec3 low(18.844f, -39.f, 16.f);
  EXPECT_EQ(CameraFollow::FitStandingView(low, {-0.6f, -37.f}, 42.71f, -50.f), low);
  for (Case c : {Case{{44.4f, -1.655f, 36.f}, {-10.6f, 15.5f}, 45.83f},  // the top board 65 over the water
                 Case{{20.f, -39.f, 16.f}, {-0.6f, -37.f}, 60.f}}) {     // a cone out at the side
    const glm::vec3 fitted = CameraFollow::FitStandingView(c.view, c.torso, c.coneX, -50.f);
    const float half = fitted.z * CameraFollow::kFramedAspect;
    EXPECT_LE(fitted.z, CameraFollow::kMaxSize);
    EXPECT_LE(fitted.y - fitted.z, -50.f - CameraFollow::kStandingWaterLead + 1e-4f);  // the sea under the cone
    EXPECT_GE(fitted.x + half, c.coneX + CameraFollow::kConeMargin - 1e-4f);
    EXPECT_GE(fitted.y + fitted.z, c.torso.y + kReach - 1e-4f);  // the diver's head
    EXPECT_LE(fitted.x - half, c.torso.x - kReach + 1e-4f);
  }
  // Too tall to show whole: the diver stays in view at the largest size; the sea gives way.
  const glm::vec3 tall = CameraFollow::FitStandingView({44.f, 20.f, 36.f}, {-10.f, 60.f}, 45.f, -50.f);
  EXPECT_FLOAT_EQ(tall.z, CameraFollow::kMaxSize);
  EXPECT_GE(tall.y + tall.z, 60.f + kReach - 1e-4f);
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
