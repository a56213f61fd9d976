#include "app/looks/LookShapes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Core.h"

namespace app {

namespace {

using engine::Color;
using engine::Shape;
using engine::ShapeKind;
using Shapes = std::vector<Shape>;

const Color kWhite = Color::FromBytes(255, 255, 255);
const Color kGold = Color::FromBytes(255, 204, 0);
const Color kStripe = Color::FromBytes(230, 255, 90);

Color Darker(Color c, float share) { return {c.r * (1.f - share), c.g * (1.f - share), c.b * (1.f - share), c.a}; }
Color Lighter(Color c, float share) {
  return {c.r + (1.f - c.r) * share, c.g + (1.f - c.g) * share, c.b + (1.f - c.b) * share, c.a};
}

Color ColorOf(const nlohmann::json& look, const char* key, Color fallback) {
  auto it = look.find(key);
  if (it == look.end() || !it->is_string()) return fallback;
  return Color::FromHex(it->get<std::string>());
}

glm::vec2 Vec2Of(const nlohmann::json& look, const char* key, glm::vec2 fallback) {
  auto it = look.find(key);
  if (it == look.end() || !it->is_array() || it->size() < 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
    return fallback;
  }
  return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

float FloatOf(const nlohmann::json& look, const char* key, float fallback) {
  auto it = look.find(key);
  return it != look.end() && it->is_number() ? it->get<float>() : fallback;
}

std::vector<glm::vec2> PointsOf(const nlohmann::json& look) {
  std::vector<glm::vec2> points;
  auto it = look.find("points");
  if (it == look.end() || !it->is_array()) return points;
  for (const auto& p : *it) {
    if (p.is_array() && p.size() >= 2 && p[0].is_number() && p[1].is_number()) {
      points.emplace_back(p[0].get<float>(), p[1].get<float>());
    }
  }
  return points;
}

bool HasFeature(const nlohmann::json& look, const std::string& name) {
  auto it = look.find("features");
  if (it == look.end() || !it->is_array()) return false;
  return std::any_of(it->begin(), it->end(), [&](const nlohmann::json& f) { return f.is_string() && f == name; });
}

// Small builders, all in local units; z orders the shapes of one object.
Shape Box(glm::vec2 center, glm::vec2 size, Color fill, float corner = 0.f, float z = 0.f) {
  Shape s;
  s.kind = ShapeKind::Box;
  s.offset = center;
  s.size = size;
  s.radius = corner;
  s.fill = fill;
  s.z = z;
  return s;
}

Shape Circle(glm::vec2 center, float radius, Color fill, float z = 0.f) {
  Shape s;
  s.kind = ShapeKind::Circle;
  s.offset = center;
  s.radius = radius;
  s.fill = fill;
  s.z = z;
  return s;
}

// A capsule between two points, `radius` thick.
Shape Segment(glm::vec2 a, glm::vec2 b, float radius, Color fill, float z = 0.f) {
  Shape s;
  s.kind = ShapeKind::Capsule;
  s.offset = (a + b) * 0.5f;
  s.radius = radius;
  s.height = glm::length(b - a) + 2.f * radius;
  s.rotation = glm::degrees(std::atan2(b.y - a.y, b.x - a.x)) - 90.f;
  s.fill = fill;
  s.z = z;
  return s;
}

Shape Polygon(std::vector<glm::vec2> points, Color fill, float z = 0.f) {
  Shape s;
  s.kind = ShapeKind::Polygon;
  s.offset = {0.f, 0.f};
  s.points = std::move(points);
  s.fill = fill;
  s.z = z;
  return s;
}

Shape Line(std::vector<glm::vec2> points, float width, Color color, float z = 0.f) {
  Shape s;
  s.kind = ShapeKind::Line;
  s.offset = {0.f, 0.f};
  s.points = std::move(points);
  s.width = width;
  s.fill = color;
  s.z = z;
  return s;
}

Shape& Outlined(Shape& s, Color line, float width = kStickmanOutline) {
  s.outline = line;
  s.outlineWidth = width;
  return s;
}

// ---- plain shapes -------------------------------------------------------------------------------------------

bool ReadPlainShape(const nlohmann::json& look, const LookContext& context, Shapes& out) {
  const std::string kind = look.value("shape", "");
  Shape s;
  if (kind == "box") {
    s.kind = ShapeKind::Box;
    s.size = Vec2Of(look, "size", {1.f, 1.f});
    s.radius = FloatOf(look, "corner", 0.f);
  } else if (kind == "circle") {
    s.kind = ShapeKind::Circle;
    s.radius = FloatOf(look, "radius", 0.5f);
  } else if (kind == "capsule") {
    s.kind = ShapeKind::Capsule;
    s.radius = FloatOf(look, "radius", 0.5f);
    s.height = FloatOf(look, "height", 2.f * s.radius);
  } else if (kind == "polygon") {
    s.kind = ShapeKind::Polygon;
    s.points = PointsOf(look);
    if (s.points.size() < 3) {
      engine::Log::Warning("look of " + context.source + ": a polygon needs three points; left out");
      return false;
    }
  } else if (kind == "line") {
    s.kind = ShapeKind::Line;
    s.points = PointsOf(look);
    s.width = FloatOf(look, "width", 0.1f);
    s.isClosed = look.value("closed", false);
  } else {
    engine::Log::Warning("look of " + context.source + ": unknown shape \"" + kind + "\"; left out");
    return false;
  }
  s.fill = ColorOf(look, "color", kWhite);
  if (look.contains("gradient")) {
    s.hasGradient = true;
    s.gradientBottom = ColorOf(look, "gradient", s.fill);
  }
  s.outline = ColorOf(look, "outline", Color::Clear());
  s.outlineWidth = FloatOf(look, "outlineWidth", look.contains("outline") ? 0.08f : 0.f);
  s.offset = Vec2Of(look, "offset", {0.f, 0.f});
  s.rotation = FloatOf(look, "rotation", 0.f);
  s.z = FloatOf(look, "z", 0.f);
  out.push_back(std::move(s));
  return true;
}

// ---- stickman parts -----------------------------------------------------------------------------------------

struct Part {
  const nlohmann::json& look;
  const LookContext& context;
  Color fill;
  Color line;
  const LookGeometry& g() const { return context.geometry; }
  const LookPalette& palette() const { return context.palette; }
};

// The capsule's two end centres along local Y (top first).
std::pair<glm::vec2, glm::vec2> CapsuleEnds(const LookGeometry& g, float radius) {
  float half = std::max(0.f, g.height * 0.5f - radius);
  return {g.center + glm::vec2(0.f, half), g.center - glm::vec2(0.f, half)};
}

void Torso(const Part& p, Shapes& out) {
  const LookGeometry& g = p.g();
  const float radius = FloatOf(p.look, "width", 2.f * std::max(g.radius, 0.2f)) * 0.5f;
  const float height = std::max(g.height, 2.f * radius);
  auto [top, bottom] = CapsuleEnds({LookGeometry::Capsule, g.center, radius, height, {}}, radius);
  Shape body = Segment(top, bottom, radius, p.fill, 0.f);
  out.push_back(Outlined(body, p.line));
  const glm::vec2 c = g.center;
  const float h = height * 0.5f;
  const Color accent = p.palette().accent;
  if (HasFeature(p.look, "belly")) {
    Shape belly = Circle(c + glm::vec2(radius * 0.35f, -h * 0.2f), radius * 0.95f, p.fill, 0.01f);
    out.push_back(Outlined(belly, p.line));
  }
  if (HasFeature(p.look, "muscles")) {
    out.push_back(Line({c + glm::vec2(0.05f, h * 0.35f), c + glm::vec2(radius * 0.7f, h * 0.2f)}, 0.05f,
                       Lighter(p.fill, 0.35f), 0.02f));
    out.push_back(Line({c + glm::vec2(0.f, -h * 0.05f), c + glm::vec2(radius * 0.6f, -h * 0.15f)}, 0.04f,
                       Lighter(p.fill, 0.25f), 0.02f));
  }
  if (HasFeature(p.look, "tank_top")) {
    out.push_back(Segment(top + glm::vec2(0.f, -0.02f), top + glm::vec2(0.f, -0.06f), radius * 0.55f,
                          p.palette().skin, 0.015f));
  }
  if (HasFeature(p.look, "suit")) {
    out.push_back(Polygon({c + glm::vec2(radius * 0.15f, h * 0.75f), c + glm::vec2(radius * 0.95f, h * 0.75f),
                           c + glm::vec2(radius * 0.55f, h * 0.05f)},
                          kWhite, 0.02f));
  }
  if (HasFeature(p.look, "tie")) {
    out.push_back(Polygon({c + glm::vec2(radius * 0.48f, h * 0.7f), c + glm::vec2(radius * 0.7f, h * 0.7f),
                           c + glm::vec2(radius * 0.78f, h * 0.05f), c + glm::vec2(radius * 0.58f, -h * 0.1f),
                           c + glm::vec2(radius * 0.4f, h * 0.05f)},
                          accent, 0.03f));
  }
  if (HasFeature(p.look, "jacket")) {
    out.push_back(Box(c + glm::vec2(0.f, h * 0.72f), {radius * 2.f, 0.12f}, Darker(p.fill, 0.25f), 0.05f, 0.02f));
  }
  if (HasFeature(p.look, "reflective_stripes")) {
    for (float y : {0.15f, -0.35f}) {
      out.push_back(Box(c + glm::vec2(0.f, h * y), {radius * 1.9f, 0.09f}, kStripe, 0.f, 0.025f));
    }
  }
  if (HasFeature(p.look, "overalls")) {
    out.push_back(Box(c + glm::vec2(radius * 0.05f, -h * 0.15f), {radius * 1.7f, h * 1.1f}, accent, 0.1f, 0.02f));
    out.push_back(Line({c + glm::vec2(radius * 0.5f, h * 0.4f), c + glm::vec2(radius * 0.1f, h * 0.95f)}, 0.06f,
                       accent, 0.02f));
  }
  if (HasFeature(p.look, "belt")) {
    out.push_back(Box(c + glm::vec2(0.f, -h * 0.45f), {radius * 2.05f, 0.14f}, Color::FromBytes(30, 22, 18), 0.f, 0.03f));
    out.push_back(Box(c + glm::vec2(radius * 0.6f, -h * 0.45f), {0.16f, 0.16f}, kGold, 0.03f, 0.035f));
  }
  if (HasFeature(p.look, "swimsuit")) {
    out.push_back(Line({c + glm::vec2(-radius * 0.9f, -h * 0.3f), c + glm::vec2(radius * 0.9f, -h * 0.1f)}, 0.07f,
                       Lighter(p.fill, 0.45f), 0.02f));
  }
  if (HasFeature(p.look, "torn_shirt")) {
    out.push_back(Polygon({c + glm::vec2(-radius, -h * 0.55f), c + glm::vec2(-radius * 0.3f, -h * 0.25f),
                           c + glm::vec2(radius * 0.1f, -h * 0.6f), c + glm::vec2(radius * 0.5f, -h * 0.3f),
                           c + glm::vec2(radius, -h * 0.6f), c + glm::vec2(radius * 0.7f, -h), c + glm::vec2(-radius * 0.7f, -h)},
                          p.palette().skin, 0.02f));
  }
  if (HasFeature(p.look, "stitches")) {
    out.push_back(Line({c + glm::vec2(-radius * 0.2f, h * 0.5f), c + glm::vec2(radius * 0.6f, h * 0.1f)}, 0.035f,
                       p.line, 0.03f));
    for (float t : {0.2f, 0.5f, 0.8f}) {
      glm::vec2 m = glm::mix(c + glm::vec2(-radius * 0.2f, h * 0.5f), c + glm::vec2(radius * 0.6f, h * 0.1f), t);
      out.push_back(Line({m + glm::vec2(-0.05f, -0.08f), m + glm::vec2(0.05f, 0.08f)}, 0.03f, p.line, 0.03f));
    }
  }
  if (HasFeature(p.look, "bandages")) {
    for (int i = 0; i < 5; ++i) {
      float y = h * (0.8f - i * 0.38f);
      out.push_back(Line({c + glm::vec2(-radius * 0.95f, y), c + glm::vec2(radius * 0.95f, y - 0.12f)}, 0.05f,
                         Darker(p.fill, 0.18f), 0.02f));
    }
  }
  if (HasFeature(p.look, "backpack")) {
    Shape pack = Box(c + glm::vec2(-radius * 1.25f, h * 0.2f), {radius * 1.1f, h * 1.15f}, accent, 0.12f, -0.05f);
    out.push_back(Outlined(pack, p.line));
    out.push_back(Line({c + glm::vec2(-radius * 0.8f, h * 0.75f), c + glm::vec2(radius * 0.4f, h * 0.6f)}, 0.06f,
                       Darker(accent, 0.3f), 0.02f));
  }
}

void Head(const Part& p, Shapes& out) {
  const LookGeometry& g = p.g();
  const float r = FloatOf(p.look, "radius", g.radius > 0.f ? g.radius : 0.38f);
  const glm::vec2 c = g.kind == LookGeometry::None ? glm::vec2(0.f, r) : g.center;
  const Color accent = p.palette().accent;
  if (HasFeature(p.look, "long_hair")) {
    out.push_back(Polygon({c + glm::vec2(-r * 1.1f, r * 0.3f), c + glm::vec2(0.f, r * 1.15f),
                           c + glm::vec2(r * 0.5f, r * 0.9f), c + glm::vec2(-r * 0.4f, -r * 1.7f),
                           c + glm::vec2(-r * 1.2f, -r * 1.5f)},
                          accent, -0.02f));
  }
  Shape head = Circle(c, r, p.fill, 0.f);
  out.push_back(Outlined(head, p.line));
  if (HasFeature(p.look, "double_chin")) {
    out.push_back(Line({c + glm::vec2(r * 0.05f, -r * 0.78f), c + glm::vec2(r * 0.55f, -r * 0.7f)}, 0.04f,
                       Darker(p.fill, 0.35f), 0.01f));
  }
  if (HasFeature(p.look, "bandages")) {
    for (int i = 0; i < 3; ++i) {
      float y = r * (0.45f - i * 0.45f);
      out.push_back(Line({c + glm::vec2(-r * 0.85f, y + 0.06f), c + glm::vec2(r * 0.85f, y - 0.06f)}, 0.05f,
                         Darker(p.fill, 0.2f), 0.01f));
    }
  }
  if (HasFeature(p.look, "beard")) {
    Shape beard = Polygon({c + glm::vec2(-r * 0.2f, -r * 0.2f), c + glm::vec2(r * 1.0f, -r * 0.1f),
                           c + glm::vec2(r * 0.7f, -r * 1.25f), c + glm::vec2(r * 0.1f, -r * 1.5f),
                           c + glm::vec2(-r * 0.35f, -r * 0.9f)},
                          kWhite, 0.02f);
    out.push_back(Outlined(beard, Darker(kWhite, 0.25f), 0.04f));
  }
  // Eyes look toward the sea (+X).
  const glm::vec2 eye = c + glm::vec2(r * 0.5f, r * 0.18f);
  if (HasFeature(p.look, "hollow_eyes")) {
    out.push_back(Circle(eye, r * 0.24f, Darker(p.fill, 0.55f), 0.03f));
    out.push_back(Circle(eye, r * 0.08f, Color::FromBytes(230, 40, 40), 0.04f));
  } else if (HasFeature(p.look, "glowing_eyes")) {
    out.push_back(Circle(eye, r * 0.24f, Color::FromBytes(255, 240, 120, 110), 0.03f));
    out.push_back(Circle(eye, r * 0.12f, Color::FromBytes(255, 250, 160), 0.04f));
  } else if (HasFeature(p.look, "eyes")) {
    out.push_back(Circle(eye, r * 0.11f, p.line, 0.03f));
  }
  if (HasFeature(p.look, "glasses")) {
    Shape lens = Circle(eye, r * 0.25f, Color::FromBytes(200, 235, 255, 120), 0.05f);
    out.push_back(Outlined(lens, p.line, 0.05f));
    out.push_back(Line({eye + glm::vec2(-r * 0.25f, 0.f), c + glm::vec2(-r * 0.6f, r * 0.25f)}, 0.05f, p.line, 0.05f));
  }
  if (HasFeature(p.look, "santa_hat")) {
    const Color red = Color::FromBytes(220, 30, 40);
    out.push_back(Polygon({c + glm::vec2(-r * 1.0f, r * 0.55f), c + glm::vec2(r * 1.0f, r * 0.55f),
                           c + glm::vec2(-r * 1.3f, r * 1.9f)},
                          red, 0.06f));
    out.push_back(Box(c + glm::vec2(0.f, r * 0.55f), {r * 2.2f, r * 0.4f}, kWhite, r * 0.2f, 0.07f));
    out.push_back(Circle(c + glm::vec2(-r * 1.3f, r * 1.9f), r * 0.25f, kWhite, 0.07f));
  }
  if (HasFeature(p.look, "helmet")) {
    const Color red = Color::FromBytes(215, 35, 30);
    Shape dome = Polygon({c + glm::vec2(-r * 1.05f, r * 0.3f), c + glm::vec2(-r * 0.7f, r * 0.95f),
                          c + glm::vec2(0.f, r * 1.22f), c + glm::vec2(r * 0.7f, r * 0.95f),
                          c + glm::vec2(r * 1.05f, r * 0.3f)},
                         red, 0.06f);
    out.push_back(Outlined(dome, p.line, 0.05f));
    out.push_back(Box(c + glm::vec2(-r * 0.2f, r * 0.3f), {r * 2.6f, r * 0.22f}, Darker(red, 0.2f), r * 0.1f, 0.07f));
    out.push_back(Box(c + glm::vec2(r * 0.1f, r * 0.8f), {r * 0.35f, r * 0.35f}, kGold, r * 0.08f, 0.08f));
  }
  if (HasFeature(p.look, "hard_hat")) {
    const Color yellow = Color::FromBytes(255, 200, 20);
    Shape dome = Polygon({c + glm::vec2(-r * 0.95f, r * 0.35f), c + glm::vec2(-r * 0.6f, r * 1.0f),
                          c + glm::vec2(0.f, r * 1.2f), c + glm::vec2(r * 0.6f, r * 1.0f),
                          c + glm::vec2(r * 0.95f, r * 0.35f)},
                         yellow, 0.06f);
    out.push_back(Outlined(dome, p.line, 0.05f));
    out.push_back(Box(c + glm::vec2(r * 0.15f, r * 0.35f), {r * 2.5f, r * 0.18f}, Darker(yellow, 0.15f), r * 0.08f, 0.07f));
  }
  if (HasFeature(p.look, "straw_hat")) {
    const Color straw = Color::FromBytes(240, 205, 110);
    out.push_back(Box(c + glm::vec2(0.f, r * 0.55f), {r * 3.2f, r * 0.22f}, straw, r * 0.1f, 0.06f));
    Shape crown = Box(c + glm::vec2(0.f, r * 0.95f), {r * 1.4f, r * 0.7f}, straw, r * 0.25f, 0.065f);
    out.push_back(Outlined(crown, Darker(straw, 0.35f), 0.04f));
    out.push_back(Box(c + glm::vec2(0.f, r * 0.72f), {r * 1.4f, r * 0.16f}, Color::FromBytes(200, 60, 40), 0.f, 0.07f));
  }
  if (HasFeature(p.look, "cap")) {
    Shape dome = Polygon({c + glm::vec2(-r * 0.95f, r * 0.35f), c + glm::vec2(-r * 0.55f, r * 0.95f),
                          c + glm::vec2(0.1f * r, r * 1.1f), c + glm::vec2(r * 0.75f, r * 0.85f),
                          c + glm::vec2(r * 0.95f, r * 0.35f)},
                         accent, 0.06f);
    out.push_back(Outlined(dome, p.line, 0.04f));
    out.push_back(Box(c + glm::vec2(r * 1.15f, r * 0.38f), {r * 0.9f, r * 0.16f}, Darker(accent, 0.2f), r * 0.08f, 0.07f));
  }
}

void Limb(const Part& p, Shapes& out) {
  const LookGeometry& g = p.g();
  const float radius = FloatOf(p.look, "width", 2.f * std::max(g.radius, 0.05f)) * 0.5f;
  const float height = std::max(g.height, 2.f * radius);
  auto [top, bottom] = CapsuleEnds({LookGeometry::Capsule, g.center, radius, height, {}}, radius);
  Shape limb = Segment(top, bottom, radius, p.fill);
  out.push_back(Outlined(limb, p.line));
  if (HasFeature(p.look, "muscles")) {
    Shape bulge = Circle(glm::mix(top, bottom, 0.45f) + glm::vec2(radius * 0.35f, 0.f), radius * 1.05f, p.fill, 0.01f);
    out.push_back(Outlined(bulge, p.line));
  }
  if (HasFeature(p.look, "hand")) {
    Shape hand = Circle(bottom + glm::vec2(0.f, -radius * 0.3f), radius * 1.2f, p.fill, 0.02f);
    out.push_back(Outlined(hand, p.line));
  }
}

void Foot(const Part& p, Shapes& out) {
  const LookGeometry& g = p.g();
  glm::vec2 size = g.kind == LookGeometry::Box ? g.size : glm::vec2(0.42f, 0.16f);
  glm::vec2 center = g.kind == LookGeometry::Box ? g.center : glm::vec2(0.12f, -0.08f);
  // A shoe slightly taller than the collider reads better at small sizes.
  Shape shoe = Box(center, size + glm::vec2(0.04f, 0.04f), p.fill, size.y * 0.5f);
  out.push_back(Outlined(shoe, p.line, kStickmanOutline * 0.6f));
}

void Arrow(const nlohmann::json& look, const LookContext& context, Shapes& out) {
  const Color fill = ColorOf(look, "color", kGold);
  const Color line = ColorOf(look, "line", Darker(fill, 0.4f));
  const float width = FloatOf(look, "width", 0.18f);
  const float head = FloatOf(look, "head", 0.6f);
  const glm::vec2 tip = context.arrowEnd;
  const float length = glm::length(tip);
  if (length < 1e-4f) return;
  const glm::vec2 dir = tip / length, side(-dir.y, dir.x);
  const glm::vec2 neck = tip - dir * std::min(head, length);
  Shape shaft = Polygon({side * width * 0.5f, neck + side * width * 0.5f, neck - side * width * 0.5f, -side * width * 0.5f},
                        fill, 0.f);
  out.push_back(Outlined(shaft, line, 0.05f));
  Shape point = Polygon({neck + side * head * 0.55f, tip, neck - side * head * 0.55f}, fill, 0.01f);
  out.push_back(Outlined(point, line, 0.05f));
}

void HeldBox(const nlohmann::json& look, const LookContext& context, Shapes& out) {
  const LookGeometry& g = context.geometry;
  glm::vec2 size = g.kind == LookGeometry::Box ? g.size : glm::vec2(0.5f, 0.4f);
  const Color fill = ColorOf(look, "color", Color::FromBytes(90, 58, 26));
  Shape handle = Box(g.center + glm::vec2(0.f, size.y * 0.55f), {size.x * 0.35f, size.y * 0.3f}, Color::Clear(),
                     size.y * 0.1f, -0.01f);
  out.push_back(Outlined(handle, Darker(fill, 0.4f), 0.05f));
  Shape body = Box(g.center, size, fill, size.y * 0.12f);
  out.push_back(Outlined(body, Darker(fill, 0.45f), 0.05f));
  out.push_back(Box(g.center + glm::vec2(0.f, size.y * 0.2f), {size.x * 0.15f, size.y * 0.12f}, kGold, 0.f, 0.01f));
}

void Pitchfork(const nlohmann::json& look, const LookContext& context, Shapes& out) {
  const LookGeometry& g = context.geometry;
  const float length = g.kind == LookGeometry::Box ? std::max(g.size.y, g.size.x) : 1.6f;
  const Color wood = ColorOf(look, "color", Color::FromBytes(139, 90, 43));
  const Color steel = Color::FromBytes(170, 180, 190);
  const glm::vec2 top = g.center + glm::vec2(0.f, length * 0.5f), bottom = g.center - glm::vec2(0.f, length * 0.5f);
  out.push_back(Segment(top - glm::vec2(0.f, 0.25f), bottom, 0.045f, wood));
  out.push_back(Box(top - glm::vec2(0.f, 0.25f), {0.36f, 0.06f}, steel, 0.02f, 0.01f));
  for (float x : {-0.16f, 0.f, 0.16f}) {
    out.push_back(Segment(top + glm::vec2(x, -0.25f), top + glm::vec2(x, 0.1f), 0.025f, steel, 0.01f));
  }
}

bool ReadDrawForm(const nlohmann::json& look, const LookContext& context, Shapes& out) {
  const std::string form = look.value("draw", "");
  const Color fill = ColorOf(look, "color", context.palette.outfit);
  const Color line = ColorOf(look, "line", context.palette.line);
  const Part part{look, context, fill, line};
  if (form == "torso") Torso(part, out);
  else if (form == "head") Head(part, out);
  else if (form == "limb") Limb(part, out);
  else if (form == "foot") Foot(part, out);
  else if (form == "arrow") Arrow(look, context, out);
  else if (form == "box") HeldBox(look, context, out);
  else if (form == "pitchfork") Pitchfork(look, context, out);
  else {
    engine::Log::Warning("look of " + context.source + ": unknown drawing \"" + form + "\"; left out");
    return false;
  }
  return true;
}

void ReadOne(const nlohmann::json& look, const LookContext& context, Shapes& out) {
  if (!look.is_object()) {
    engine::Log::Warning("look of " + context.source + ": not an object; left out");
    return;
  }
  if (look.contains("draw")) ReadDrawForm(look, context, out);
  else if (look.contains("shape")) ReadPlainShape(look, context, out);
  // A root look without a shape (a stickman's palette) draws nothing itself.
}

}  // namespace

LookPalette LookPalette::FromLook(const nlohmann::json& rootLook) {
  LookPalette p;
  if (!rootLook.is_object()) return p;
  p.line = ColorOf(rootLook, "line", p.line);
  p.skin = ColorOf(rootLook, "skin", p.skin);
  p.outfit = ColorOf(rootLook, "outfit", p.outfit);
  p.accent = ColorOf(rootLook, "accent", p.accent);
  return p;
}

bool IsStickmanLook(const nlohmann::json& look) { return look.is_object() && look.contains("draw"); }

std::vector<Shape> BuildLookShapes(const nlohmann::json& look, const LookContext& context) {
  Shapes out;
  try {
    if (look.is_array()) {
      for (const auto& one : look) ReadOne(one, context, out);
    } else if (!look.is_null()) {
      ReadOne(look, context, out);
    }
  } catch (const nlohmann::json::exception& e) {
    engine::Log::Warning("look of " + context.source + ": " + e.what() + "; left out");
    out.clear();
  }
  return out;
}

}  // namespace app
