/*
 * Compares the conversions between world units, canvas units and pixels with tables worked out by
 * hand. World y points up and screen y down, so the top of a view lands on pixel row 0. The first
 * tests use Camera2D and CanvasScaler as plain values; the later ones put Camera components into
 * an engine scene, where the object's position, tag and active state also count.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Camera2D.h"
#include "engine/render/CanvasScaler.h"

using engine::Camera;
using engine::Camera2D;
using engine::CanvasScaler;

TEST(Camera2D, MapsWorldToScreenAndBackForSeveralAspects) {
  struct Case {
    glm::ivec2 viewport;
    glm::vec2 world;
    glm::vec2 screen;
  };
  // Camera at (10, -20) with half height 30: 60 units fill the viewport's height.
  const Case cases[] = {
      {{1280, 720}, {10.f, -20.f}, {640.f, 360.f}},          // centre
      {{1280, 720}, {10.f, 10.f}, {640.f, 0.f}},             // top edge
      {{1280, 720}, {10.f + 30.f, -50.f}, {640.f + 360.f, 720.f}},  // 12 px per unit
      {{2560, 1080}, {10.f - 10.f, -20.f}, {1280.f - 180.f, 540.f}},  // 18 px per unit
      {{1024, 768}, {10.f, -20.f + 15.f}, {512.f, 384.f - 192.f}},     // 12.8 px per unit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.viewport.x << "x" << c.viewport.y);
    Camera2D camera({10.f, -20.f}, 30.f, c.viewport);
    // The scale is the viewport height over 60 units. At 1024x768 that is 12.8 px per unit, so a
    // point 15 units above the centre lands 192 px above row 384.
    glm::vec2 s = camera.WorldToScreen(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
    // The camera's own output goes back in, so this tests that the two conversions are inverses,
    // apart from whether the table is right.
    glm::vec2 back = camera.ScreenToWorld(s);
    EXPECT_NEAR(back.x, c.world.x, 1e-4f);
    EXPECT_NEAR(back.y, c.world.y, 1e-4f);
  }
}

TEST(Camera2D, VisibleWidthFollowsTheAspectAndHeightTheSize) {
  Camera2D wide({0.f, 0.f}, 30.f, {2560, 1080});
  EXPECT_NEAR(wide.GetWorldBounds().GetSize().x, 60.f * 2560.f / 1080.f, 1e-3f);
  EXPECT_NEAR(wide.GetWorldBounds().GetSize().y, 60.f, 1e-4f);
  // A height of zero would otherwise be a divisor in the aspect and the scale.
  Camera2D bad({0.f, 0.f}, -3.f, {0, 0});  // degenerate input is held at safe minimums
  EXPECT_GT(bad.GetOrthographicSize(), 0.f);
  EXPECT_EQ(bad.GetViewportSize(), glm::ivec2(1, 1));
}

TEST(CanvasScaler, MatchesTheTighterAxisAndCentresTheReferenceArea) {
  struct Case {
    glm::ivec2 output;
    float scale;
    float visibleLeft, visibleRight;
    float visibleTop, visibleBottom;
  };
  const Case cases[] = {
      {{1280, 720}, 1.f, 0.f, 1280.f, 0.f, 720.f},
      {{2560, 1440}, 2.f, 0.f, 1280.f, 0.f, 720.f},              // high-density window: same layout, twice the pixels
      {{2560, 1080}, 1.5f, -213.333f, 1493.333f, 0.f, 720.f},    // 21:9 shows more width
      {{1024, 768}, 0.8f, 0.f, 1280.f, -120.f, 840.f},           // 4:3 shows more height, cuts nothing
      {{450, 800}, 450.f / 1280.f, 0.f, 1280.f, -777.778f, 1497.778f},  // portrait
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.output.x << "x" << c.output.y);
    // The scale is the smaller of width/1280 and height/720. For 2560x1080 that is min(2, 1.5) =
    // 1.5, so 1706.67 units are visible across; the 426.67 beyond 1280 are split evenly, giving
    // -213.33 to 1493.33.
    CanvasScaler scaler(c.output);
    EXPECT_NEAR(scaler.GetScale(), c.scale, 1e-5f);
    auto visible = scaler.GetVisibleLogicalRect();
    EXPECT_NEAR(visible.min.x, c.visibleLeft, 1e-2f);
    EXPECT_NEAR(visible.max.x, c.visibleRight, 1e-2f);
    EXPECT_NEAR(visible.min.y, c.visibleTop, 1e-2f);
    EXPECT_NEAR(visible.max.y, c.visibleBottom, 1e-2f);
    // The canvas centre is always the output centre; an anchored corner stays on screen.
    glm::vec2 centre = scaler.LogicalToOutput({640.f, 360.f});
    EXPECT_NEAR(centre.x, c.output.x * 0.5f, 1e-2f);
    EXPECT_NEAR(centre.y, c.output.y * 0.5f, 1e-2f);
    // The anchor is the top right of the visible area, not of the 1280x720 reference, and the
    // offset is in canvas units. At 2560x1080 the point lies 60 * 1.5 = 90 px in from both edges,
    // at (2470, 90).
    glm::vec2 corner = scaler.LogicalToOutput(scaler.Anchor({1.f, 0.f}, {-60.f, 60.f}));
    EXPECT_NEAR(corner.x, c.output.x - 60.f * c.scale, 1e-2f);
    EXPECT_NEAR(corner.y, 60.f * c.scale, 1e-2f);
  }
}

TEST(Camera, AMinAspectWidensANarrowViewAndNeverCropsIt) {
  engine::Engine engine;
  auto& go = engine.GetScene().CreateObject("Camera");
  auto& camera = go.AddComponent<Camera>();
  camera.SetOrthographicSize(20.f);
  const float framed = 16.f / 9.f;
  struct Case {
    glm::ivec2 pixels;
    float minAspect;
    glm::vec2 half;  // of the world rectangle shown
  };
  const Case cases[] = {
      {{1280, 720}, framed, {20.f * framed, 20.f}},        // the framed shape: as it is
      {{2520, 1080}, framed, {20.f * 21.f / 9.f, 20.f}},    // wider: more at the sides, the same height
      {{1024, 768}, framed, {20.f * framed, 20.f * framed / (4.f / 3.f)}},  // narrower: the framed width, taller
      {{720, 1280}, framed, {20.f * framed, 20.f * framed / (9.f / 16.f)}},
      {{720, 1280}, 0.f, {20.f * 9.f / 16.f, 20.f}},       // none kept: the height rules
  };
  // One camera goes through all the cases, so a widening left over from an earlier shape would
  // spoil the next one.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pixels.x << "x" << c.pixels.y << " min " << c.minAspect);
    camera.SetPixelSize(c.pixels);
    camera.SetMinAspect(c.minAspect);
    // At 1024x768 a half height of 20 would show only 26.67 units to each side. The minimum aspect
    // asks for 35.56, so the half height grows to 35.56 / 1.333 = 26.67.
    const engine::Rect2D shown = camera.GetView().GetWorldBounds();
    EXPECT_NEAR(shown.GetSize().x / 2.f, c.half.x, 1e-3f);
    EXPECT_NEAR(shown.GetSize().y / 2.f, c.half.y, 1e-3f);
    EXPECT_FLOAT_EQ(camera.GetOrthographicSize(), 20.f);  // the size asked for is kept
  }
}

TEST(Camera, FollowsItsObjectAndFindsTheMainCamera) {
  engine::Engine engine;
  auto& scene = engine.GetScene();
  // Created first and left untagged, so the lookup below cannot succeed by taking the first camera
  // it meets.
  auto& other = scene.CreateObject("Other camera");
  other.AddComponent<Camera>();
  auto& mainObject = scene.CreateObject("Main Camera");
  mainObject.SetTag(Camera::MainCameraTag);
  auto& main = mainObject.AddComponent<Camera>();
  main.SetOrthographicSize(30.f);
  mainObject.GetTransform().SetPosition({5.f, -10.f, -10.f});
  EXPECT_EQ(Camera::GetMain(scene), &main);

  // No pixel size has been set yet, so this also relies on a default of 1280x720, whose centre is
  // (640, 360). The z passed in is the distance in front of the camera.
  glm::vec3 world = main.ScreenToWorldPoint({640.f, 360.f, 10.f});
  EXPECT_NEAR(world.x, 5.f, 1e-4f);
  EXPECT_NEAR(world.y, -10.f, 1e-4f);
  EXPECT_NEAR(world.z, 0.f, 1e-4f);  // 10 units in front of a camera at z = -10
  glm::vec3 top = main.WorldToScreenPoint({5.f, 20.f, 0.f});
  EXPECT_NEAR(top.y, 0.f, 1e-3f);

  main.SetPixelSize({2560, 1440});
  EXPECT_NEAR(main.WorldToScreenPoint({5.f, 20.f, 0.f}).y, 0.f, 1e-3f);
  // 1440 px over 60 units is 24 px per unit, so one unit right of the camera is 24 px right of the
  // centre at 1280.
  EXPECT_NEAR(main.WorldToScreenPoint({6.f, -10.f, 0.f}).x, 1280.f + 24.f, 1e-3f);

  mainObject.SetActive(false);
  // An inactive tagged camera is passed over, and the untagged one takes its place.
  EXPECT_EQ(Camera::GetMain(scene), other.GetComponent<Camera>());
  main.SetOrthographicSize(0.f);
  EXPECT_GT(main.GetOrthographicSize(), 0.f);
}
