/*
 * Paints a back-to-front list of world items through a camera. The whole-list Draw asks FindCover
 * where to start, the range Draw leaves out items lying under later large opaque boxes, and
 * DrawOne drops what is off the output before building outlines and handing them to the painter.
 * List order carries meaning: an item can hide another only if its index is higher, so the list
 * must be sorted before it arrives. Point and colour buffers are members reused from shape to
 * shape, so their contents last only until the next line or mesh is drawn.
 */
#include "engine/render/WorldPainter.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <SDL2/SDL.h>

#include "engine/render/Painter.h"
#include "engine/render/ShapePath.h"
#include "engine/render/SpriteAtlas.h"

namespace engine {

namespace {

// Rotates about the origin from +X towards +Y: (1, 0) turned by 90 degrees becomes about (0, 1).
// The exact test for zero spares the sine and cosine for unturned shapes.
glm::vec2 Turn(glm::vec2 v, float degrees) {
  if (degrees == 0.f) return v;
  float r = glm::radians(degrees);
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

std::vector<glm::vec2> WorldPainter::LocalOutline(const Shape& shape, float pixelScale) {
  std::vector<glm::vec2> points;
  switch (shape.kind) {
    case ShapeKind::Box:
      points = shape.radius > 0.f ? ShapePath::RoundedRect({0.f, 0.f}, shape.size, shape.radius, 0.f, pixelScale)
                                  : ShapePath::Rect({0.f, 0.f}, shape.size, 0.f);
      break;
    case ShapeKind::Circle: points = ShapePath::Circle({0.f, 0.f}, shape.radius, pixelScale); break;
    case ShapeKind::Capsule: {
      // The radius is taken off each end: height 4 and radius 1 give end centres at -1 and 1, so
      // the caps reach -2 and 2. A height below twice the radius would go negative; clamped to 0,
      // both centres meet.
      float half = std::max(0.f, shape.height * 0.5f - shape.radius);
      points = ShapePath::Capsule({0.f, -half}, {0.f, half}, shape.radius, pixelScale);
      break;
    }
    case ShapeKind::Polygon: points = shape.points; break;
    default: return points;
  }
  // The points are turned about the shape's own centre before the offset is added; the other way
  // round, the offset itself would swing with the rotation.
  for (glm::vec2& p : points) p = shape.offset + Turn(p, shape.rotation);
  return points;
}


namespace {

// A world rectangle that holds all of the item (for round shapes a little more).
Rect2D LooseBounds(const DrawItem& item) {
  const Shape& s = *item.shape;
  // The larger axis scale stands for both, so a stretched or mirrored item still fits in the
  // square built from it.
  const float scale = std::max(std::abs(item.placement.scale.x), std::abs(item.placement.scale.y));
  float reach = s.outlineWidth * 0.5f;
  switch (s.kind) {
    case ShapeKind::Box:
    // Half the diagonal reaches the corners at any rotation: a 6 x 8 box gives 5.
    case ShapeKind::Sprite: reach += glm::length(s.size) * 0.5f; break;
    case ShapeKind::Circle: reach += s.radius; break;
    case ShapeKind::Capsule: reach += std::max(s.height * 0.5f, s.radius); break;
    // Shapes made of points have no size to go by, so their points are placed in the world one by
    // one and the extremes kept. Padding for stroke widths is added afterwards, in world units.
    default: {
      glm::vec2 lo(1e30f), hi(-1e30f);
      for (glm::vec2 p : s.points) {
        const glm::vec2 w = item.placement.Apply(s.offset + Turn(p, s.rotation));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
      }
      const float pad = (s.kind == ShapeKind::Line ? s.width : 0.f) * scale + reach * scale;
      return s.points.empty() ? Rect2D{} : Rect2D{lo - pad, hi + pad};
    }
  }
  const glm::vec2 centre = item.placement.Apply(s.offset);
  return {centre - reach * scale, centre + reach * scale};
}

// The world rectangle an opaque, unturned box fills, if the item is one.
std::optional<Rect2D> OpaqueRect(const DrawItem& item) {
  const Shape& s = *item.shape;
  // Rounded corners or any translucency would let the items behind show through, so such a box
  // cannot serve as a cover.
  if (s.kind != ShapeKind::Box || s.radius > 0.f || item.alpha < 1.f || item.tint.a < 1.f) return std::nullopt;
  if (s.fill.a < 1.f || (s.hasGradient && s.gradientBottom.a < 1.f)) return std::nullopt;
  // Quarter turns keep the sides level. The remainder may land just above 0 or just below 90
  // through rounding, so both ends are accepted: 180 leaves 0 and 89.9995 passes, while 45 is
  // refused.
  const float turn = std::fmod(std::abs(item.placement.rotation + s.rotation), 90.f);
  if (turn > 1e-3f && turn < 90.f - 1e-3f) return std::nullopt;
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (glm::vec2 corner : {glm::vec2(-0.5f, -0.5f), glm::vec2(0.5f, -0.5f), glm::vec2(0.5f, 0.5f), glm::vec2(-0.5f, 0.5f)}) {
    const glm::vec2 world = item.placement.Apply(s.offset + Turn(corner * s.size, s.rotation));
    lo = glm::min(lo, world);
    hi = glm::max(hi, world);
  }
  return Rect2D{lo, hi};
}

// True when the item lies wholly beyond the output (with room for its fading edge and mitred outline corners):
// its outline is then neither built nor placed.
bool IsOffOutput(const DrawItem& item, const Camera2D& camera, const Painter& painter, float pixelScale) {
  const Shape& s = *item.shape;
  if (s.kind == ShapeKind::Mesh || s.kind == ShapeKind::Polygon || s.kind == ShapeKind::Line) {
    // Without points there is nothing to draw, and the bounds below would mean nothing.
    if (s.points.empty()) return true;
  }
  const Rect2D bounds = LooseBounds(item);
  const glm::vec2 a = camera.WorldToScreen(bounds.min), b = camera.WorldToScreen(bounds.max);
  const float stroke = std::max(s.outlineWidth, s.kind == ShapeKind::Line ? s.width : 0.f) * pixelScale;
  // Mapping to the screen can exchange which corner is the smaller on an axis, so the corners are
  // sorted again.
  const glm::vec2 box[2] = {glm::min(a, b), glm::max(a, b)};
  return painter.IsOffOutput(box, painter.StrokeReach(stroke));
}

// Shared edges count as inside, so a box exactly as large as the view covers it.
bool Contains(const Rect2D& outer, const Rect2D& inner) {
  return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
         inner.max.y <= outer.max.y;
}

}  // namespace

int WorldPainter::FindCover(const std::vector<DrawItem>& items, const Camera2D& camera) {
  const Rect2D view = camera.GetWorldBounds();
  // Walking from the end makes the first hit the last cover. The index is signed so that an empty
  // list starts at -1 and the loop does not run.
  for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
    if (auto rect = OpaqueRect(items[i]); rect && Contains(*rect, view)) return i;
  }
  return -1;
}

void WorldPainter::Draw(const std::vector<DrawItem>& items, const Camera2D& camera) {
  // What lies under a picture that fills the view cannot be seen: the back layer of a cross-fade at rest, the
  // sky behind a background.
  Draw(items, camera, static_cast<std::size_t>(std::max(0, FindCover(items, camera))), items.size());
}

void WorldPainter::Draw(const std::vector<DrawItem>& items, const Camera2D& camera, std::size_t begin,
                        std::size_t end) {
  end = std::min(end, items.size());
  // Large opaque boxes (a background's sky) hide whatever lies wholly inside them and is drawn before them.
  const Rect2D view = camera.GetWorldBounds();
  // Only boxes of at least a quarter of the view's area are kept, which keeps the list to test
  // short: a 16 x 9 view asks for 36 square units.
  const float bigArea = view.GetSize().x * view.GetSize().y * 0.25f;
  std::vector<std::pair<std::size_t, Rect2D>> covers;
  for (std::size_t i = begin; i < end; ++i) {
    if (auto rect = OpaqueRect(items[i]); rect && rect->GetSize().x * rect->GetSize().y >= bigArea) {
      covers.emplace_back(i, *rect);
    }
  }
  for (std::size_t i = begin; i < end; ++i) {
    bool isHidden = false;
    // Covers are stored in ascending index, so the last one tells whether any later cover exists;
    // if not, the bounds need not be worked out.
    if (!covers.empty() && covers.back().first > i) {
      const Rect2D bounds = LooseBounds(items[i]);
      // The index test keeps a box from hiding itself or anything drawn after it. One cover must
      // hold the whole bounds; two that share the item between them do not hide it.
      for (const auto& [index, rect] : covers) isHidden = isHidden || (index > i && Contains(rect, bounds));
    }
    if (!isHidden) DrawOne(items[i], camera);
  }
}

void WorldPainter::DrawOne(const DrawItem& item, const Camera2D& camera) {
  const Shape& shape = *item.shape;
  const float ppu = camera.GetPixelsPerUnit();
  // Pixels per local unit along the more stretched axis: 100 pixels per unit and a scale of (-2,
  // 1) give 200. Outline detail and stroke widths both follow it.
  const float pixelScale = ppu * std::max(std::abs(item.placement.scale.x), std::abs(item.placement.scale.y));
  // This return must stay ahead of the alpha change, since it skips the restore at the end.
  if (IsOffOutput(item, camera, painter_, pixelScale)) return;
  const float savedAlpha = painter_.GetAlpha();
  // The item's alpha multiplies the painter's current one, so a fade set by the caller still
  // applies: 0.5 under 0.5 draws at 0.25.
  painter_.SetAlpha(savedAlpha * item.alpha);
  auto toScreen = [&](glm::vec2 local) { return camera.WorldToScreen(item.placement.Apply(local)); };
  const Color t = item.tint;
  const bool isTinted = t != Color::White();
  auto tint = [&](Color c) { return isTinted ? Color(c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a) : c; };

  switch (shape.kind) {
    case ShapeKind::Line: {
      scratch_.clear();
      for (glm::vec2 p : shape.points) scratch_.push_back(toScreen(shape.offset + Turn(p, shape.rotation)));
      painter_.Stroke(scratch_, shape.isClosed, shape.width * pixelScale, tint(shape.fill));
      break;
    }
    case ShapeKind::Mesh: {
      scratch_.clear();
      for (glm::vec2 p : shape.points) scratch_.push_back(toScreen(shape.offset + Turn(p, shape.rotation)));
      if (shape.colors.empty()) {
        const Color one[1] = {tint(shape.fill)};
        painter_.FillMesh(scratch_, one, shape.indices);
      } else if (isTinted) {
        tinted_.clear();
        // The shape is shared and const, so tinted colours go into a buffer of our own; untinted
        // meshes pass theirs without a copy.
        for (Color c : shape.colors) tinted_.push_back(tint(c));
        painter_.FillMesh(scratch_, tinted_, shape.indices);
      } else {
        painter_.FillMesh(scratch_, shape.colors, shape.indices);
      }
      break;
    }
    case ShapeKind::Sprite: DrawSprite(item, camera, pixelScale); break;
    default: {
      std::vector<glm::vec2> outline = LocalOutline(shape, pixelScale);
      // The same outline, now in output pixels, serves the fill and then the stroke, which is
      // painted second so that it lies over the fill.
      for (glm::vec2& p : outline) p = toScreen(p);
      if (shape.hasGradient) painter_.FillPolygonGradient(outline, tint(shape.fill), tint(shape.gradientBottom));
      else painter_.FillPolygon(outline, tint(shape.fill));
      if (shape.HasOutline()) painter_.Stroke(outline, true, shape.outlineWidth * pixelScale, tint(shape.outline));
      break;
    }
  }
  painter_.SetAlpha(savedAlpha);
}

void WorldPainter::DrawSprite(const DrawItem& item, const Camera2D& camera, float pixelScale) {
  if (!atlas_) return;
  const Shape& shape = *item.shape;
  glm::vec2 pixels = glm::abs(shape.size * item.placement.scale) * camera.GetPixelsPerUnit();
  // Whole pixels are asked of the atlas and used again for the target, so both have the same size:
  // 99.6 becomes 100. A size rounded to 0 or above the atlas's limit draws nothing.
  glm::ivec2 size(std::lround(pixels.x), std::lround(pixels.y));
  if (size.x <= 0 || size.y <= 0 || size.x > SpriteAtlas::MaxPixelSize || size.y > SpriteAtlas::MaxPixelSize) return;
  SDL_Texture* texture = atlas_->Get(shape.sprite, size);
  glm::vec2 centre = camera.WorldToScreen(item.placement.Apply(shape.offset));
  // The target is given by its top left corner, so half the size is taken off the centre.
  SDL_FRect target{centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, static_cast<float>(size.x),
                   static_cast<float>(size.y)};
  painter_.DrawTexture(texture, nullptr, target, item.placement.rotation + shape.rotation);
}

}  // namespace engine
