/*
 * Turns a look, the JSON that describes how an object is drawn, into a flat list of engine shapes
 * in the object's local units. BuildLookShapes takes one look or an array of them and passes each
 * through ReadOne, which sends a "draw" entry to ReadDrawForm and a "shape" entry to
 * ReadPlainShape. Drawn forms take their measurements from the context's geometry and most of
 * their colours from its palette; torso, head and limb also add details from feature tables.
 * Shapes are appended to one shared vector, so the order of calls decides the order of shapes with
 * equal z. Bad input is logged and left out rather than reported to the caller.
 */
#include "app/looks/LookShapes.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string_view>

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
// Moves each colour channel part of its remaining way to 1, so the result stays in range for a
// share of 0 to 1: a share of 0.35 turns 0.5 into 0.675. Alpha is kept.
Color Lighter(Color c, float share) {
  return {c.r + (1.f - c.r) * share, c.g + (1.f - c.g) * share, c.b + (1.f - c.b) * share, c.a};
}

// The fallback stands in only for a missing key or a value that is not a string. A string goes to
// FromHex whatever it holds.
Color ColorOf(const nlohmann::json& look, const char* key, Color fallback) {
  auto it = look.find(key);
  if (it == look.end() || !it->is_string()) return fallback;
  return Color::FromHex(it->get<std::string>());
}

// Both numbers must be valid or the whole fallback is used: [2] and [2, "x"] give the fallback,
// while [2, 3, 9] gives (2, 3).
glm::vec2 Vec2Of(const nlohmann::json& look, const char* key, glm::vec2 fallback) {
  auto it = look.find(key);
  if (it == look.end() || !it->is_array() || it->size() < 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
    return fallback;
  }
  return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

// Integers count as well as fractions. The number is returned as written, without clamping, so a
// limit is up to the caller.
float FloatOf(const nlohmann::json& look, const char* key, float fallback) {
  auto it = look.find(key);
  return it != look.end() && it->is_number() ? it->get<float>() : fallback;
}

// Malformed points are skipped one by one, so the result can be shorter than the JSON array.
// Callers that need a minimum must count the result, as the polygon case does.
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
  // The engine's capsule stands along its local Y, so the segment becomes a centre, a full height
  // and a turn.
  Shape s;
  s.kind = ShapeKind::Capsule;
  s.offset = (a + b) * 0.5f;
  s.radius = radius;
  // The height includes both round caps: ends 1 apart with radius 0.25 give 1.5. Coinciding ends
  // give one diameter, which is a circle.
  s.height = glm::length(b - a) + 2.f * radius;
  // atan2 measures from +X while an unturned capsule points along Y, hence the 90 degrees taken
  // off: b straight above a gives 90 - 90 = 0, b to the right gives -90.
  s.rotation = glm::degrees(std::atan2(b.y - a.y, b.x - a.x)) - 90.f;
  s.fill = fill;
  s.z = z;
  return s;
}

// The points are already in the object's frame, so the offset stays zero.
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

// Changes the given shape in place and returns the same reference, so it can be passed straight to
// push_back. It needs a named shape, which is why callers first store the builder's result in a
// local.
Shape& Outlined(Shape& s, Color line, float width = kStickmanOutline) {
  s.outline = line;
  s.outlineWidth = width;
  return s;
}

// ---- plain shapes -------------------------------------------------------------------------------------------

bool ReadPlainShape(const nlohmann::json& look, const LookContext& context, Shapes& out) {
  // A "shape" that is not a string makes value() throw. BuildLookShapes catches that and drops the
  // whole look, not just this entry.
  const std::string kind = look.value("shape", "");
  // Counts the raw array, malformed points included, and does so before the kind is known, so an
  // oversized "points" also rejects a box or a circle.
  if (auto points = look.find("points");
      points != look.end() && points->is_array() && points->size() > kMaxShapePoints) {
    engine::Log::Warning("look of " + context.source + ": a " + kind + " of " + std::to_string(points->size()) +
                         " points, at most " + std::to_string(kMaxShapePoints) + "; left out");
    return false;
  }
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
    // Without a "height" the capsule is as tall as it is wide: radius 0.5 gives height 1, a
    // circle.
    s.height = FloatOf(look, "height", 2.f * s.radius);
  } else if (kind == "polygon") {
    s.kind = ShapeKind::Polygon;
    s.points = PointsOf(look);
    // Checks what PointsOf kept: four listed points of which two are malformed leave two, and the
    // polygon is left out.
    if (s.points.size() < 3) {
      engine::Log::Warning("look of " + context.source + ": a polygon needs three points; left out");
      return false;
    }
  } else if (kind == "line") {
    s.kind = ShapeKind::Line;
    s.points = PointsOf(look);
    s.width = FloatOf(look, "width", 0.1f);
    // Unlike the readers above, value() throws on a "closed" that is not a boolean, which costs
    // the whole look.
    s.isClosed = look.value("closed", false);
  } else {
    engine::Log::Warning("look of " + context.source + ": unknown shape \"" + kind + "\"; left out");
    return false;
  }
  s.fill = ColorOf(look, "color", kWhite);
  if (look.contains("gradient")) {
    s.hasGradient = true;
    // A "gradient" that is not a string falls back to the fill, so both ends have the same colour.
    s.gradientBottom = ColorOf(look, "gradient", s.fill);
  }
  s.outline = ColorOf(look, "outline", Color::Clear());
  // The default width depends on the "outline" key being present. A width given alone still has
  // the clear outline colour set above.
  s.outlineWidth = FloatOf(look, "outlineWidth", look.contains("outline") ? 0.08f : 0.f);
  s.offset = Vec2Of(look, "offset", {0.f, 0.f});
  s.rotation = FloatOf(look, "rotation", 0.f);
  s.z = FloatOf(look, "z", 0.f);
  out.push_back(std::move(s));
  return true;
}

