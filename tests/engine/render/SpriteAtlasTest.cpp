#include <gtest/gtest.h>
#include <SDL2/SDL.h>

#include "engine/core/Log.h"
#include "engine/render/Painter.h"
#include "engine/render/ShapePath.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SurfaceTarget.h"

namespace {

TEST(SpriteAtlas, PicturesArePaintedAtTheAskedSizeWithCleanEdges) {
  engine::SurfaceTarget target({8, 8});
  engine::SpriteAtlas atlas(target.GetRenderer());
  // The circle follows the size passed in: 64 x 48 would give a radius of 25.6 around (32, 24).
  atlas.Register("dot", {32, 32}, [](engine::Painter& p, glm::vec2 size) {
    p.FillPolygon(engine::ShapePath::Circle(size * 0.5f, size.x * 0.4f), engine::Color::White());
  });
  EXPECT_EQ(atlas.GetNativeSize("dot"), glm::ivec2(32, 32));
  auto surface = atlas.PaintSurface("dot", {64, 48});
  ASSERT_TRUE(surface);
  EXPECT_EQ(surface->w, 64);
  EXPECT_EQ(surface->h, 48);
  // Every partly covered pixel of the white dot's edge is still white; only its coverage fades.
  int edge = 0;
  const auto* pixels = static_cast<const Uint32*>(surface->pixels);
  // The flat index relies on rows without padding, 256 bytes for 64 pixels.
  for (int i = 0; i < surface->w * surface->h; ++i) {
    SDL_Color c;
    SDL_GetRGBA(pixels[i], surface->format, &c.r, &c.g, &c.b, &c.a);
    if (c.a == 0 || c.a == 255) continue;
    ++edge;
    // Colour darkened by its coverage would show here as a red value near 128 at half alpha.
    EXPECT_GE(c.r, 250) << "pixel " << i << " alpha " << int(c.a);
  }
  // Without this, a picture with no soft edge would pass the loop unchecked.
  EXPECT_GT(edge, 20);
}

TEST(SpriteAtlas, AnUnknownNameIsLoggedOnceAndDrawsNothing) {
  engine::SurfaceTarget target({8, 8});
  engine::SpriteAtlas atlas(target.GetRenderer());
  engine::LogCapture log;
  EXPECT_EQ(atlas.Get("nothing", {10, 10}), nullptr);
  EXPECT_EQ(atlas.Get("nothing", {10, 10}), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  // Asked after the count, so it has no part in the single warning.
  EXPECT_EQ(atlas.GetNativeSize("nothing"), glm::ivec2(0));
}

}  // namespace

namespace {

// Full-screen pictures at a large output: what a frame shows stays whatever its size, the others go once
// they are over the budget, so a menu that changes its background keeps two pictures, not all of them.
TEST(SpriteAtlasBudget, KeepsWhatTheFrameShowsAndForgetsTheRestBeyondTheBudget) {
  engine::SurfaceTarget target{{16, 16}};
  engine::SpriteAtlas atlas(target.GetRenderer());
  const glm::ivec2 screen{3840, 2160};
  const long screenBytes = 4L * screen.x * screen.y;
  ASSERT_GT(2 * screenBytes, engine::SpriteAtlas::kBudgetBytes);
  for (int i = 0; i < 7; ++i)
    atlas.Register("site" + std::to_string(i), {1280, 720}, [](engine::Painter& p, glm::vec2 size) {
      p.FillRect({{0.f, 0.f}, size}, engine::Color::White());
    });
  for (int change = 0; change < 7; ++change) {
    // Two frames of a cross-fade from one site to the next: both layers shown.
    for (int frame = 0; frame < 2; ++frame) {
      atlas.BeginFrame();
      ASSERT_NE(atlas.Get("site" + std::to_string(change), screen), nullptr);
      ASSERT_NE(atlas.Get("site" + std::to_string((change + 1) % 7), screen), nullptr);
      EXPECT_EQ(atlas.GetCache().GetShownBytes(), 2 * screenBytes);
      EXPECT_LE(atlas.GetCache().GetBytes(),
                std::max(engine::SpriteAtlas::kBudgetBytes,
                         atlas.GetCache().GetShownBytes() + engine::SpriteAtlas::kSpareBytes))
          << "change " << change;
    }
  }
  EXPECT_LE(atlas.GetCache().GetSize(), 2u) << "a third full screen is over the spare";
}

TEST(SpriteAtlasBudget, SmallPicturesAllStayWithinTheBudget) {
  engine::SurfaceTarget target{{16, 16}};
  engine::SpriteAtlas atlas(target.GetRenderer());
  atlas.Register("icon", {64, 64}, [](engine::Painter& p, glm::vec2 size) {
    p.FillRect({{0.f, 0.f}, size}, engine::Color::White());
  });
  for (int size = 32; size < 160; ++size) {
    atlas.BeginFrame();
    atlas.Get("icon", {size, size});
  }
  EXPECT_EQ(atlas.GetCache().GetSize(), 128u) << "about 5 MB of them: none forgotten";
}

}  // namespace
