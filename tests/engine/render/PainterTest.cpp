#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>
#include <SDL2/SDL.h>

#include "engine/render/Camera2D.h"
#include "engine/render/Painter.h"
#include "engine/render/ShapePath.h"
#include "engine/render/SurfaceTarget.h"
#include "engine/render/WorldPainter.h"
#include "engine/render/internal/SpanFill.h"

namespace {

using engine::Color;

constexpr glm::ivec2 kSize{160, 90};
const Color kBackground(0.f, 0.f, 0.f, 1.f);

Uint32 RawPixel(SDL_Surface* surface, int x, int y) {
  return static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
}

// Pixels that differ from the cleared background.
int TouchedPixels(const engine::SurfaceTarget& target) {
  SDL_Surface* surface = target.GetSurface();
  const Uint32 background = RawPixel(surface, 0, 0);
  int touched = 0;
  for (int y = 0; y < surface->h; ++y) {
    for (int x = 0; x < surface->w; ++x) touched += RawPixel(surface, x, y) != background;
  }
  return touched;
}

// Every kind of painter drawing, its points around `at` (output pixels), reaching about 20 px from it.
struct Drawing {
  const char* name;
  std::function<void(engine::Painter&, glm::vec2 at)> draw;
};

std::vector<glm::vec2> Square(glm::vec2 at, float half) {
  return {at + glm::vec2(-half, -half), at + glm::vec2(half, -half), at + glm::vec2(half, half),
          at + glm::vec2(-half, half)};
}

const std::vector<Drawing>& Drawings() {
  static const std::vector<Drawing> drawings = {
      // 40 x 40: drawn as pixel rows with a fringe.
      {"large opaque fill", [](engine::Painter& p, glm::vec2 at) { p.FillPolygon(Square(at, 20.f), Color(1, 0, 0)); }},
      // 8 x 8: drawn as triangles.
      {"small fill", [](engine::Painter& p, glm::vec2 at) { p.FillPolygon(Square(at, 4.f), Color(0, 1, 0)); }},
      {"concave fill",
       [](engine::Painter& p, glm::vec2 at) {
         const glm::vec2 arrow[] = {at + glm::vec2(-20, -20), at + glm::vec2(20, 0), at + glm::vec2(-20, 20),
                                    at + glm::vec2(-5, 0)};
         p.FillPolygon(arrow, Color(1, 1, 0));
       }},
      {"translucent fill",
       [](engine::Painter& p, glm::vec2 at) { p.FillPolygon(Square(at, 20.f), Color(0, 0, 1, 0.5f)); }},
      {"large gradient",
       [](engine::Painter& p, glm::vec2 at) { p.FillPolygonGradient(Square(at, 20.f), Color(1, 0, 0), Color(0, 0, 1)); }},
      {"small gradient",
       [](engine::Painter& p, glm::vec2 at) { p.FillPolygonGradient(Square(at, 4.f), Color(1, 0, 0), Color(0, 0, 1)); }},
      {"thick open stroke",
       [](engine::Painter& p, glm::vec2 at) {
         const glm::vec2 zig[] = {at + glm::vec2(-15, 0), at + glm::vec2(0, -12), at + glm::vec2(15, 0)};
         p.Stroke(zig, false, 6.f, Color(1, 1, 1));
       }},
      {"closed stroke", [](engine::Painter& p, glm::vec2 at) { p.Stroke(Square(at, 15.f), true, 2.f, Color(1, 0, 1)); }},
      {"mesh",
       [](engine::Painter& p, glm::vec2 at) {
         const std::vector<glm::vec2> square = Square(at, 15.f);
         const Color colors[] = {Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1), Color(1, 1, 1)};
         const int indices[] = {0, 1, 2, 0, 2, 3};
         p.FillMesh(square, colors, indices);
       }},
  };
  return drawings;
}

class PainterTest : public testing::Test {
 protected:
  void Draw(const Drawing& drawing, glm::vec2 at) {
    painter.Clear(kBackground);
    painter.ResetStats();
    drawing.draw(painter, at);
    painter.Flush();
  }