// ---- stickman parts -----------------------------------------------------------------------------------------

struct Part {
  // Both are references, so a Part must not outlive the look and context it was made from.
  // ReadDrawForm keeps it on the stack for one call, and the frames below refer to it in the same
  // way.
  const nlohmann::json& look;
  const LookContext& context;
  Color fill;
  Color line;
  const LookGeometry& g() const { return context.geometry; }
  const LookPalette& palette() const { return context.palette; }
};

// The capsule's two end centres along local Y (top first).
std::pair<glm::vec2, glm::vec2> CapsuleEnds(const LookGeometry& g, float radius) {
  // The end centres lie one radius inside the tips: height 1.8 and radius 0.2 put them 0.7 from
  // the centre. A height below the diameter is clamped, so both ends fall on the centre.
  float half = std::max(0.f, g.height * 0.5f - radius);
  return {g.center + glm::vec2(0.f, half), g.center - glm::vec2(0.f, half)};
}

// ---- features: a table per drawing, from the name a look lists to what it adds ------------------------------

// One feature of a drawn part. Features are drawn in the table's order (which sets the order of shapes of equal
// depth), whatever the order the look lists them in. Of the features of one group only the first of the table
// that the look lists is drawn (a head has one pair of eyes). Behind features are drawn before the part itself.
template <class Frame>
struct Feature {
  const char* name;
  // A plain function pointer, so the table's lambdas cannot capture. Whatever a feature needs must
  // come in through the frame.
  void (*draw)(const Frame& frame, Shapes& out);
  // Null means the feature excludes no other.
  const char* group = nullptr;
  bool behind = false;
};

// Entries that are not strings, or a "features" that is not an array, are turned into their JSON
// text so that they appear in the unknown-feature warning instead of vanishing. A bare "belt"
// keeps its quotes in that text and so matches no table name.
std::vector<std::string> ListedFeatures(const nlohmann::json& look) {
  std::vector<std::string> names;
  auto it = look.find("features");
  if (it == look.end()) return names;
  if (!it->is_array()) {
    names.push_back(it->dump());
    return names;
  }
  for (const auto& f : *it) names.push_back(f.is_string() ? f.get<std::string>() : f.dump());
  return names;
}

bool Lists(const std::vector<std::string>& listed, const char* name) {
  return std::find(listed.begin(), listed.end(), name) != listed.end();
}

// A feature the drawing does not know: one warning per name (a name listed twice is still one line).
void ReportUnknownFeatures(const std::vector<std::string>& listed, const std::vector<std::string_view>& known,
                           const std::string& form, const LookContext& context) {
  // With an empty `known`, as ReadDrawForm passes for forms without a table, each distinct listed
  // name is reported.
  std::vector<std::string> reported;
  for (const std::string& name : listed) {
    if (std::find(known.begin(), known.end(), name) != known.end()) continue;
    if (std::find(reported.begin(), reported.end(), name) != reported.end()) continue;
    reported.push_back(name);
    engine::Log::Warning("look of " + context.source + ": unknown feature \"" + name + "\" of a " + form +
                         "; left out");
  }
}

// The views point at the string literals of the feature tables, so they stay valid after the
// return.
template <class Frame>
std::vector<std::string_view> NamesOf(std::span<const Feature<Frame>> table) {
  std::vector<std::string_view> names;
  for (const Feature<Frame>& feature : table) names.push_back(feature.name);
  return names;
}

// Makes one pass over the table for one side of the part. The record of drawn groups lasts for
// this call only, so a group whose features had different `behind` values would not exclude across
// the two passes. For a head listing both "eyes" and "hollow_eyes", the hollow ones come first in
// the table and the plain ones are skipped.
template <class Frame>
void DrawFeatures(std::span<const Feature<Frame>> table, const std::vector<std::string>& listed, bool behind,
                  const Frame& frame, Shapes& out) {
  std::vector<const char*> groupsDrawn;
  for (const Feature<Frame>& feature : table) {
    if (feature.behind != behind || !Lists(listed, feature.name)) continue;
    if (feature.group) {
      // Compares the text, because equal string literals need not share an address.
      auto same = [&](const char* g) { return std::string_view(g) == feature.group; };
      if (std::any_of(groupsDrawn.begin(), groupsDrawn.end(), same)) continue;
      groupsDrawn.push_back(feature.group);
    }
    feature.draw(frame, out);
  }
}

