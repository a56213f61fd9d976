/*
 * Paints the game's icons from code and registers a painter for each under its sprite name.
 * Painters work in picture pixels with Y down; figures and maps are first turned into draw items
 * in world units, then fitted into the picture by a camera. RegisterAll reads the templates and
 * the trick catalog once and gives each painter its own copy of what it needs, since the painters
 * outlive that call. FillSizes has to name the same sprites with the same sizes, so that layout
 * agrees with what is drawn.
 */
#include "app/looks/GameSprites.h"
#include "app/looks/UiIcons.h"

#include <algorithm>
#include <cmath>

#include "app/StickmanFactory.h"
#include "app/looks/IconNames.h"
#include "app/looks/LookDrawPass.h"
#include "app/looks/StickmanFigure.h"
#include "diving/StickmanTuckData.h"
#include "engine/core/Core.h"
#include "engine/render/Render.h"
#include "engine/resources/Resources.h"

namespace app {

namespace {

using engine::Color;

const Color kGreen = Color::FromBytes(22, 167, 14);
const Color kRed = Color::FromBytes(229, 3, 3);
const Color kWhite = Color::White();

// Round caps at both ends of every segment, so a thick polyline reads as one stroke.
void ThickPolyline(engine::Painter& painter, const std::vector<glm::vec2>& points, float width, Color color) {
  painter.Stroke(points, false, width, color);
  for (glm::vec2 p : points) painter.FillPolygon(engine::ShapePath::Circle(p, width * 0.5f), color);
}

// The disc behind the check and cross marks: a soft shadow, a gradient disc and a white rim. The
// radius factor leaves room for the shadow: at 96 pixels r is 44.16, the shadow sits 2.65 lower,
// and its bottom edge lands at 94.8, still inside the picture.
void Badge(engine::Painter& painter, glm::vec2 size, Color color) {
  const glm::vec2 c = size * 0.5f;
  const float r = std::min(size.x, size.y) * 0.46f;
  painter.FillPolygon(engine::ShapePath::Circle(c + glm::vec2(0.f, r * 0.06f), r), Color(0.f, 0.f, 0.f, 0.25f));
  painter.FillPolygonGradient(engine::ShapePath::Circle(c, r), Color::Lerp(color, kWhite, 0.25f), color);
  painter.Stroke(engine::ShapePath::Circle(c, r), true, r * 0.1f, kWhite);
}

// Fits the items into the picture with a margin and draws them.
void DrawFitted(engine::Painter& painter, glm::vec2 size, const std::vector<engine::DrawItem>& items,
                engine::Rect2D bounds, float margin) {
  // The floor of 1e-3 keeps the camera's view from having no size when the bounds are empty or
  // flat.
  const glm::vec2 extent = glm::max(bounds.GetSize(), glm::vec2(1e-3f));
  const float aspect = size.x / size.y;
  // Half the view's height in world units, taken from whichever side is tighter. For a 256x160
  // picture the aspect is 1.6; bounds of 40x20 need max(10, 20 / 1.6) = 12.5, and a margin of 0.05
  // makes it 13.125.
  const float half = std::max(extent.y * 0.5f, extent.x * 0.5f / aspect) * (1.f + margin);
  engine::Camera2D camera(bounds.GetCenter(), half, glm::ivec2(size));
  engine::WorldPainter(painter, nullptr).Draw(items, camera);
}

// Reflects a figure about x = 0 by changing placements alone; the shapes the items point to stay
// untouched. All three signs must flip together: a reflected part turns the other way, and the
// negative X scale mirrors its outline, so leaving one out would pull the joints apart.
std::vector<engine::DrawItem> Mirrored(std::vector<engine::DrawItem> items) {
  for (engine::DrawItem& item : items) {
    item.placement.position.x = -item.placement.position.x;
    item.placement.rotation = -item.placement.rotation;
    item.placement.scale.x = -item.placement.scale.x;
  }
  return items;
}

// A circular arrow around the figure: the way the trick turns (clockwise for a forward turn).
void TurnArrow(engine::Painter& painter, glm::vec2 size, bool isClockwise, Color color) {
  const glm::vec2 c = size * 0.5f;
  const float r = std::min(size.x, size.y) * 0.43f;
  const float width = r * 0.11f;
  std::vector<glm::vec2> arc;
  const float start = 200.f, sweep = 250.f;
  for (int i = 0; i <= 40; ++i) {
    // Angles are counted with Y up, so falling degrees run clockwise on screen: 200 down to -50
    // for a clockwise turn, 200 up to 450 (the top of the circle) for the other.
    float deg = start + (isClockwise ? -1.f : 1.f) * sweep * i / 40.f;
    float a = glm::radians(deg);
    arc.push_back(c + glm::vec2(std::cos(a), -std::sin(a)) * r);  // screen Y is down
  }
  ThickPolyline(painter, arc, width, color);
  const glm::vec2 tip = arc.back();
  // The direction is taken over the last two segments, 12.5 degrees of arc, so the head follows
  // the curve where it ends.
  const glm::vec2 dir = glm::normalize(arc.back() - arc[arc.size() - 3]);
  const glm::vec2 side(-dir.y, dir.x);
  const glm::vec2 head[3] = {tip + dir * width * 2.2f, tip + side * width * 1.8f, tip - side * width * 1.8f};
  painter.FillPolygon(head, color);
}

std::optional<StickmanTemplate> LoadStickman(const engine::Resources& resources, int id) {
  return StickmanFactory::LoadTemplate(resources, id);
}

// The blend runs from 0 for map 0 to 0.9 for map 9. The cliff is painted last and reaches down to
// 75% of the height, past the sea's edge at 70%, so its foot stands in the water.
void PaintGenericSite(engine::Painter& painter, glm::vec2 size, int mapId) {
  // A seaside with a cliff and a platform, coloured by the map id: shown while a map has no scenery to draw.
  const float hue = mapId * 0.1f;
  const Color sky = Color::Lerp(Color::FromBytes(90, 180, 255), Color::FromBytes(255, 170, 110), hue);
  const glm::vec2 all[4] = {{0.f, 0.f}, {size.x, 0.f}, size, {0.f, size.y}};
  painter.FillPolygonGradient(all, sky, Color::FromBytes(220, 245, 255));
  const glm::vec2 sea[4] = {{0.f, size.y * 0.7f}, {size.x, size.y * 0.7f}, size, {0.f, size.y}};
  painter.FillPolygonGradient(sea, Color::FromBytes(64, 196, 255), Color::FromBytes(16, 92, 190));
  const glm::vec2 cliff[5] = {{0.f, size.y * 0.35f}, {size.x * 0.25f, size.y * 0.32f}, {size.x * 0.3f, size.y * 0.75f},
                              {0.f, size.y * 0.75f}, {0.f, size.y * 0.5f}};
  painter.FillPolygon(cliff, Color::Lerp(Color::FromBytes(120, 190, 80), Color::FromBytes(170, 120, 80), hue));
}

}  // namespace

void GameSprites::PaintCheck(engine::Painter& painter, glm::vec2 size) {
  Badge(painter, size, kGreen);
  const float s = std::min(size.x, size.y);
  // The mark is laid out in a centred square, so a picture that is not square does not stretch it.
  // Its points are fractions of that square's side.
  const glm::vec2 o = (size - glm::vec2(s)) * 0.5f;
  ThickPolyline(painter, {o + glm::vec2(0.27f, 0.52f) * s, o + glm::vec2(0.43f, 0.68f) * s, o + glm::vec2(0.73f, 0.35f) * s},
                s * 0.11f, kWhite);
}

void GameSprites::PaintCross(engine::Painter& painter, glm::vec2 size) {
  Badge(painter, size, kRed);
  const float s = std::min(size.x, size.y);
  const glm::vec2 o = (size - glm::vec2(s)) * 0.5f;
  ThickPolyline(painter, {o + glm::vec2(0.32f, 0.32f) * s, o + glm::vec2(0.68f, 0.68f) * s}, s * 0.11f, kWhite);
  ThickPolyline(painter, {o + glm::vec2(0.68f, 0.32f) * s, o + glm::vec2(0.32f, 0.68f) * s}, s * 0.11f, kWhite);
}

void GameSprites::PaintStickman(engine::Painter& painter, glm::vec2 size, const StickmanTemplate& stickman) {
  StickmanFigure figure(stickman);
  // A friendly wave: the far arm up, the near one relaxed.
  const float pose[11] = {0.f, 20.f, 15.f, 150.f, 20.f, 8.f, -8.f, 0.f, -6.f, 0.f, 0.f};
  // The items may point at shapes the figure holds, so the figure has to stay alive until they are
  // drawn.
  std::vector<engine::DrawItem> items = figure.Pose(pose);
  DrawFitted(painter, size, items, StickmanFigure::Bounds(items), 0.06f);
}

// The arrow is painted first so the figure lies over it. A row that cannot be read as a trick
// leaves the picture unpainted.
void GameSprites::PaintTrick(engine::Painter& painter, glm::vec2 size, const StickmanTemplate& stickman,
                             const nlohmann::json& trickRow) {
  auto trick = StickmanTuckData::FromCatalogRow(trickRow);
  if (!trick) return;
  TurnArrow(painter, size, trick->rotSide >= 0, trick->isBackWards ? Color::FromBytes(80, 150, 255)
                                                                     : Color::FromBytes(255, 150, 30));
  std::vector<float> angles(trick->jointPose.begin(), trick->jointPose.end());
  StickmanFigure figure(stickman);
  std::vector<engine::DrawItem> items = figure.Pose(angles, trick->rotSide >= 0 ? -25.f : 25.f);
  // A trick done facing the platform shows the diver turned round.
  if (trick->isBackWards) items = Mirrored(std::move(items));
  // The wide margin leaves room for the arrow: the figure spans at most 1 / 1.55, about 65% of the
  // picture, while the arrow's circle is 86% of its shorter side across.
  DrawFitted(painter, size, items, StickmanFigure::Bounds(items), 0.55f);
}

void GameSprites::PaintMap(engine::Painter& painter, glm::vec2 size, int mapId, const MapBuilder& maps) {
  // A private engine holds the map just for this picture. The items refer to objects in its scene
  // and to shapes kept by the pass below, so both must live until the drawing is done.
  engine::Engine engine;
  if (!maps || !maps(engine, mapId)) {
    PaintGenericSite(painter, size, mapId);
    return;
  }
  std::vector<engine::DrawItem> items = engine::CollectDrawItems(engine.GetScene());
  LookDrawPass pass;
  // An empty pose source places everything by its transform, as no physics step has to be smoothed
  // here.
  pass.Collect(engine, {}, items);
  engine::SortDrawItems(items);
  const glm::vec2 all[4] = {{0.f, 0.f}, {size.x, 0.f}, size, {0.f, size.y}};
  painter.FillPolygonGradient(all, Color::FromBytes(94, 188, 255), Color::FromBytes(200, 240, 255));
  // The site: the map's main camera if it has one, else everything but the far backdrop.
  if (engine::Camera* camera = engine::Camera::GetMain(engine.GetScene())) {
    camera->SetPixelSize(glm::ivec2(size));
    engine::WorldPainter(painter, nullptr).Draw(items, camera->GetView());
    return;
  }
  // Only the framing ignores the backdrop; it is still drawn. An item at z -80 does not widen the
  // view, one at z -20 does.
  std::vector<engine::DrawItem> near;
  for (const engine::DrawItem& item : items) {
    if (item.z > -50.f) near.push_back(item);
  }
  DrawFitted(painter, size, items, StickmanFigure::Bounds(near), 0.05f);
}

void GameSprites::FillSizes(engine::SpriteSizeTable& table) {
  table.Add("v", kMarkSize);
  table.Add("x", kMarkSize);
  for (const char* name : kStickmanIconNames) table.Add(name, kStickmanIconSize);
  // Shared names are added again with the same size, so the repeats change nothing.
  for (int id = 0; id < static_cast<int>(kTrickIconNames.size()); ++id) {
    table.Add(kTrickIconNames[id], kTrickIconSize);
    table.Add(TrickIconById(id), kTrickIconSize);
  }
  for (int id = 0; id < kMapCount; ++id) table.Add(MapIconName(id), kMapIconSize);
  UiIcons::FillSizes(table);
}

// Trick ids are small catalog indices; anything above this is a damaged row.
constexpr int kMaxTrickIconId = 999;

void GameSprites::RegisterAll(engine::SpriteAtlas& atlas, const engine::Resources& resources, MapBuilder maps) {
  atlas.Register("v", kMarkSize, &PaintCheck);
  atlas.Register("x", kMarkSize, &PaintCross);
  UiIcons::Register(atlas);
  std::optional<StickmanTemplate> simple;
  for (int id = 0; id < static_cast<int>(kStickmanIconNames.size()); ++id) {
    std::optional<StickmanTemplate> stickman = LoadStickman(resources, id);
    if (!stickman) continue;
    // Trick icons are all posed on stickman 0. If its template is missing, the loop goes on with
    // the others but no trick icon can be made.
    if (id == 0) simple = stickman;
    atlas.Register(kStickmanIconNames[id], kStickmanIconSize,
                   [t = *stickman](engine::Painter& p, glm::vec2 s) { PaintStickman(p, s, t); });
  }
  std::optional<nlohmann::json> tricks = resources.LoadJson("TuckData");
  if (simple && tricks && tricks->is_array()) {
    for (const nlohmann::json& row : *tricks) {
      // A damaged row (not an object, an id that is not a small whole number) gets no icon, and says so.
      const auto idField = row.is_object() ? row.find("id") : row.end();
      // The order of these tests matters: the field is read only once the row is known to be an
      // object that has it. The range is checked on the JSON number itself, before the conversion
      // to int could cut a huge value down to a plausible id.
      const bool isIdUsable = row.is_object() && idField != row.end() && idField->is_number_integer() &&
                              *idField >= 0 && *idField <= kMaxTrickIconId;
      if (!isIdUsable) {
        engine::Log::Warning("sprites: TuckData row without a usable \"id\" (0.." + std::to_string(kMaxTrickIconId) +
                             ") gets no icon");
        continue;
      }
      const int id = idField->get<int>();
      // Template and row are copied into the painter because the catalog is a local that ends with
      // this function, while the atlas may paint later.
      auto paint = [t = *simple, row](engine::Painter& p, glm::vec2 s) { PaintTrick(p, s, t, row); };
      atlas.Register(TrickIconById(id), kTrickIconSize, paint);
      // Shared names are drawn by the first trick that uses them.
      if (id < static_cast<int>(kTrickIconNames.size()) && !atlas.Has(kTrickIconNames[id])) {
        atlas.Register(kTrickIconNames[id], kTrickIconSize, paint);
      }
    }
  } else {
    engine::Log::Warning("sprites: no trick catalog or simple stickman; trick icons left out");
  }
  for (int id = 0; id < kMapCount; ++id) {
    // Each painter keeps its own copy of the builder. With no builder, PaintMap falls back to the
    // generic site, so every map id still has a picture.
    atlas.Register(MapIconName(id), kMapIconSize,
                   [id, maps](engine::Painter& p, glm::vec2 s) { PaintMap(p, s, id, maps); });
  }
}

}  // namespace app