  engine::SurfaceTarget target{kSize};
  engine::Painter painter{target.GetRenderer()};
};

// Centres 40 px and more beyond each edge (and very far away): the drawings reach about 20 px, their soft edges
// and mitred corners a few pixels more.
const glm::vec2 kOffOutput[] = {{-40.f, 45.f}, {200.f, 45.f}, {80.f, -40.f}, {80.f, 130.f},
                                {-40.f, -40.f}, {1e6f, -1e6f}, {-3e4f, 45.f}};
// Centres on each edge and corner: part of the drawing lies inside.
const glm::vec2 kOnEdge[] = {{0.f, 45.f}, {160.f, 45.f}, {80.f, 0.f}, {80.f, 90.f}, {0.f, 0.f}, {160.f, 90.f}};

TEST_F(PainterTest, ShapesWhollyBeyondTheOutputTouchNoPixelAndMakeNoTriangles) {
  for (const Drawing& drawing : Drawings()) {
    for (glm::vec2 at : kOffOutput) {
      SCOPED_TRACE(std::string(drawing.name) + " at " + std::to_string(at.x) + ", " + std::to_string(at.y));
      Draw(drawing, at);
      EXPECT_EQ(TouchedPixels(target), 0);
      // Not even tessellated: nothing reached the batch, neither drawn nor dropped there.
      EXPECT_EQ(painter.GetStats().triangleCount, 0);
      EXPECT_EQ(painter.GetStats().culledCount, 0);
    }
  }
}

TEST_F(PainterTest, ShapesAcrossAnEdgeOrCornerAreStillDrawn) {
  for (const Drawing& drawing : Drawings()) {
    for (glm::vec2 at : kOnEdge) {
      SCOPED_TRACE(std::string(drawing.name) + " at " + std::to_string(at.x) + ", " + std::to_string(at.y));
      Draw(drawing, at);
      EXPECT_GT(TouchedPixels(target), 0);
    }
  }
}

TEST_F(PainterTest, FringesAndStrokesReachingInFromJustOutsideAreKept) {
  // Points just beyond the left edge, but the fading edge (or half the stroke) reaches the first column.
  const glm::vec2 fill[] = {{-50.f, 20.f}, {-0.4f, 20.f}, {-0.4f, 60.f}, {-50.f, 60.f}};
  painter.Clear(kBackground);
  painter.FillPolygon(fill, Color(1, 1, 1));
  painter.Flush();
  EXPECT_NE(RawPixel(target.GetSurface(), 0, 40), RawPixel(target.GetSurface(), 100, 40));
  EXPECT_GT(TouchedPixels(target), 0);

  const glm::vec2 line[] = {{-1.5f, 10.f}, {-1.5f, 80.f}};
  painter.Clear(kBackground);
  painter.Stroke(line, false, 4.f, Color(1, 1, 1));
  painter.Flush();
  EXPECT_NE(RawPixel(target.GetSurface(), 0, 40), RawPixel(target.GetSurface(), 100, 40));
}

TEST_F(PainterTest, TexturesBeyondTheOutputAreNotCopiedButAcrossAnEdgeAre) {
  engine::SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32));
  ASSERT_TRUE(picture);
  SDL_FillRect(picture.get(), nullptr, SDL_MapRGBA(picture->format, 255, 255, 255, 255));
  engine::TexturePtr texture(SDL_CreateTextureFromSurface(target.GetRenderer(), picture.get()));
  ASSERT_TRUE(texture);
  struct Case {
    SDL_FRect rect;
    float angle;
    bool isSeen;
  };
  const Case cases[] = {{{-30.f, 10.f, 16.f, 16.f}, 0.f, false},  {{170.f, 10.f, 16.f, 16.f}, 45.f, false},
                        {{-8.f, 10.f, 16.f, 16.f}, 0.f, true},    {{-14.f, 10.f, 16.f, 16.f}, 45.f, true},
                        {{150.f, 80.f, 16.f, 16.f}, 0.f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rect.x) + ", " + std::to_string(c.rect.y) + " turned " + std::to_string(c.angle));
    painter.Clear(kBackground);
    painter.DrawTexture(texture.get(), nullptr, c.rect, c.angle);
    painter.Flush();
    EXPECT_EQ(TouchedPixels(target) > 0, c.isSeen);
  }
}