// A part drawn with its features: the part's own shapes between those behind it and those in front.
template <class Frame>
void DrawWithFeatures(std::span<const Feature<Frame>> table, const std::string& form, const Part& part,
                      const Frame& frame, void (*drawPart)(const Frame&, Shapes&), Shapes& out) {
  // The list is read once and serves the warning and both passes.
  const std::vector<std::string> listed = ListedFeatures(part.look);
  ReportUnknownFeatures(listed, NamesOf(table), form, part.context);
  DrawFeatures(table, listed, true, frame, out);
  drawPart(frame, out);
  DrawFeatures(table, listed, false, frame, out);
}

// ---- the torso ------------------------------------------------------------------------------------------------

struct TorsoFrame {
  const Part& p;
  // c plus or minus h reaches the capsule's tips, while top and bottom lie one radius further in.
  // Features are placed mostly by fractions of radius and h, so they follow the body's size.
  glm::vec2 c, top, bottom;  // centre, the capsule's end centres
  float radius, h;           // half width, half height
  Color accent;
};

// Depths run from -0.05 for the pack to 0.035 for the buckle, with the body at 0. A new feature
// needs a depth that fits between those it should cover and those that should cover it; table
// order settles only ties.
const Feature<TorsoFrame> kTorsoFeatures[] = {
    {"belly",
     [](const TorsoFrame& f, Shapes& out) {
       // The centre sits 0.35 radius forward and the circle is 0.95 radius wide, so the belly
       // reaches 1.3 radius in front, 0.3 beyond the body, while its back edge at -0.6 stays
       // inside.
       Shape belly = Circle(f.c + glm::vec2(f.radius * 0.35f, -f.h * 0.2f), f.radius * 0.95f, f.p.fill, 0.01f);
       out.push_back(Outlined(belly, f.p.line));
     }},
    {"muscles",
     [](const TorsoFrame& f, Shapes& out) {
       out.push_back(Line({f.c + glm::vec2(0.05f, f.h * 0.35f), f.c + glm::vec2(f.radius * 0.7f, f.h * 0.2f)}, 0.05f,
                          Lighter(f.p.fill, 0.35f), 0.02f));
       out.push_back(Line({f.c + glm::vec2(0.f, -f.h * 0.05f), f.c + glm::vec2(f.radius * 0.6f, -f.h * 0.15f)}, 0.04f,
                          Lighter(f.p.fill, 0.25f), 0.02f));
     }},
    {"tank_top",
     [](const TorsoFrame& f, Shapes& out) {
       // At 0.015 the patch of skin covers the body and the belly (0.01) but stays under the
       // details from 0.02 up.
       out.push_back(Segment(f.top + glm::vec2(0.f, -0.02f), f.top + glm::vec2(0.f, -0.06f), f.radius * 0.55f,
                             f.p.palette().skin, 0.015f));
     }},
    {"suit",
     [](const TorsoFrame& f, Shapes& out) {
       out.push_back(
           Polygon({f.c + glm::vec2(f.radius * 0.15f, f.h * 0.75f), f.c + glm::vec2(f.radius * 0.95f, f.h * 0.75f),
                    f.c + glm::vec2(f.radius * 0.55f, f.h * 0.05f)},
                   kWhite, 0.02f));
     }},
    {"tie",
     [](const TorsoFrame& f, Shapes& out) {
       // Depth 0.03 lays the tie over the white shirt front of "suit" at 0.02.
       const glm::vec2 c = f.c;
       const float radius = f.radius, h = f.h;
       out.push_back(Polygon({c + glm::vec2(radius * 0.48f, h * 0.7f), c + glm::vec2(radius * 0.7f, h * 0.7f),
                              c + glm::vec2(radius * 0.78f, h * 0.05f), c + glm::vec2(radius * 0.58f, -h * 0.1f),
                              c + glm::vec2(radius * 0.4f, h * 0.05f)},
                             f.accent, 0.03f));
     }},
    {"jacket",
     [](const TorsoFrame& f, Shapes& out) {
       out.push_back(
           Box(f.c + glm::vec2(0.f, f.h * 0.72f), {f.radius * 2.f, 0.12f}, Darker(f.p.fill, 0.25f), 0.05f, 0.02f));
     }},
    {"reflective_stripes",
     [](const TorsoFrame& f, Shapes& out) {
       // The heights are fractions of the half height: with h = 0.5 the stripes lie 0.075 above
       // and 0.175 below the centre. Depth 0.025 keeps them over the overalls and under the belt.
       for (float y : {0.15f, -0.35f}) {
         out.push_back(Box(f.c + glm::vec2(0.f, f.h * y), {f.radius * 1.9f, 0.09f}, kStripe, 0.f, 0.025f));
       }
     }},
    {"overalls",
     [](const TorsoFrame& f, Shapes& out) {
       // The box spans -0.7 h to 0.4 h (centre -0.15 h, height 1.1 h), and the strap starts at 0.4
       // h, right at its upper edge. Changing one means changing the other.
       out.push_back(
           Box(f.c + glm::vec2(f.radius * 0.05f, -f.h * 0.15f), {f.radius * 1.7f, f.h * 1.1f}, f.accent, 0.1f, 0.02f));
       out.push_back(Line({f.c + glm::vec2(f.radius * 0.5f, f.h * 0.4f), f.c + glm::vec2(f.radius * 0.1f, f.h * 0.95f)},
                          0.06f, f.accent, 0.02f));
     }},
    {"belt",
     [](const TorsoFrame& f, Shapes& out) {
       // Slightly wider than the body's two radii, so the belt crosses the outline on both sides.
       out.push_back(Box(f.c + glm::vec2(0.f, -f.h * 0.45f), {f.radius * 2.05f, 0.14f}, Color::FromBytes(30, 22, 18),
                         0.f, 0.03f));
       out.push_back(Box(f.c + glm::vec2(f.radius * 0.6f, -f.h * 0.45f), {0.16f, 0.16f}, kGold, 0.03f, 0.035f));
     }},
    {"swimsuit",
     [](const TorsoFrame& f, Shapes& out) {
       out.push_back(
           Line({f.c + glm::vec2(-f.radius * 0.9f, -f.h * 0.3f), f.c + glm::vec2(f.radius * 0.9f, -f.h * 0.1f)}, 0.07f,
                Lighter(f.p.fill, 0.45f), 0.02f));
     }},
    {"torn_shirt",
     [](const TorsoFrame& f, Shapes& out) {
       const glm::vec2 c = f.c;
       const float radius = f.radius, h = f.h;
       // The first five points are the ragged edge, zigzagging between -0.25 h and -0.6 h; the
       // last two close the patch at the lower tip. The outline is concave, so the polygon has to
       // be filled as such.
       out.push_back(Polygon(
           {c + glm::vec2(-radius, -h * 0.55f), c + glm::vec2(-radius * 0.3f, -h * 0.25f),
            c + glm::vec2(radius * 0.1f, -h * 0.6f), c + glm::vec2(radius * 0.5f, -h * 0.3f),
            c + glm::vec2(radius, -h * 0.6f), c + glm::vec2(radius * 0.7f, -h), c + glm::vec2(-radius * 0.7f, -h)},
           f.p.palette().skin, 0.02f));
     }},
    {"stitches",
     [](const TorsoFrame& f, Shapes& out) {
       const glm::vec2 from = f.c + glm::vec2(-f.radius * 0.2f, f.h * 0.5f),
                       to = f.c + glm::vec2(f.radius * 0.6f, f.h * 0.1f);
       out.push_back(Line({from, to}, 0.035f, f.p.line, 0.03f));
       // Short strokes across the seam at 20, 50 and 80 percent of its length.
       for (float t : {0.2f, 0.5f, 0.8f}) {
         glm::vec2 m = glm::mix(from, to, t);
         out.push_back(Line({m + glm::vec2(-0.05f, -0.08f), m + glm::vec2(0.05f, 0.08f)}, 0.03f, f.p.line, 0.03f));
       }
     }},
    {"bandages",
     [](const TorsoFrame& f, Shapes& out) {
       for (int i = 0; i < 5; ++i) {
         // Gives 0.8, 0.42, 0.04, -0.34 and -0.72 of the half height, from top to bottom.
         float y = f.h * (0.8f - i * 0.38f);
         out.push_back(Line({f.c + glm::vec2(-f.radius * 0.95f, y), f.c + glm::vec2(f.radius * 0.95f, y - 0.12f)},
                            0.05f, Darker(f.p.fill, 0.18f), 0.02f));
       }
     }},
    {"backpack",
     [](const TorsoFrame& f, Shapes& out) {
       // The pack spans -1.8 to -0.7 radius and so overlaps the body's back edge at -1, leaving no
       // gap. Its negative z puts it behind the body, although it is not marked `behind` and is
       // appended after it; the strap has a positive z and crosses the front.
       Shape pack =
           Box(f.c + glm::vec2(-f.radius * 1.25f, f.h * 0.2f), {f.radius * 1.1f, f.h * 1.15f}, f.accent, 0.12f, -0.05f);
       out.push_back(Outlined(pack, f.p.line));
       out.push_back(
           Line({f.c + glm::vec2(-f.radius * 0.8f, f.h * 0.75f), f.c + glm::vec2(f.radius * 0.4f, f.h * 0.6f)}, 0.06f,
                Darker(f.accent, 0.3f), 0.02f));
     }},
};

