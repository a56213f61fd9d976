/*
 * One table pairs each icon's name with the function that paints it, and both public methods walk
 * it, so the sizes and the painters cover the same names. When the atlas calls a registered
 * callback, it wraps the painter and the picture's size in a Pen and hands that to the icon's
 * function. The icon functions work in unit coordinates, and the Pen turns these into picture
 * coordinates.
 */
#include "app/looks/UiIcons.h"

#include <cmath>
#include <vector>

#include "engine/render/Render.h"

namespace app {
namespace {

using engine::Color;
using engine::Painter;
using engine::ShapePath;

const Color kGlyph = Color::FromBytes(255, 255, 255);

// Icons are laid out on a unit square (0..1, Y down) scaled to the picture.
struct Pen {
  Painter& painter;
  glm::vec2 size;
  // The shorter side sets the scale and the spare length is split evenly: in a 100 by 60 picture
  // the scale is 60 and the offset (20, 0), so (0.5, 0.5) lands on (50, 30).
  glm::vec2 P(float x, float y) const { return glm::vec2(x, y) * std::min(size.x, size.y) + Offset(); }
  float S(float v) const { return v * std::min(size.x, size.y); }
  glm::vec2 Offset() const { return (size - glm::vec2(std::min(size.x, size.y))) * 0.5f; }

