#include <gtest/gtest.h>

#include <cstdlib>
#include <SDL2/SDL.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/PictureStreams.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SurfaceTarget.h"
#include "engine/render/WorldPainter.h"

namespace {

using engine::Color;
using engine::Shape;
using engine::ShapeKind;

// The pitch is in bytes, so dividing by 4 gives the row length in 32-bit pixels: a pitch of 1280
// steps 320 pixels per row. The surface must hold 32-bit pixels and (x, y) must lie inside it, as
// nothing here checks either. Unpacking through the surface's format keeps the callers free of its
// channel order.
SDL_Color PixelAt(SDL_Surface* surface, int x, int y) {
  Uint32 value = static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
  SDL_Color c;
  SDL_GetRGBA(value, surface->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

// Alpha is not compared, so the alpha in the expected colour has no effect. The trace puts the
// label into each failure message, which tells several calls in one test apart.
void ExpectNear(SDL_Color actual, SDL_Color expected, int tolerance, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
}

// Writes the picture when SPLORNA_SHOT_DIR names a folder, so a person can look at what the test drew.
void MaybeSave(const engine::SurfaceTarget& target, const char* name) {
  if (const char* dir = std::getenv("SPLORNA_SHOT_DIR")) target.WritePng(std::string(dir) + "/" + name);
}

class RendererTest : public testing::Test {
 protected:
  void SetUp() override {
    auto& cameraObject = engine.GetScene().CreateObject("Main Camera");
    // The tests never hand the camera to the renderer, which gets the engine alone, so the camera
    // has to be found through the scene.
    cameraObject.SetTag(engine::Camera::MainCameraTag);
    camera = &cameraObject.AddComponent<engine::Camera>();
    camera->SetOrthographicSize(5.625f);  // 11.25 units high: 16 px per unit at 320 x 180
  }

  // Depth is set on the shape renderer while the transform's z stays 0, so a test can choose the
  // drawing order apart from the position. The returned reference lets a test change the shapes or
  // move their object later.
  engine::ShapeRenderer& AddShapes(glm::vec2 position, std::vector<Shape> shapes, float z = 0.f) {
    auto& object = engine.GetScene().CreateObject("shapes");
    object.GetTransform().SetPosition({position, 0.f});
    auto& renderer = object.AddComponent<engine::ShapeRenderer>();
    renderer.SetShapes(std::move(shapes));
    renderer.SetZ(z);
    return renderer;
  }

  engine::Engine engine;
  engine::Camera* camera = nullptr;
  // Renderers bound to this target are locals of the test bodies, so they are destroyed before it.
  engine::SurfaceTarget target{{320, 180}};
};

TEST_F(RendererTest, DrawsSkyShapesInDepthOrderThroughTheCamera) {
  Shape box;
  box.kind = ShapeKind::Box;
  box.size = {4.f, 4.f};
  box.fill = Color::FromBytes(200, 30, 30);
  Shape circle;
  circle.kind = ShapeKind::Circle;
  circle.radius = 1.f;
  circle.fill = Color::FromBytes(30, 30, 200);
  // The circle is added first but lies in front (larger z).
  AddShapes({2.f, 0.f}, {circle}, 1.f);
  AddShapes({0.f, 0.f}, {box}, 0.f);
  AddShapes({-6.f, 3.f}, {box}, 0.f);

  engine::Renderer renderer(target.GetRenderer());
  renderer.SetSky(Color::FromBytes(0, 100, 255), Color::FromBytes(200, 240, 255));
  renderer.DrawFrame(engine);
  MaybeSave(target, "renderer_shapes.png");

  SDL_Surface* s = target.GetSurface();
  // At 16 pixels per unit the first box spans x 128 to 192 and the circle, centred on 192, spans
  // 176 to 208. Pixel 144 therefore shows the box alone, and pixel 192 shows which of the two lies
  // in front. The second box is centred 6 units left and 3 up, at (64, 42).
  ExpectNear(PixelAt(s, 160 - 16, 90), {200, 30, 30, 255}, 2, "box left of the circle");
  ExpectNear(PixelAt(s, 160 + 32, 90), {30, 30, 200, 255}, 2, "circle over the box's right edge");
  ExpectNear(PixelAt(s, 160 - 96, 90 - 48), {200, 30, 30, 255}, 2, "second box up and left");
  // Column 300 is 8.75 units right of the centre, clear of the three shapes, so these two pixels
  // show bare sky.
  SDL_Color top = PixelAt(s, 300, 1), bottom = PixelAt(s, 300, 178);
  EXPECT_LT(top.r, 10);
  EXPECT_GT(bottom.r, 190);  // the sky's gradient runs top to bottom
}

TEST_F(RendererTest, MovingTheCameraMovesTheWorldOppositeOnScreen) {
  Shape box;
  box.size = {2.f, 2.f};
  box.fill = Color::FromBytes(10, 200, 10);
  AddShapes({0.f, 0.f}, {box});
  // With the camera 5 units to the right, the box at the origin should appear 5 * 16 = 80 pixels
  // left of the centre, and the centre itself should no longer show it.
  camera->GetTransform().SetPosition({5.f, 0.f, -10.f});
  engine::Renderer renderer(target.GetRenderer());
  renderer.DrawFrame(engine);
  ExpectNear(PixelAt(target.GetSurface(), 160 - 80, 90), {10, 200, 10, 255}, 2, "box 5 units left of centre");
  EXPECT_NE(PixelAt(target.GetSurface(), 160, 90).g, 200);
}

TEST_F(RendererTest, PoseSourceOverridesTheTransformOfBodies) {
  Shape box;
  box.size = {2.f, 2.f};
  box.fill = Color::FromBytes(240, 200, 0);
  auto& shapes = AddShapes({0.f, 0.f}, {box});
  const engine::GameObject* moved = &shapes.GetGameObject();
  engine::Renderer renderer(target.GetRenderer());
  // An empty result leaves an object at its own transform; a pair replaces position and rotation
  // for the drawing. The quaternion takes w first, so this one is the identity and the box is only
  // shifted, from pixel 160 to pixel 80.
  renderer.SetPoseSource([moved](const engine::GameObject& object) -> std::optional<std::pair<glm::vec3, glm::quat>> {
    if (&object != moved) return std::nullopt;
    return std::make_pair(glm::vec3(-5.f, 0.f, 0.f), glm::quat(1.f, 0.f, 0.f, 0.f));
  });
  renderer.DrawFrame(engine);
  ExpectNear(PixelAt(target.GetSurface(), 160 - 80, 90), {240, 200, 0, 255}, 2, "drawn at the pose");
  EXPECT_NE(PixelAt(target.GetSurface(), 160, 90).r, 240);
}

// A renderer that skips unchanged frames draws a still screen once, and again as soon as anything in it
// changes as painted: a shape that moves, a UI text that moves by a whole output pixel, a new word.
TEST_F(RendererTest, AStillScreenIsDrawnOnceAndAgainOnlyWhenSomethingChanges) {
  Shape box;
  box.size = {2.f, 2.f};
  box.fill = Color::FromBytes(240, 200, 0);
  auto& shapes = AddShapes({0.f, 0.f}, {box});
  engine::UiDrawList list;
  engine::UiText text;
  text.text = "PAUSE";
  text.rect = {400.f, 300.f, 480.f, 120.f};
  list.commands.push_back(text);
  engine::Renderer renderer(target.GetRenderer());
  renderer.SetUiSource([&list] { return &list; });
  renderer.SetSkipsUnchangedFrames(true);
  auto drawsOf = [&](int frames) {
    int drawn = 0;
    for (int i = 0; i < frames; ++i) drawn += renderer.DrawFrame(engine);
    return drawn;
  };
  auto textAt = [&list]() -> engine::UiText& { return std::get<engine::UiText>(list.commands[0]); };

  EXPECT_EQ(drawsOf(100), 1) << "a still screen";
  shapes.GetGameObject().GetTransform().SetPosition({0.5f, 0.f, 0.f});
  EXPECT_EQ(drawsOf(10), 1) << "a shape moved";
  textAt().rect.x += 1.f;  // a quarter of an output pixel at 320 x 180
  EXPECT_EQ(drawsOf(10), 0) << "a text moved by less than a pixel as painted";
  textAt().rect.x += 8.f;
  EXPECT_EQ(drawsOf(10), 1) << "a text moved by two pixels";
  textAt().text = "PAUSED";
  EXPECT_EQ(drawsOf(10), 1) << "a new word";
  textAt().color.a = 0.5f;
  EXPECT_EQ(drawsOf(10), 1) << "a fade";
  renderer.RedrawNextFrame();
  EXPECT_EQ(drawsOf(10), 1) << "the target lost its picture";
  // A playing video changes the picture under an unchanged draw list.
  engine::PictureStreams streams;
  engine.SetService<engine::PictureStreams>(&streams);
  EXPECT_EQ(drawsOf(10), 1) << "the streams appeared";
  const std::vector<std::uint8_t> pixels(4 * 4 * 4, 200);
  streams.Publish("video", 4, 4, pixels);
  EXPECT_EQ(drawsOf(10), 1) << "a new video picture";
  streams.Publish("video", 4, 4, pixels);
  streams.Remove("video");
  EXPECT_EQ(drawsOf(10), 1) << "two changes between frames";
  engine.SetService<engine::PictureStreams>(nullptr);
  renderer.SetSkipsUnchangedFrames(false);
  EXPECT_EQ(drawsOf(10), 10) << "every frame drawn when not skipping";
}

// What a skipped frame leaves on the target is the picture of the last frame drawn, as if drawn again.
TEST_F(RendererTest, ASkippedFrameLeavesThePictureItWouldHaveDrawn) {
  Shape box;
  box.size = {2.f, 2.f};
  box.fill = Color::FromBytes(10, 200, 10);
  AddShapes({0.f, 0.f}, {box});
  engine::Renderer renderer(target.GetRenderer());
  renderer.SetSkipsUnchangedFrames(true);
  ASSERT_TRUE(renderer.DrawFrame(engine));
  EXPECT_FALSE(renderer.DrawFrame(engine));
  ExpectNear(PixelAt(target.GetSurface(), 160, 90), {10, 200, 10, 255}, 2, "the box still there");
}

TEST(WorldPainter, FindsTheLastPictureThatHidesTheWholeView) {
  const engine::Camera2D camera({0.f, 0.f}, 10.f, {320, 180});  // the view: about 35.6 x 20 units
  auto box = [](glm::vec2 size, float alpha, float rotation) {
    Shape s;
    s.size = size;
    s.radius = 0.f;
    s.fill = Color(1.f, 1.f, 1.f, alpha);
    s.rotation = rotation;
    return s;
  };
  // The expected cover is an index into the item list, or -1 when no item hides the whole view.
  // The tested shape sits at index 1, after a 2 x 2 box that is far too small to cover.
  struct Case {
    Shape shape;
    int cover;
  };
  const Case cases[] = {
      {box({40.f, 30.f}, 1.f, 0.f), 1},    // covers: drawing starts there
      {box({40.f, 30.f}, 1.f, 90.f), -1},  // turned a quarter: 30 wide, no longer covers
      {box({40.f, 30.f}, 0.5f, 0.f), -1},  // see-through
      {box({20.f, 30.f}, 1.f, 0.f), -1},   // too narrow
  };
  for (const Case& c : cases) {
    Shape back = box({2.f, 2.f}, 1.f, 0.f);
    std::vector<engine::DrawItem> items(2);
    // Items point at their shapes without owning them, so both shapes must outlive the call.
    items[0].shape = &back;
    items[1].shape = &c.shape;
    EXPECT_EQ(engine::WorldPainter::FindCover(items, camera), c.cover);
  }
}

}  // namespace

namespace {

// Every pixel the same in both pictures.
int DifferentPixels(SDL_Surface* a, SDL_Surface* b) {
  // The size is taken from the first picture, so the second must be at least as large. Raw values
  // are compared, which means something only when both surfaces share one 32-bit format. Each
  // picture is indexed with its own pitch, and each unequal pair adds 1.
  int n = 0;
  for (int y = 0; y < a->h; ++y) {
    for (int x = 0; x < a->w; ++x) {
      n += static_cast<Uint32*>(a->pixels)[y * a->pitch / 4 + x] != static_cast<Uint32*>(b->pixels)[y * b->pitch / 4 + x];
    }
  }
  return n;
}

}  // namespace

TEST_F(RendererTest, TheStillBackOfThePictureIsKeptAndLooksTheSameAsDrawn) {
  Shape hill;
  hill.kind = ShapeKind::Polygon;
  hill.points = {{-12.f, -6.f}, {0.f, 2.f}, {12.f, -6.f}};
  hill.fill = Color::FromBytes(60, 140, 60);
  hill.hasGradient = true;
  hill.gradientBottom = Color::FromBytes(20, 80, 20);
  Shape box;
  box.kind = ShapeKind::Box;
  box.size = {3.f, 2.f};
  box.fill = Color::FromBytes(200, 30, 30);
  box.outline = Color::FromBytes(20, 20, 20);
  box.outlineWidth = 0.15f;
  Shape ball;
  ball.kind = ShapeKind::Circle;
  ball.radius = 1.f;
  ball.fill = Color::FromBytes(30, 30, 200);
  AddShapes({0.f, 0.f}, {hill}, -10.f);
  engine::ShapeRenderer& back = AddShapes({-4.f, 1.f}, {box}, -5.f);
  engine::ShapeRenderer& front = AddShapes({3.f, 0.f}, {ball}, 5.f);

  engine::SurfaceTarget fresh{{320, 180}};
  // This renderer lives through the whole test, since what it keeps from one frame to the next is
  // what is being tested.
  engine::Renderer keeping(target.GetRenderer());
  float ballX = 3.f;
  // Draws the same scene twice, once with the long-lived renderer and once with a new one on a
  // second surface, and demands identical pixels. The ball is moved before drawing, so the first
  // frame already has it at 2.95.
  auto expectAsDrawnAfresh = [&](const char* when) {
    SCOPED_TRACE(when);
    // The ball in front moves every frame, as the diver does.
    ballX -= 0.05f;
    front.GetGameObject().GetTransform().SetPosition({ballX, 0.f, 0.f});
    keeping.DrawFrame(engine);
    // A new renderer for each comparison has no earlier frames to draw on, and with keeping
    // switched off it serves as the reference.
    engine::Renderer plain(fresh.GetRenderer());
    plain.SetKeepsStillLayers(false);
    plain.DrawFrame(engine);
    EXPECT_EQ(DifferentPixels(target.GetSurface(), fresh.GetSurface()), 0);
  };
  expectAsDrawnAfresh("first frame");
  // Nothing can be known to be still on the first frame, so no item is reused yet. The count is
  // checked beside the pixels because equal pictures alone would not show whether anything was
  // kept.
  EXPECT_EQ(keeping.GetLastStats().keptItems, 0);
  expectAsDrawnAfresh("second frame, the back held still once");
  expectAsDrawnAfresh("third frame, the back kept");
  EXPECT_EQ(keeping.GetLastStats().keptItems, 2);  // the hill and the box, not the ball
  expectAsDrawnAfresh("fourth frame");
  EXPECT_EQ(keeping.GetLastStats().keptItems, 2);
  // The box at the back moves: drawn afresh, then kept again once still.
  back.GetGameObject().GetTransform().SetPosition({-3.f, 1.5f, 0.f});
  expectAsDrawnAfresh("the back moved");
  // One moved item at the back brings the count to 0, although the hill behind it has not changed.
  EXPECT_EQ(keeping.GetLastStats().keptItems, 0);
  expectAsDrawnAfresh("the back still again");
  expectAsDrawnAfresh("the back kept again");
  EXPECT_EQ(keeping.GetLastStats().keptItems, 2);
  // A shape changed in place (as the water's mesh is) and the camera moving are both seen.
  back.SetShapes({[&] { Shape b = box; b.fill = Color::FromBytes(250, 200, 0); return b; }()});
  expectAsDrawnAfresh("the back's shape changed");
  camera->GetGameObject().GetTransform().SetPosition({0.5f, 0.f, -10.f});
  expectAsDrawnAfresh("the camera moved");
  EXPECT_EQ(keeping.GetLastStats().keptItems, 0);
}