void Torso(const Part& p, Shapes& out) {
  const LookGeometry& g = p.g();
  // "width" is the full width, hence the half. The minimum radius of 0.2 applies only to the
  // default taken from the collider; a width in the look is used as given.
  const float radius = FloatOf(p.look, "width", 2.f * std::max(g.radius, 0.2f)) * 0.5f;
  // Keeps the capsule at least as tall as it is wide: a radius of 0.3 with no collider height
  // gives 0.6, a circle.
  const float height = std::max(g.height, 2.f * radius);
  // The ends must follow the radius and height chosen above rather than the collider's, so a
  // temporary geometry is filled in. The values are positional and depend on the field order of
  // LookGeometry.
  auto [top, bottom] = CapsuleEnds({LookGeometry::Capsule, g.center, radius, height, {}}, radius);
  const TorsoFrame frame{p, g.center, top, bottom, radius, height * 0.5f, p.palette().accent};
  // The frame type is spelled out because the array and the lambda have to convert to a span and a
  // function pointer, which template deduction would not do.
  DrawWithFeatures<TorsoFrame>(
      kTorsoFeatures, "torso", p, frame,
      [](const TorsoFrame& f, Shapes& shapes) {
        Shape body = Segment(f.top, f.bottom, f.radius, f.p.fill, 0.f);
        shapes.push_back(Outlined(body, f.p.line));
      },
      out);
}