// Small round fills (a coin's face on a 4:3 window's UI is 21 px across with corners of 7.53125 px, drawn as
// triangles) are filled whole wherever they sit: strips of long flat triangles across them left a seam.
TEST(PainterFill, SmallRoundFillsHaveNoSeam) {
  engine::SurfaceTarget target{{800, 100}};
  engine::Painter painter{target.GetRenderer()};
  for (float radius : {7.53125f, 7.53f, 5.f, 10.5f}) {
    for (float x : {14.5f, 400.5f, 664.5f}) {
      painter.Clear(kBackground);
      const glm::vec2 centre{x, 37.5f};
      painter.FillPolygon(engine::ShapePath::RoundedRect(centre, {21.f, 21.f}, radius, 0.f), Color(1, 1, 0));
      painter.Flush();
      SDL_Surface* surface = target.GetSurface();
      int unfilled = 0;  // pixels whose centre lies inside the shape, more than 1.5 px in from its edge
      const float half = 10.5f - 1.5f, corner = radius - 1.5f;
      for (int y = 20; y < 56; ++y) {
        for (int px = static_cast<int>(x) - 14; px <= static_cast<int>(x) + 14; ++px) {
          const glm::vec2 d = glm::abs(glm::vec2(px + 0.5f, y + 0.5f) - centre);
          const glm::vec2 beyond = glm::max(d - glm::vec2(half - corner), glm::vec2(0.f));
          if (d.x > half || d.y > half || glm::length(beyond) > corner) continue;
          Uint8 r = 0, g = 0, b = 0;
          SDL_GetRGB(RawPixel(surface, px, y), surface->format, &r, &g, &b);
          unfilled += !(r > 250 && g > 250);
        }
      }
      EXPECT_EQ(unfilled, 0) << "corner radius " << radius << " at x " << x;
    }
  }
}

TEST(SpanFill, ALevelBoxHasTheRowsOfTheSamePolygonWithAPointMidEdge) {
  // The box's own quick rows against the general crossing of each row (the point mid-edge makes it general).
  for (const glm::vec4 box : {glm::vec4(10.3f, 5.5f, 60.7f, 40.2f), glm::vec4(-30.f, -8.4f, 200.f, 100.f),
                              glm::vec4(0.5f, 0.5f, 1.5f, 1.5f), glm::vec4(20.f, 20.f, 20.4f, 30.f)}) {
    SCOPED_TRACE(testing::Message() << box.x << ", " << box.y << " - " << box.z << ", " << box.w);
    const glm::vec2 quick[] = {{box.x, box.y}, {box.z, box.y}, {box.z, box.w}, {box.x, box.w}};
    const glm::vec2 general[] = {{box.x, box.y}, {(box.x + box.z) * 0.5f, box.y}, {box.z, box.y}, {box.z, box.w},
                                 {box.x, box.w}};
    const std::vector<engine::PixelSpan> a = engine::PolygonSpans(quick, kSize);
    const std::vector<engine::PixelSpan> b = engine::PolygonSpans(general, kSize);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a[i].y, b[i].y);
      EXPECT_EQ(a[i].x0, b[i].x0);
      EXPECT_EQ(a[i].x1, b[i].x1);
    }
  }
}

