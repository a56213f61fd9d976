#include <gtest/gtest.h>

#include <cstdlib>
#include <SDL2/SDL.h>

#include "app/StickmanFactory.h"
#include "app/looks/GameRenderer.h"
#include "app/looks/LookData.h"
#include "app/looks/LookDrawPass.h"
#include "engine/render/Camera.h"
#include "engine/render/SurfaceTarget.h"
#include "engine/view/View.h"
#include "support/GameFixture.h"

namespace {

SDL_Color PixelAt(SDL_Surface* surface, int x, int y) {
  Uint32 value = static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
  SDL_Color c;
  SDL_GetRGBA(value, surface->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

void MaybeSave(const engine::SurfaceTarget& target, const char* name) {
  if (const char* dir = std::getenv("SPLORNA_SHOT_DIR")) target.WritePng(std::string(dir) + "/" + name);
}

// A small site: camera, a platform with a look, a water piece (a mesh with a look), a stickman standing on the
// platform; 16 pixels per unit at 640 x 360.
class LookDrawPassTest : public GameFixture {
 protected:
  void SetUp() override {
    engine::Scene& scene = engine->GetScene();
    auto& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag(engine::Camera::MainCameraTag);
    cameraObject.GetTransform().SetPosition({0.f, 0.f, -10.f});
    cameraObject.AddComponent<engine::Camera>().SetOrthographicSize(11.25f);

    auto& platform = scene.CreateObject("Platform");
    platform.GetTransform().SetPosition({-6.f, -1.f, 0.f});
    platform.AddComponent<app::LookData>().look = nlohmann::json::parse(
        R"({"shape": "box", "size": [6, 2], "color": "#d08040", "outline": "#603010", "outlineWidth": 0.1})");

    auto& water = scene.CreateObject("Water piece");
    auto& mesh = water.AddComponent<engine::MeshFilter>().mesh;
    mesh.vertices = {{-20.f, -6.f, 0.f}, {20.f, -6.f, 0.f}, {20.f, -12.f, 0.f}, {-20.f, -12.f, 0.f}};
    mesh.triangles = {0, 1, 2, 0, 2, 3};
    water.AddComponent<app::LookData>().look = nlohmann::json::parse(R"({"color": "#40c4ff", "gradient": "#1060c0"})");
  }

  engine::SurfaceTarget target{{640, 360}};
};

TEST_F(LookDrawPassTest, DrawsSkyPlatformWaterAndAStandingStickman) {
  auto prefab = app::StickmanFactory::Load(*resources, 0);
  ASSERT_TRUE(prefab);
  // Feet on the platform's top (y = 0); the template's rest pose stands about 4.3 units tall.
  app::StickmanFactory::Spawn(engine->GetScene(), *prefab, {-6.f, 0.f, 0.f});
  engine->RunFrames(1);
  {
    app::GameRenderer renderer(target, *engine);
    renderer.DrawFrame();
  }
  MaybeSave(target, "lookdrawpass_site.png");
  SDL_Surface* s = target.GetSurface();
  const SDL_Color sky = PixelAt(s, 600, 10);
  EXPECT_GT(sky.b, 200);
  EXPECT_GT(sky.b, sky.r + 40);
  const SDL_Color platform = PixelAt(s, 320 - 6 * 16 + 40, 180 + 16);
  EXPECT_NEAR(platform.r, 0xd0, 3);
  EXPECT_NEAR(platform.g, 0x80, 3);
  const SDL_Color sea = PixelAt(s, 500, 180 + 8 * 16);
  EXPECT_GT(sea.b, 150);
  EXPECT_LT(sea.r, 80);
  // The stickman: dark outline pixels in a column above the platform, where the sky would be.
  int dark = 0;
  for (int y = 180 - 5 * 16; y < 180; ++y) {
    for (int x = 320 - 6 * 16 - 12; x < 320 - 6 * 16 + 12; ++x) {
      SDL_Color c = PixelAt(s, x, y);
      dark += c.r < 60 && c.g < 60 && c.b < 60;
    }
  }
  EXPECT_GT(dark, 40);
}

TEST_F(LookDrawPassTest, WaterPiecesOfOneSurfaceAreDrawnAsOneBodyUnderTheirCrest) {
  // Forty pieces of a rippling surface, 1 unit wide, their crest alternately at y -4 and -5.
  for (int i = 0; i < 40; ++i) {
    auto& piece = engine->GetScene().CreateObject("WaterMesh");
    auto& mesh = piece.AddComponent<engine::MeshFilter>().mesh;
    const float x0 = -20.f + i, top0 = i % 2 ? -5.f : -4.f, top1 = i % 2 ? -4.f : -5.f;
    mesh.vertices = {{x0, top0, 0.f}, {x0 + 1.f, top1, 0.f}, {x0, -12.f, 0.f}, {x0 + 1.f, -12.f, 0.f}};
    mesh.triangles = {0, 1, 2, 1, 3, 2};
    piece.AddComponent<app::LookData>().look = nlohmann::json::parse(R"({"color": "#00ff00", "gradient": "#00ff00", "z": 30})");
  }
  app::LookDrawPass pass;
  std::vector<engine::DrawItem> items;
  pass.Collect(*engine, {}, items);
  int surfaceItems = 0;
  for (const engine::DrawItem& item : items) surfaceItems += item.z >= 30.f;
  EXPECT_EQ(surfaceItems, 2);  // the body and its foam line, however many pieces
  {
    app::GameRenderer renderer(target, *engine);
    renderer.DrawFrame();
  }
  MaybeSave(target, "lookdrawpass_water.png");
  SDL_Surface* s = target.GetSurface();
  // Screen row of world y: 180 - 16 y. Below the lowest crest (y -5.5): water; above the highest (y -3.5): not.
  for (int x : {100, 330, 500}) {
    SCOPED_TRACE(x);
    const SDL_Color below = PixelAt(s, x, 180 + 16 * 6);
    EXPECT_EQ(below.g, 255);
    EXPECT_EQ(below.r, 0);
    EXPECT_NE(PixelAt(s, x, 180 + 16 * 3).g, 255);
  }
}

TEST_F(LookDrawPassTest, DiverPartsUnderTheSurfaceAreDrawnBehindTheWater) {
  // A surface behind the diver's band (as the scene has it), its crest at y -4 from x -20 to 20.
  for (int i = 0; i < 40; ++i) {
    auto& piece = engine->GetScene().CreateObject("WaterMesh");
    auto& mesh = piece.AddComponent<engine::MeshFilter>().mesh;
    const float x0 = -20.f + i;
    mesh.vertices = {{x0, -4.f, 0.f}, {x0 + 1.f, -4.f, 0.f}, {x0, -30.f, 0.f}, {x0 + 1.f, -30.f, 0.f}};
    mesh.triangles = {0, 1, 3, 3, 2, 0};
    piece.AddComponent<app::LookData>().look = nlohmann::json::parse(R"({"color": "#3a9ad9d0", "z": -1})");
  }
  auto prefab = app::StickmanFactory::Load(*resources, 0);
  ASSERT_TRUE(prefab);
  app::StickmanFactory::Spawn(engine->GetScene(), *prefab, {-10.f, 0.f, 0.f});   // standing above the water
  app::StickmanFactory::Spawn(engine->GetScene(), *prefab, {10.f, -15.f, 0.f});  // wholly under it
  engine->RunFrames(1);
  app::LookDrawPass pass;
  std::vector<engine::DrawItem> items;
  pass.Collect(*engine, {}, items);
  int above = 0, sunk = 0, bodies = 0;
  for (const engine::DrawItem& item : items) {
    const bool inDiversBand = item.z >= app::LookDrawPass::kDiverDepth - 1.5f && item.z <= app::LookDrawPass::kDiverDepth + 3.5f;
    if (inDiversBand) (item.placement.position.x < 0.f ? above : bodies)++;
    if (item.z > -2.f && item.z < -1.f) {
      ++sunk;
      EXPECT_GT(item.placement.position.x, 0.f);  // only the diver under the water
    }
  }
  EXPECT_GT(above, 12);   // every part of the standing diver in its band
  EXPECT_GT(sunk, 12);    // every part of the other just behind the water body
  EXPECT_EQ(bodies, 0);   // none of it in front of the water
}

TEST_F(LookDrawPassTest, ABackgroundFadingOutOverAnotherShowsBoth) {
  // Two whole-view pictures: the back one red, the front one blue at half its opacity (a cross-fade midway).
  auto picture = [&](const char* color, float alpha, int order) {
    auto& object = engine->GetScene().CreateObject("Picture");
    object.AddComponent<app::LookData>().look = {{"shape", "box"}, {"size", {200, 200}}, {"color", color}, {"z", -100}};
    auto& layer = object.AddComponent<engine::SpriteRenderer>();
    layer.color = {1.f, 1.f, 1.f, alpha};
    layer.sortingOrder = order;
  };
  picture("#0000ff", 0.5f, 1);
  picture("#ff0000", 1.f, 0);
  {
    app::GameRenderer renderer(target, *engine);
    renderer.DrawFrame();
  }
  const SDL_Color mixed = PixelAt(target.GetSurface(), 600, 20);
  EXPECT_NEAR(mixed.r, 128, 3);
  EXPECT_NEAR(mixed.b, 128, 3);
}

TEST_F(LookDrawPassTest, TheFrontLayerOfACrossFadeHidesAllOfTheBackLayer) {
  auto layer = [&](nlohmann::json look, int order) {
    auto& object = engine->GetScene().CreateObject("Picture");
    object.AddComponent<app::LookData>().look = std::move(look);
    object.AddComponent<engine::SpriteRenderer>().sortingOrder = order;
  };
  // The back picture's hill lies deeper in its picture's order than the front picture's sky, but the whole
  // front picture is over the whole back one.
  layer(nlohmann::json::parse(R"([{"shape": "box", "size": [200, 200], "color": "#000000", "z": -100},
                                  {"shape": "box", "size": [4, 4], "offset": [10, 5], "color": "#ff0000", "z": -90}])"), 0);
  layer(nlohmann::json::parse(R"([{"shape": "box", "size": [200, 200], "color": "#0000ff", "z": -100}])"), 1);
  {
    app::GameRenderer renderer(target, *engine);
    renderer.DrawFrame();
  }
  const SDL_Color hill = PixelAt(target.GetSurface(), 320 + 16 * 10, 180 - 16 * 5);
  EXPECT_EQ(hill.r, 0);
  EXPECT_EQ(hill.b, 255);
}

TEST_F(LookDrawPassTest, ASeeThroughLookOfSeveralShapesFadesAsOneShape) {
  // A cloud of two overlapping half-transparent white circles over a black backdrop.
  auto& back = engine->GetScene().CreateObject("Night");
  back.AddComponent<app::LookData>().look = {{"shape", "box"}, {"size", {200, 200}}, {"color", "#000000"}, {"z", -100}};
  auto& cloud = engine->GetScene().CreateObject("Cloud");
  cloud.GetTransform().SetPosition({10.f, 5.f, 0.f});
  cloud.AddComponent<app::LookData>().look = nlohmann::json::parse(R"([
      {"shape": "circle", "radius": 2, "color": "#ffffff80", "offset": [-1, 0], "z": -50},
      {"shape": "circle", "radius": 2, "color": "#ffffff80", "offset": [1, 0], "z": -50}])");
  {
    app::GameRenderer renderer(target, *engine);
    renderer.DrawFrame();
  }
  MaybeSave(target, "lookdrawpass_cloud.png");
  SDL_Surface* s = target.GetSurface();
  // Screen: x = 320 + 16 (10 + dx), y = 180 - 16 * 5.
  const SDL_Color single = PixelAt(s, 320 + 16 * 10 - 40, 100), overlap = PixelAt(s, 320 + 16 * 10, 100);
  EXPECT_NEAR(single.r, 128, 4);
  EXPECT_NEAR(overlap.r, single.r, 2);  // not brighter where the circles overlap
  EXPECT_EQ(app::LookDrawPass::SharedTranslucency(app::BuildLookShapes(cloud.GetComponent<app::LookData>()->look, {})),
            std::optional<float>(128.f / 255.f));
}

TEST(LookDrawPass, ParticleBurstsRiseSpreadFadeAndRepeatExactly) {
  engine::Engine engine;
  auto& object = engine.GetScene().CreateObject("Splash");
  auto& burst = object.AddComponent<engine::ParticleSystem>();
  burst.burstCount = 40;
  burst.startSpeed = 10.f;
  burst.startLifetime = 1.f;
  burst.coneAngle = 20.f;
  burst.startColor = {1.f, 1.f, 1.f, 1.f};
  burst.endColor = {1.f, 1.f, 1.f, 0.f};
  const glm::vec2 origin(5.f, -50.f), up(0.f, 1.f);
  const auto early = app::LookDrawPass::SimulateBurst(burst, origin, up, -9.81f, 0.2f);
  ASSERT_EQ(early.size(), 40u);
  float meanAlpha = 0.f;
  for (const auto& p : early) {
    EXPECT_GT(p.position.y, origin.y);                                       // thrown up
    EXPECT_LT(std::abs(p.position.x - origin.x), (p.position.y - origin.y));  // within the 20 degree cone
    meanAlpha += p.color.a / early.size();
  }
  EXPECT_GT(meanAlpha, 0.6f);
  const auto again = app::LookDrawPass::SimulateBurst(burst, origin, up, -9.81f, 0.2f);
  for (std::size_t i = 0; i < early.size(); ++i) EXPECT_EQ(again[i].position, early[i].position);
  EXPECT_TRUE(app::LookDrawPass::SimulateBurst(burst, origin, up, -9.81f, 1.01f).empty());  // all gone
}

TEST(LookDrawPass, DiverPartsAreLayeredLeftBehindTorsoBehindRight) {
  using app::LookDrawPass;
  for (const char* left : {"ArmLU", "ArmLL", "LegLU", "LegLL", "FootL"}) {
    SCOPED_TRACE(left);
    EXPECT_LT(LookDrawPass::DiverPartDepth(left), LookDrawPass::DiverPartDepth("Body"));
  }
  for (const char* right : {"ArmRU", "ArmRL", "LegRU", "LegRL", "FootR"}) {
    SCOPED_TRACE(right);
    EXPECT_GT(LookDrawPass::DiverPartDepth(right), LookDrawPass::DiverPartDepth("Head"));
  }
  EXPECT_GT(LookDrawPass::kWaterDepth, LookDrawPass::DiverPartDepth("ArrowStart"));
}

}  // namespace