// ---- the head -------------------------------------------------------------------------------------------------

struct HeadFrame {
  const Part& p;
  glm::vec2 c;    // centre
  float r;        // radius
  glm::vec2 eye;  // eyes look toward the sea (+X)
  Color accent;
};

// Beard, eyes, glasses and hats are stacked by depth: 0.02, 0.03 to 0.04, 0.05, then 0.06 and up.
// The three eye styles share a group, but the hats have none, so two hats listed together are both
// drawn.
const Feature<HeadFrame> kHeadFeatures[] = {
    {"long_hair",
     [](const HeadFrame& f, Shapes& out) {
       // The one feature drawn in the `behind` pass. Its negative z agrees with that, and the head
       // covers the part they share.
       const glm::vec2 c = f.c;
       const float r = f.r;
       out.push_back(Polygon(
           {c + glm::vec2(-r * 1.1f, r * 0.3f), c + glm::vec2(0.f, r * 1.15f), c + glm::vec2(r * 0.5f, r * 0.9f),
            c + glm::vec2(-r * 0.4f, -r * 1.7f), c + glm::vec2(-r * 1.2f, -r * 1.5f)},
           f.accent, -0.02f));
     },
     nullptr, true},
    {"double_chin",
     [](const HeadFrame& f, Shapes& out) {
       out.push_back(Line({f.c + glm::vec2(f.r * 0.05f, -f.r * 0.78f), f.c + glm::vec2(f.r * 0.55f, -f.r * 0.7f)},
                          0.04f, Darker(f.p.fill, 0.35f), 0.01f));
     }},
    {"bandages",
     [](const HeadFrame& f, Shapes& out) {
       for (int i = 0; i < 3; ++i) {
         // Gives 0.45, 0 and -0.45 of the radius, one band above the centre, one on it and one
         // below.
         float y = f.r * (0.45f - i * 0.45f);
         out.push_back(Line({f.c + glm::vec2(-f.r * 0.85f, y + 0.06f), f.c + glm::vec2(f.r * 0.85f, y - 0.06f)}, 0.05f,
                            Darker(f.p.fill, 0.2f), 0.01f));
       }
     }},
    {"beard",
     [](const HeadFrame& f, Shapes& out) {
       const glm::vec2 c = f.c;
       const float r = f.r;
       Shape beard = Polygon({c + glm::vec2(-r * 0.2f, -r * 0.2f), c + glm::vec2(r * 1.0f, -r * 0.1f),
                              c + glm::vec2(r * 0.7f, -r * 1.25f), c + glm::vec2(r * 0.1f, -r * 1.5f),
                              c + glm::vec2(-r * 0.35f, -r * 0.9f)},
                             kWhite, 0.02f);
       out.push_back(Outlined(beard, Darker(kWhite, 0.25f), 0.04f));
     }},
    {"hollow_eyes",
     [](const HeadFrame& f, Shapes& out) {
       out.push_back(Circle(f.eye, f.r * 0.24f, Darker(f.p.fill, 0.55f), 0.03f));
       out.push_back(Circle(f.eye, f.r * 0.08f, Color::FromBytes(230, 40, 40), 0.04f));
     },
     "eyes"},
    {"glowing_eyes",
     [](const HeadFrame& f, Shapes& out) {
       // A halo with alpha 110 of 255, about 43 percent, under a smaller opaque core.
       out.push_back(Circle(f.eye, f.r * 0.24f, Color::FromBytes(255, 240, 120, 110), 0.03f));
       out.push_back(Circle(f.eye, f.r * 0.12f, Color::FromBytes(255, 250, 160), 0.04f));
     },
     "eyes"},
    {"eyes", [](const HeadFrame& f, Shapes& out) { out.push_back(Circle(f.eye, f.r * 0.11f, f.p.line, 0.03f)); },
     "eyes"},
    {"glasses",
     [](const HeadFrame& f, Shapes& out) {
       // The lens is see-through and lies above the eye styles, so the eye still shows through it.
       // The line after it runs from the lens's rear edge toward the back of the head.
       Shape lens = Circle(f.eye, f.r * 0.25f, Color::FromBytes(200, 235, 255, 120), 0.05f);
       out.push_back(Outlined(lens, f.p.line, 0.05f));
       out.push_back(Line({f.eye + glm::vec2(-f.r * 0.25f, 0.f), f.c + glm::vec2(-f.r * 0.6f, f.r * 0.25f)}, 0.05f,
                          f.p.line, 0.05f));
     }},
    {"santa_hat",
     [](const HeadFrame& f, Shapes& out) {
       const glm::vec2 c = f.c;
       const float r = f.r;
       const Color red = Color::FromBytes(220, 30, 40);
       // The third point is the tip, hanging behind the head; the bobble below uses the same
       // coordinates, so move them together. The white band is wider than the triangle's base and
       // hides it.
       out.push_back(Polygon({c + glm::vec2(-r * 1.0f, r * 0.55f), c + glm::vec2(r * 1.0f, r * 0.55f),
                              c + glm::vec2(-r * 1.3f, r * 1.9f)},
                             red, 0.06f));
       out.push_back(Box(c + glm::vec2(0.f, r * 0.55f), {r * 2.2f, r * 0.4f}, kWhite, r * 0.2f, 0.07f));
       out.push_back(Circle(c + glm::vec2(-r * 1.3f, r * 1.9f), r * 0.25f, kWhite, 0.07f));
     }},
    {"helmet",
     [](const HeadFrame& f, Shapes& out) {
       const glm::vec2 c = f.c;
       const float r = f.r;
       const Color red = Color::FromBytes(215, 35, 30);
       Shape dome = Polygon(
           {c + glm::vec2(-r * 1.05f, r * 0.3f), c + glm::vec2(-r * 0.7f, r * 0.95f), c + glm::vec2(0.f, r * 1.22f),
            c + glm::vec2(r * 0.7f, r * 0.95f), c + glm::vec2(r * 1.05f, r * 0.3f)},
           red, 0.06f);
       out.push_back(Outlined(dome, f.p.line, 0.05f));
       // The brim spans -1.5 to 1.1 radius, so it is longer at the back of the head.
       out.push_back(
           Box(c + glm::vec2(-r * 0.2f, r * 0.3f), {r * 2.6f, r * 0.22f}, Darker(red, 0.2f), r * 0.1f, 0.07f));
       out.push_back(Box(c + glm::vec2(r * 0.1f, r * 0.8f), {r * 0.35f, r * 0.35f}, kGold, r * 0.08f, 0.08f));
     }},
    {"hard_hat",
     [](const HeadFrame& f, Shapes& out) {
       const glm::vec2 c = f.c;
       const float r = f.r;
       const Color yellow = Color::FromBytes(255, 200, 20);
       Shape dome = Polygon(
           {c + glm::vec2(-r * 0.95f, r * 0.35f), c + glm::vec2(-r * 0.6f, r * 1.0f), c + glm::vec2(0.f, r * 1.2f),
            c + glm::vec2(r * 0.6f, r * 1.0f), c + glm::vec2(r * 0.95f, r * 0.35f)},
           yellow, 0.06f);
       out.push_back(Outlined(dome, f.p.line, 0.05f));
       // The brim spans -1.1 to 1.4 radius, so here the longer side is the front.
       out.push_back(
           Box(c + glm::vec2(r * 0.15f, r * 0.35f), {r * 2.5f, r * 0.18f}, Darker(yellow, 0.15f), r * 0.08f, 0.07f));
     }},
    {"straw_hat",
     [](const HeadFrame& f, Shapes& out) {
       const glm::vec2 c = f.c;
       const float r = f.r;
       const Color straw = Color::FromBytes(240, 205, 110);
       // Brim, crown and band are stacked at 0.06, 0.065 and 0.07, so the crown's outline lies
       // over the brim and the band over both.
       out.push_back(Box(c + glm::vec2(0.f, r * 0.55f), {r * 3.2f, r * 0.22f}, straw, r * 0.1f, 0.06f));
       Shape crown = Box(c + glm::vec2(0.f, r * 0.95f), {r * 1.4f, r * 0.7f}, straw, r * 0.25f, 0.065f);
       out.push_back(Outlined(crown, Darker(straw, 0.35f), 0.04f));
       out.push_back(
           Box(c + glm::vec2(0.f, r * 0.72f), {r * 1.4f, r * 0.16f}, Color::FromBytes(200, 60, 40), 0.f, 0.07f));
     }},
    {"cap",
     [](const HeadFrame& f, Shapes& out) {
       const glm::vec2 c = f.c;
       const float r = f.r;
       Shape dome = Polygon({c + glm::vec2(-r * 0.95f, r * 0.35f), c + glm::vec2(-r * 0.55f, r * 0.95f),
                             c + glm::vec2(0.1f * r, r * 1.1f), c + glm::vec2(r * 0.75f, r * 0.85f),
                             c + glm::vec2(r * 0.95f, r * 0.35f)},
                            f.accent, 0.06f);
       out.push_back(Outlined(dome, f.p.line, 0.04f));
       // The peak spans 0.7 to 1.6 radius, starting inside the dome's front edge at 0.95 so that
       // the two join.
       out.push_back(
           Box(c + glm::vec2(r * 1.15f, r * 0.38f), {r * 0.9f, r * 0.16f}, Darker(f.accent, 0.2f), r * 0.08f, 0.07f));
     }},
};