TEST(PainterBands, BandsAlongAnAxisAsRectanglesGiveThePixelsOfTheirTriangles) {
  // The same drawings with their level bands as pixel rectangles and as triangles: every pixel covered by one is
  // covered by the other, in the same colour but for the blend's rounding (up to 6 levels where translucent
  // layers meet; a pixel left out or blended twice on a fading edge is off by 25 levels or more).
  std::vector<Drawing> drawings = Drawings();
  drawings.push_back({"outlined box", [](engine::Painter& p, glm::vec2 at) {
                        p.FillPolygon(Square(at, 17.3f), Color(0.8f, 0.4f, 0.2f));
                        p.Stroke(Square(at, 17.3f), true, 2.25f, Color(0.1f, 0.1f, 0.1f));
                      }});
  drawings.push_back({"translucent outline", [](engine::Painter& p, glm::vec2 at) {
                        p.Stroke(Square(at, 12.6f), true, 1.35f, Color(1.f, 1.f, 1.f, 0.6f));
                      }});
  drawings.push_back({"steps", [](engine::Painter& p, glm::vec2 at) {
                        const glm::vec2 steps[] = {at + glm::vec2(-20, 10), at + glm::vec2(-5, 10), at + glm::vec2(-5, -3),
                                                   at + glm::vec2(8, -3), at + glm::vec2(16, -14)};
                        p.Stroke(steps, false, 3.5f, Color(0.f, 1.f, 1.f));
                      }});
  for (const float half : {5.f, 12.f}) {
    drawings.push_back({"sign", [half](engine::Painter& p, glm::vec2 at) {
                          const glm::vec2 sign[] = {at + glm::vec2(-15, -half), at + glm::vec2(10, -half), at + glm::vec2(15, 0),
                                                    at + glm::vec2(10, half), at + glm::vec2(-15, half)};
                          p.FillPolygon(sign, Color(0.7f, 0.7f, 0.75f));
                          p.Stroke(sign, true, 1.5f, Color(0.3f, 0.3f, 0.35f));
                        }});
  }
  for (const float r : {2.5f, 4.f, 7.f}) {
    drawings.push_back({"pill", [r](engine::Painter& p, glm::vec2 at) {
                          const auto pill = engine::ShapePath::RoundedRect(at, {30.f, 2.f * r + 1.f}, r, 0.f, 1.f);
                          p.FillPolygon(pill, Color(1.f, 1.f, 1.f));
                          p.Stroke(pill, true, 1.6f, Color(0.5f, 0.3f, 0.2f));
                        }});
    drawings.push_back({"capsule", [r](engine::Painter& p, glm::vec2 at) {
                          const auto post = engine::ShapePath::Capsule(at + glm::vec2(0, -10), at + glm::vec2(0, 10), r, 1.f);
                          p.FillPolygon(post, Color(0.9f, 0.3f, 0.2f));
                          p.Stroke(post, true, 1.6f, Color(0.5f, 0.2f, 0.1f));
                        }});
  }
  // A signpost as the one-player scene draws it: its post and its board filled, outlined in translucent black.
  drawings.push_back({"signpost", [](engine::Painter& p, glm::vec2 at) {
                        const glm::vec2 d = at - glm::vec2(90.f, 70.f);
                        std::vector<glm::vec2> post = {{83.035f, 87.075f}, {84.835f, 88.875f}, {86.185f, 88.875f}, {87.985f, 87.075f},
                                                       {87.985f, 52.425f}, {86.185f, 50.625f}, {84.835f, 50.625f}, {83.035f, 52.425f}};
                        std::vector<glm::vec2> board = {{81.01f, 65.25f}, {83.26f, 67.5f}, {99.01f, 67.5f}, {101.26f, 65.25f},
                                                        {101.26f, 63.f}, {99.01f, 60.75f}, {83.26f, 60.75f}, {81.01f, 63.f}};
                        for (auto* shape : {&post, &board}) {
                          for (glm::vec2& q : *shape) q += d;
                        }
                        p.FillPolygon(post, Color::FromBytes(232, 80, 58));
                        p.Stroke(post, true, 1.125f, Color::FromBytes(0, 0, 0, 85));
                        p.FillPolygon(board, Color::FromBytes(255, 255, 255));
                        p.Stroke(board, true, 1.125f, Color::FromBytes(0, 0, 0, 85));
                      }});
  engine::SurfaceTarget rects{kSize}, triangles{kSize};
  engine::Painter withRects(rects.GetRenderer()), withTriangles(triangles.GetRenderer());
  withTriangles.SetAxisBandsAsRects(false);
  int rectangles = 0;
  // On an opaque background, and on a clear one as a look's picture is painted.
  for (const Color background : {Color(0.2f, 0.3f, 0.4f), Color(0.7f, 0.7f, 0.75f, 0.f)}) {
    for (const Drawing& drawing : drawings) {
      for (const glm::vec2 at : {glm::vec2(80.f, 45.f), glm::vec2(80.3f, 44.6f), glm::vec2(79.5f, 45.5f), glm::vec2(81.75f, 43.2f)}) {
        SCOPED_TRACE(std::string(drawing.name) + " at " + std::to_string(at.x) + ", " + std::to_string(at.y) +
                     (background.a < 1.f ? " on clear" : ""));
        for (engine::Painter* p : {&withRects, &withTriangles}) {
          p->Clear(background);
          p->ResetStats();
          drawing.draw(*p, at);
          p->Flush();
        }
        rectangles += withRects.GetStats().rectCount;
        int worst = 0;
        for (int y = 0; y < kSize.y; ++y) {
          for (int x = 0; x < kSize.x; ++x) {
            SDL_Color a, b;
            SDL_GetRGBA(RawPixel(rects.GetSurface(), x, y), rects.GetSurface()->format, &a.r, &a.g, &a.b, &a.a);
            SDL_GetRGBA(RawPixel(triangles.GetSurface(), x, y), triangles.GetSurface()->format, &b.r, &b.g, &b.b, &b.a);
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
          }
        }
        EXPECT_LE(worst, 8);
      }
    }
  }
  EXPECT_GT(rectangles, 0);
}