  // Takes the points by value because it overwrites them with their scaled positions.
  void Poly(std::vector<glm::vec2> unit, Color c = kGlyph) {
    for (auto& p : unit) p = P(p.x, p.y);
    painter.FillPolygon(unit, c);
  }
  void Disc(float x, float y, float r, Color c = kGlyph) { painter.FillPolygon(ShapePath::Circle(P(x, y), S(r)), c); }
  // x and y give the middle of the box, not a corner.
  void Box(float x, float y, float w, float h, float radius = 0.f, Color c = kGlyph) {
    painter.FillPolygon(ShapePath::RoundedRect(P(x, y), {S(w), S(h)}, S(radius), 0.f), c);
  }
  void Line(std::vector<glm::vec2> unit, float width, bool closed = false, Color c = kGlyph) {
    for (auto& p : unit) p = P(p.x, p.y);
    painter.Stroke(unit, closed, S(width), c);
  }
  // Angles run counter-clockwise from the right; the sine is subtracted because Y points down, so
  // 90 degrees is the top. The result is still in unit coordinates, ready for Line, and holds
  // steps + 1 points, both ends included.
  std::vector<glm::vec2> Arc(float cx, float cy, float r, float fromDeg, float toDeg, int steps = 24) const {
    std::vector<glm::vec2> out;
    for (int i = 0; i <= steps; ++i) {
      const float a = glm::radians(fromDeg + (toDeg - fromDeg) * i / steps);
      out.push_back({cx + std::cos(a) * r, cy - std::sin(a) * r});
    }
    return out;
  }
};

void Sound(Pen& p) {
  p.Poly({{0.16f, 0.38f}, {0.32f, 0.38f}, {0.52f, 0.2f}, {0.52f, 0.8f}, {0.32f, 0.62f}, {0.16f, 0.62f}});
  p.Line(p.Arc(0.52f, 0.5f, 0.16f, -50.f, 50.f), 0.07f);
  p.Line(p.Arc(0.52f, 0.5f, 0.3f, -50.f, 50.f), 0.07f);
}

// Each stem overlaps the right edge of its disc: the first spans x 0.36 to 0.44 and its disc ends
// at 0.42.
void Music(Pen& p) {
  p.Disc(0.3f, 0.72f, 0.12f);
  p.Disc(0.7f, 0.64f, 0.12f);
  p.Box(0.4f, 0.45f, 0.08f, 0.56f);
  p.Box(0.8f, 0.38f, 0.08f, 0.56f);
  p.Poly({{0.36f, 0.17f}, {0.84f, 0.09f}, {0.84f, 0.25f}, {0.36f, 0.33f}});
}

void Settings(Pen& p) {
  for (int i = 0; i < 8; ++i) {
    const float a = glm::radians(i * 45.f);
    const glm::vec2 d(std::cos(a), std::sin(a));
    const glm::vec2 n(-d.y, d.x);
    const glm::vec2 c(0.5f, 0.5f);
    // A tooth narrows from 0.14 at radius 0.2 to 0.12 at radius 0.42; the disc of radius 0.3 drawn
    // next covers its root.
    p.Poly({c + d * 0.2f - n * 0.07f, c + d * 0.42f - n * 0.06f, c + d * 0.42f + n * 0.06f, c + d * 0.2f + n * 0.07f});
  }
  p.Disc(0.5f, 0.5f, 0.3f);
  p.Disc(0.5f, 0.5f, 0.12f, Color::FromBytes(0, 0, 0, 90));
}

void Replay(Pen& p) {
  // Sweeps 280 degrees and leaves a gap of 80; the arrowhead sits on the first point, at 120
  // degrees.
  auto arc = p.Arc(0.5f, 0.5f, 0.27f, 120.f, 400.f, 32);
  p.Line(arc, 0.1f);
  const glm::vec2 tip = arc.front();
  p.Poly({tip + glm::vec2(-0.16f, -0.02f), tip + glm::vec2(0.1f, -0.12f), tip + glm::vec2(0.08f, 0.16f)});
}

void Quit(Pen& p) {
  // 420 degrees is 60 again, so the gap runs from 60 to 120, centred on the top, where the bar
  // goes.
  p.Line(p.Arc(0.5f, 0.54f, 0.28f, 120.f, 420.f, 32), 0.1f);
  p.Box(0.5f, 0.3f, 0.1f, 0.36f, 0.05f);
}

void Pause(Pen& p) {
  p.Box(0.35f, 0.5f, 0.15f, 0.56f, 0.04f);
  p.Box(0.65f, 0.5f, 0.15f, 0.56f, 0.04f);
}

void Back(Pen& p) {
  p.Poly({{0.18f, 0.5f}, {0.52f, 0.2f}, {0.52f, 0.38f}, {0.82f, 0.38f}, {0.82f, 0.62f}, {0.52f, 0.62f},
          {0.52f, 0.8f}});
}

void Next(Pen& p) { p.Poly({{0.32f, 0.18f}, {0.76f, 0.5f}, {0.32f, 0.82f}, {0.42f, 0.5f}}); }
// Next mirrored, each x replaced by 1 - x: 0.32 becomes 0.68.
void Previous(Pen& p) { p.Poly({{0.68f, 0.18f}, {0.24f, 0.5f}, {0.68f, 0.82f}, {0.58f, 0.5f}}); }

// Ten points 36 degrees apart, even ones on the outer radius and odd ones on the inner. The centre
// at 0.54 evens the margins: the top point is at 0.08 and the lowest two near 0.91.
std::vector<glm::vec2> StarPoints() {
  std::vector<glm::vec2> points;
  for (int i = 0; i < 10; ++i) {
    const float a = glm::radians(90.f + i * 36.f);
    const float r = i % 2 == 0 ? 0.46f : 0.2f;
    points.push_back({0.5f + std::cos(a) * r, 0.54f - std::sin(a) * r});
  }
  return points;
}

void Star(Pen& p) {
  const auto points = StarPoints();
  p.Poly(points, Color::FromBytes(255, 205, 40));
  p.Line(points, 0.04f, true, Color::FromBytes(200, 130, 10));
}

// The place of a star not chosen yet, the same shape in a cool grey: it shows through an unlit star (which is
// nearly transparent) on a white card, so the five places read as five choices.
void StarPlace(Pen& p) {
  const auto points = StarPoints();
  p.Poly(points, Color::FromBytes(214, 221, 233));
  p.Line(points, 0.04f, true, Color::FromBytes(140, 153, 178));
}

void Hand(Pen& p) {
  p.Box(0.42f, 0.3f, 0.14f, 0.44f, 0.07f);
  p.Box(0.55f, 0.66f, 0.48f, 0.42f, 0.14f);
  p.Box(0.58f, 0.46f, 0.12f, 0.2f, 0.06f);
  p.Box(0.7f, 0.48f, 0.12f, 0.18f, 0.06f);
}

void Lock(Pen& p) {
  // The arc ends at x 0.33 and 0.67, where the straight legs take over; they reach 0.5, below the
  // body's top edge at 0.47, so no gap shows.
  p.Line(p.Arc(0.5f, 0.42f, 0.17f, 0.f, 180.f), 0.09f);
  p.Line({{0.33f, 0.42f}, {0.33f, 0.5f}}, 0.09f);
  p.Line({{0.67f, 0.42f}, {0.67f, 0.5f}}, 0.09f);
  p.Box(0.5f, 0.66f, 0.56f, 0.38f, 0.06f);
  p.Disc(0.5f, 0.64f, 0.06f, Color::FromBytes(0, 0, 0, 110));
}

void Play(Pen& p) { p.Poly({{0.3f, 0.2f}, {0.82f, 0.5f}, {0.3f, 0.8f}}); }

void More(Pen& p) {
  // Centres at 0.32 and 0.68 with sides of 0.28 leave a gap of 0.08 between the boxes.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) p.Box(0.32f + x * 0.36f, 0.32f + y * 0.36f, 0.28f, 0.28f, 0.07f);
}

void Video(Pen& p) {
  p.Box(0.42f, 0.5f, 0.56f, 0.44f, 0.08f);
  p.Poly({{0.7f, 0.5f}, {0.9f, 0.32f}, {0.9f, 0.68f}});
  p.Poly({{0.34f, 0.38f}, {0.52f, 0.5f}, {0.34f, 0.62f}}, Color::FromBytes(0, 0, 0, 110));
}

// The "switched off" mark laid over a switch's glyph.
void Off(Pen& p) {
  // The wider dark line must go first: the lighter one on top leaves 0.03 of it showing on either
  // side.
  p.Line({{0.2f, 0.2f}, {0.8f, 0.8f}}, 0.16f, false, Color::FromBytes(150, 20, 20));
  p.Line({{0.2f, 0.2f}, {0.8f, 0.8f}}, 0.1f, false, Color::FromBytes(255, 80, 70));
}

struct Icon {
  const char* name;
  void (*paint)(Pen&);
};
// An icon added here gets both its size and its painter.
constexpr Icon kIcons[] = {{"icon-sound", Sound},
                           {"icon-music", Music},
                           {"icon-settings", Settings},
                           {"icon-replay", Replay},
                           {"icon-quit", Quit},
                           {"icon-pause", Pause},
                           {"icon-back", Back},
                           {"icon-next", Next},
                           {"icon-previous", Previous},
                           {"icon-star", Star},
                           {"icon-star-place", StarPlace},
                           {"icon-hand", Hand},
                           {"icon-lock", Lock},
                           {"icon-play", Play},
                           {"icon-more", More},
                           {"icon-video", Video},
                           {"icon-off", Off}};

}  // namespace

void UiIcons::FillSizes(engine::SpriteSizeTable& table) {
  for (const Icon& icon : kIcons) table.Add(icon.name, kIconSize);
}

void UiIcons::Register(engine::SpriteAtlas& atlas) {
  for (const Icon& icon : kIcons) {
    // Copies the function pointer, so the callback keeps no reference to the loop's variable.
    atlas.Register(icon.name, kIconSize, [paint = icon.paint](Painter& painter, glm::vec2 size) {
      Pen pen{painter, size};
      paint(pen);
    });
  }
}

}  // namespace app