void Head(const Part& p, Shapes& out) {
  const LookGeometry& g = p.g();
  // The look's own radius comes first, then the collider's if it is positive, then 0.38.
  const float r = FloatOf(p.look, "radius", g.radius > 0.f ? g.radius : 0.38f);
  // Without a collider the head rests on the object's origin: its centre is one radius up, so its
  // lowest point is at y = 0.
  const glm::vec2 c = g.kind == LookGeometry::None ? glm::vec2(0.f, r) : g.center;
  const HeadFrame frame{p, c, r, c + glm::vec2(r * 0.5f, r * 0.18f), p.palette().accent};
  DrawWithFeatures<HeadFrame>(
      kHeadFeatures, "head", p, frame,
      [](const HeadFrame& f, Shapes& shapes) {
        Shape head = Circle(f.c, f.r, f.p.fill, 0.f);
        shapes.push_back(Outlined(head, f.p.line));
      },
      out);
}

// ---- limbs and feet -------------------------------------------------------------------------------------------

struct LimbFrame {
  const Part& p;
  glm::vec2 top, bottom;  // the capsule's end centres
  float radius;
};

const Feature<LimbFrame> kLimbFeatures[] = {
    {"muscles",
     [](const LimbFrame& f, Shapes& out) {
       // Placed 45 percent of the way down and 0.35 radius forward, the bulge reaches 1.4 radius
       // in front and 0.7 behind, so it shows on the front side only.
       Shape bulge = Circle(glm::mix(f.top, f.bottom, 0.45f) + glm::vec2(f.radius * 0.35f, 0.f), f.radius * 1.05f,
                            f.p.fill, 0.01f);
       out.push_back(Outlined(bulge, f.p.line));
     }},
    {"hand",
     [](const LimbFrame& f, Shapes& out) {
       // Assumes the limb's lower end is the hand. The circle reaches 1.5 radius below that end's
       // centre, where the limb's own cap reaches 1.
       Shape hand = Circle(f.bottom + glm::vec2(0.f, -f.radius * 0.3f), f.radius * 1.2f, f.p.fill, 0.02f);
       out.push_back(Outlined(hand, f.p.line));
     }},
};