TEST(WorldPainterCull, ItemsBeyondTheViewAreSkippedAndItemsAcrossItsEdgeDrawn) {
  engine::SurfaceTarget target{kSize};
  engine::Painter painter(target.GetRenderer());
  // 16 px per unit; the view spans x -5..5, y -2.8125..2.8125.
  const engine::Camera2D camera({0.f, 0.f}, 2.8125f, kSize);
  engine::Shape ring;
  ring.kind = engine::ShapeKind::Circle;
  ring.radius = 1.f;
  ring.fill = Color(1, 0, 0);
  ring.outline = Color(1, 1, 1);
  ring.outlineWidth = 0.5f;
  engine::Shape line;
  line.kind = engine::ShapeKind::Line;
  line.points = {{0.f, -1.f}, {0.f, 1.f}};
  line.width = 0.5f;
  struct Case {
    const engine::Shape* shape;
    glm::vec2 position;
    bool isSeen;
  };
  const Case cases[] = {
      {&ring, {8.f, 0.f}, false},     // the outline's outer side at 6.75, beyond its furthest mitred corner
      {&ring, {0.f, -6.f}, false},    // below the view
      {&ring, {6.1f, 0.f}, true},     // the outline's outer half reaches back in
      {&ring, {-5.f, 2.8f}, true},    // across a corner
      {&line, {-7.f, 0.f}, false},    // the band ends at -6.75
      {&line, {-5.2f, 0.f}, true},    // the band reaches to -4.95
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.position.x) + ", " + std::to_string(c.position.y));
    engine::DrawItem item;
    item.shape = c.shape;
    item.placement.position = c.position;
    painter.Clear(kBackground);
    painter.ResetStats();
    engine::WorldPainter(painter, nullptr).DrawOne(item, camera);
    painter.Flush();
    EXPECT_EQ(TouchedPixels(target) > 0, c.isSeen);
    if (!c.isSeen) {
      EXPECT_EQ(painter.GetStats().triangleCount + painter.GetStats().culledCount, 0);
    }
  }
}

}  // namespace
