/*
 * The constructor turns each template part, and the held item if there is one, into shapes with a
 * parent index and a depth. Pose walks that list once to place the parts for a set of angles, and
 * Bounds measures the items it returned. The items point at the shapes stored in the figure, so
 * the figure must outlive them.
 */
#include "app/looks/StickmanFigure.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/looks/LookDrawPass.h"
#include "engine/render/Render.h"

namespace app {

namespace {

LookGeometry GeometryOf(const ColliderTemplate& c) {
  LookGeometry g;
  g.center = glm::vec2(c.center);
  switch (c.shape) {
    case ColliderTemplate::Capsule:
      g.kind = LookGeometry::Capsule;
      g.radius = c.radius;
      g.height = c.height;
      break;
    case ColliderTemplate::Sphere:
      g.kind = LookGeometry::Sphere;
      g.radius = c.radius;
      break;
    case ColliderTemplate::Box:
      g.kind = LookGeometry::Box;
      g.size = glm::vec2(c.size);
      break;
  }
  return g;
}

int JointIndex(const std::string& name) {
  for (std::size_t i = 0; i < StickmanFigure::kJointOrder.size(); ++i) {
    if (name == StickmanFigure::kJointOrder[i]) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

StickmanFigure::StickmanFigure(const StickmanTemplate& stickman) {
  const LookPalette palette = LookPalette::FromLook(stickman.look);
  auto indexOf = [&](const std::string& name) {
    for (std::size_t i = 0; i < parts_.size(); ++i) {
      if (parts_[i].name == name) return static_cast<int>(i);
    }
    return -1;
  };
  for (const PartTemplate& p : stickman.parts) {
    FigurePart part;
    part.name = p.name;
    // Searches only the parts added so far, so a parent must stand before its children in the
    // template; an unknown or later parent gives -1 and the part is placed as a root. Pose relies
    // on this order: a parent's placement is ready when its child needs it.
    part.parent = indexOf(p.parent);
    part.position = glm::vec2(p.position);
    part.jointIndex = JointIndex(p.name);
    LookContext context{GeometryOf(p.collider), palette, {}, stickman.name + "/" + p.name};
    part.shapes = BuildLookShapes(p.look, context);
    part.depth = LookDrawPass::DiverPartDepth(p.name);
    parts_.push_back(std::move(part));
  }
  // Added last, so it can hang on any part; its jointIndex stays -1, so it turns rigidly with that
  // part.
  if (stickman.item) {
    FigurePart part;
    part.name = stickman.item->name;
    part.parent = indexOf(stickman.item->part);
    part.position = glm::vec2(stickman.item->position);
    LookContext context{GeometryOf(stickman.item->collider), palette, {}, stickman.name + "/" + part.name};
    part.shapes = BuildLookShapes(stickman.item->look, context);
    part.depth = LookDrawPass::DiverPartDepth(part.name);
    parts_.push_back(std::move(part));
  }
}

// Rotations add up along the chain: a body angle of 10, an upper limb at 20 and a lower one at -5
// leave the lower limb at 25 degrees. A root keeps its template position, so the figure turns
// about that point.
std::vector<engine::DrawItem> StickmanFigure::Pose(std::span<const float> angles, float bodyAngle) const {
  std::vector<engine::Placement2D> placed(parts_.size());
  std::vector<engine::DrawItem> items;
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    const FigurePart& part = parts_[i];
    float local = part.jointIndex >= 0 && part.jointIndex < static_cast<int>(angles.size()) ? angles[part.jointIndex]
                                                                                           : 0.f;
    // 350 becomes -10, while 180 stays 180.
    if (local > 180.f) local -= 360.f;  // the pose strings' convention
    engine::Placement2D& p = placed[i];
    if (part.parent < 0) {
      p.position = part.position;
      p.rotation = bodyAngle + local;
    } else {
      const engine::Placement2D& parent = placed[part.parent];
      p.position = parent.Apply(part.position);
      p.rotation = parent.rotation + local;
    }
    for (const engine::Shape& shape : part.shapes) {
      items.push_back({&shape, p, 1.f, engine::Color::White(), part.depth + shape.z, items.size()});
    }
  }
  engine::SortDrawItems(items);
  return items;
}

engine::Rect2D StickmanFigure::Bounds(const std::vector<engine::DrawItem>& items) {
  // Starts inside out so that the first point sets both corners; with no points it stays so, and
  // the result is an empty rectangle.
  glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (const engine::DrawItem& item : items) {
    std::vector<glm::vec2> outline = engine::WorldPainter::LocalOutline(*item.shape, 40.f);
    if (outline.empty()) outline = item.shape->points;
    // Half of an outline lies outside its path, so 0.07 pads by 0.035; a line adds its whole width
    // on top.
    const float pad = item.shape->outlineWidth * 0.5f + (item.shape->kind == engine::ShapeKind::Line ? item.shape->width : 0.f);
    for (glm::vec2 local : outline) {
      glm::vec2 world = item.placement.Apply(local);
      lo = glm::min(lo, world - pad);
      hi = glm::max(hi, world + pad);
    }
  }
  if (lo.x > hi.x) return {};
  return {lo, hi};
}

}  // namespace app