void Limb(const Part& p, Shapes& out) {
  const LookGeometry& g = p.g();
  // Worked out as in Torso, but with a minimum default radius of 0.05, as limbs are thinner.
  const float radius = FloatOf(p.look, "width", 2.f * std::max(g.radius, 0.05f)) * 0.5f;
  const float height = std::max(g.height, 2.f * radius);
  auto [top, bottom] = CapsuleEnds({LookGeometry::Capsule, g.center, radius, height, {}}, radius);
  const LimbFrame frame{p, top, bottom, radius};
  DrawWithFeatures<LimbFrame>(
      kLimbFeatures, "limb", p, frame,
      [](const LimbFrame& f, Shapes& shapes) {
        Shape limb = Segment(f.top, f.bottom, f.radius, f.p.fill);
        shapes.push_back(Outlined(limb, f.p.line));
      },
      out);
}

void Foot(const Part& p, Shapes& out) {
  const LookGeometry& g = p.g();
  glm::vec2 size = g.kind == LookGeometry::Box ? g.size : glm::vec2(0.42f, 0.16f);
  // Without a box collider the foot spans -0.09 to 0.33 in X, with the toe toward +X, and its top
  // is level with the object's origin, before the slight enlargement below.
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
  // Too short to have a direction, and dividing by the length would give invalid coordinates.
  // Nothing is drawn and nothing is logged.
  if (length < 1e-4f) return;
  const glm::vec2 dir = tip / length, side(-dir.y, dir.x);
  // The neck, where head and shaft meet, cannot fall behind the origin. With head 0.6, a length of
  // 2 puts it at 1.4, while a length of 0.4 puts it at 0 and the shaft has no length left.
  const glm::vec2 neck = tip - dir * std::min(head, length);
  Shape shaft = Polygon({side * width * 0.5f, neck + side * width * 0.5f, neck - side * width * 0.5f, -side * width * 0.5f},
                        fill, 0.f);
  out.push_back(Outlined(shaft, line, 0.05f));
  // The half width comes from the full "head" value, 0.33 for 0.6, even when a short arrow has
  // shortened the head lengthwise.
  Shape point = Polygon({neck + side * head * 0.55f, tip, neck - side * head * 0.55f}, fill, 0.01f);
  out.push_back(Outlined(point, line, 0.05f));
}

void HeldBox(const nlohmann::json& look, const LookContext& context, Shapes& out) {
  const LookGeometry& g = context.geometry;
  glm::vec2 size = g.kind == LookGeometry::Box ? g.size : glm::vec2(0.5f, 0.4f);
  const Color fill = ColorOf(look, "color", Color::FromBytes(90, 58, 26));
  // Clear fill with an outline makes the handle an open loop. It spans 0.4 to 0.7 of the height
  // above the centre and lies behind the body, whose top edge at 0.5 hides its lower part.
  Shape handle = Box(g.center + glm::vec2(0.f, size.y * 0.55f), {size.x * 0.35f, size.y * 0.3f}, Color::Clear(),
                     size.y * 0.1f, -0.01f);
  out.push_back(Outlined(handle, Darker(fill, 0.4f), 0.05f));
  Shape body = Box(g.center, size, fill, size.y * 0.12f);
  out.push_back(Outlined(body, Darker(fill, 0.45f), 0.05f));
  out.push_back(Box(g.center + glm::vec2(0.f, size.y * 0.2f), {size.x * 0.15f, size.y * 0.12f}, kGold, 0.f, 0.01f));
}

