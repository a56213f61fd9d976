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
  for (int i = 0; i < surface->w * surface->h; ++i) {
    SDL_Color c;
    SDL_GetRGBA(pixels[i], surface->format, &c.r, &c.g, &c.b, &c.a);
    if (c.a == 0 || c.a == 255) continue;
    ++edge;
    EXPECT_GE(c.r, 250) << "pixel " << i << " alpha " << int(c.a);
  }
  EXPECT_GT(edge, 20);
}

TEST(SpriteAtlas, AnUnknownNameIsLoggedOnceAndDrawsNothing) {
  engine::SurfaceTarget target({8, 8});
  engine::SpriteAtlas atlas(target.GetRenderer());
  engine::LogCapture log;
  EXPECT_EQ(atlas.Get("nothing", {10, 10}), nullptr);
  EXPECT_EQ(atlas.Get("nothing", {10, 10}), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_EQ(atlas.GetNativeSize("nothing"), glm::ivec2(0));
}

}  // namespace