void Pitchfork(const nlohmann::json& look, const LookContext& context, Shapes& out) {
  const LookGeometry& g = context.geometry;
  // Takes the collider's longer side whichever axis it is on, but the fork is drawn along local Y
  // in either case.
  const float length = g.kind == LookGeometry::Box ? std::max(g.size.y, g.size.x) : 1.6f;
  const Color wood = ColorOf(look, "color", Color::FromBytes(139, 90, 43));
  const Color steel = Color::FromBytes(170, 180, 190);
  const glm::vec2 top = g.center + glm::vec2(0.f, length * 0.5f), bottom = g.center - glm::vec2(0.f, length * 0.5f);
  // The shaft ends 0.25 below the top, where the crossbar sits and the prongs begin.
  out.push_back(Segment(top - glm::vec2(0.f, 0.25f), bottom, 0.045f, wood));
  out.push_back(Box(top - glm::vec2(0.f, 0.25f), {0.36f, 0.06f}, steel, 0.02f, 0.01f));
  // The prongs have a fixed size whatever the length, and run 0.1 past the nominal top.
  for (float x : {-0.16f, 0.f, 0.16f}) {
    out.push_back(Segment(top + glm::vec2(x, -0.25f), top + glm::vec2(x, 0.1f), 0.025f, steel, 0.01f));
  }
}

bool ReadDrawForm(const nlohmann::json& look, const LookContext& context, Shapes& out) {
  const std::string form = look.value("draw", "");
  const Color fill = ColorOf(look, "color", context.palette.outfit);
  const Color line = ColorOf(look, "line", context.palette.line);
  // These two colours serve the body parts. The arrow and the held props read the look again with
  // defaults of their own, so the palette's outfit and line do not reach them.
  const Part part{look, context, fill, line};
  if (form == "torso") Torso(part, out);
  else if (form == "head") Head(part, out);
  else if (form == "limb") Limb(part, out);
  else if (form == "foot") Foot(part, out);
  else if (form == "arrow") Arrow(look, context, out);
  else if (form == "box") HeldBox(look, context, out);
  else if (form == "pitchfork") Pitchfork(look, context, out);
  else {
    // Returns before the feature check, so an unknown drawing logs one warning and not a second
    // one for its features.
    engine::Log::Warning("look of " + context.source + ": unknown drawing \"" + form + "\"; left out");
    return false;
  }
  // Feet, the arrow and the held props have no features of their own.
  if (form != "torso" && form != "head" && form != "limb") ReportUnknownFeatures(ListedFeatures(look), {}, form, context);
  // True means the form is known, not that shapes were added: an arrow that is too short also ends
  // here.
  return true;
}

// A warning here or in the readers it calls loses only this entry; the rest of an array still gets
// built. If an entry has both keys, "draw" wins and "shape" is ignored.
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

// Starts from the palette's defaults and replaces only the colours the look gives as strings. A
// root that is not an object, such as an array or null, yields the defaults.
LookPalette LookPalette::FromLook(const nlohmann::json& rootLook) {
  LookPalette p;
  if (!rootLook.is_object()) return p;
  p.line = ColorOf(rootLook, "line", p.line);
  p.skin = ColorOf(rootLook, "skin", p.skin);
  p.outfit = ColorOf(rootLook, "outfit", p.outfit);
  p.accent = ColorOf(rootLook, "accent", p.accent);
  return p;
}

// True for a single object with a "draw" key, whatever its value. An array is not searched, even
// if its entries are drawn parts.
bool IsStickmanLook(const nlohmann::json& look) { return look.is_object() && look.contains("draw"); }

// A null look gives an empty list without a warning, and so does an empty array.
std::vector<Shape> BuildLookShapes(const nlohmann::json& look, const LookContext& context) {
  Shapes out;
  try {
    // Counts JSON entries, not resulting shapes, since one drawn part can add several. A look over
    // the limit is dropped whole rather than cut short; one exactly at the limit is built.
    if (look.is_array() && look.size() > kMaxLookShapes) {
      engine::Log::Warning("look of " + context.source + ": " + std::to_string(look.size()) + " shapes, at most " +
                           std::to_string(kMaxLookShapes) + "; left out");
    } else if (look.is_array()) {
      for (const auto& one : look) ReadOne(one, context, out);
    } else if (!look.is_null()) {
      ReadOne(look, context, out);
    }
  } catch (const nlohmann::json::exception& e) {
    engine::Log::Warning("look of " + context.source + ": " + e.what() + "; left out");
    // Entries read before the exception have already added shapes. Clearing them means a look with
    // a wrongly typed value, such as a number for "shape", is left out whole instead of half
    // drawn. Only JSON exceptions are caught here; others pass to the caller.
    out.clear();
  }
  return out;
}

}  // namespace app
