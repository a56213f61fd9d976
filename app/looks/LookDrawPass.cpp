#include "app/looks/LookDrawPass.h"

#include <algorithm>
#include <cmath>

#include "app/looks/LookData.h"
#include "app/looks/StickmanFigure.h"
#include "diving/DrawnPose.h"
#include "diving/Stickman.h"
#include "diving/StickmanPart.h"
#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "engine/view/View.h"
#include "modes/GhostFigure.h"

namespace app {

namespace {

using engine::Color;
using engine::DrawItem;
using engine::GameObject;
using engine::Shape;

constexpr long kPruneEveryFrames = 120;
// A layer's own depth range squeezed into this share of it: a range of 100 fits under one sortingOrder step.
constexpr float kLayerDepthShare = 1e-4f;
// The ghost lies behind the whole live diver (whose parts sit within one unit of its torso).
constexpr float kGhostBehind = 1.5f;
// A part the replay points at (the first in the water), multiplied into its colours.
constexpr Color kHighlight{1.f, 0.72f, 0.08f, 1.f};
// The colours of water that has no look of its own.
const Color kSeaTop = Color::FromBytes(64, 196, 255, 235);
const Color kSeaBottom = Color::FromBytes(16, 92, 190, 250);
const Color kFoam = Color::FromBytes(235, 250, 255, 230);

Color ToColor(glm::vec4 c) { return {c.r, c.g, c.b, c.a}; }

// A small, well-mixed hash: the same particle gets the same numbers every frame.
float Noise(std::uint32_t seed, std::uint32_t index, std::uint32_t salt) {
  // Unsigned arithmetic wraps, so the overflow in these products is well defined. The salt lets
  // one particle draw several unrelated numbers.
  std::uint32_t h = seed * 0x9E3779B1u ^ (index + 0x7F4A7C15u) * 0x85EBCA77u ^ salt * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  // The low 24 bits fit a float exactly, so the result runs from 0 to 1 with both ends possible.
  return (h & 0xFFFFFFu) / float(0xFFFFFF);
}

// Fills in where the object is drawn. The pose source may be empty or may decline an object, and
// then the transform decides; the scale comes from the transform in either case, since a pose
// carries none.
glm::vec2 Placed(const GameObject& object, const engine::PoseSource& poses, engine::Placement2D& placement) {
  const engine::Transform& transform = object.GetTransform();
  glm::vec3 position = transform.GetPosition();
  glm::quat rotation = transform.GetRotation();
  if (poses) {
    if (auto pose = poses(object)) {
      position = pose->first;
      rotation = pose->second;
    }
  }
  placement = engine::Placement2D::From(position, rotation, transform.GetLossyScale());
  return placement.position;
}

// Searches from the object itself up through its parents, so the nearest look with a "skin" entry
// wins and a part can override the palette of the figure it belongs to. Null when no ancestor has
// one.
const nlohmann::json* FindPaletteLook(const GameObject& object) {
  for (const engine::Transform* t = &object.GetTransform(); t; t = t->GetParent()) {
    if (const LookData* look = t->GetGameObject().GetComponent<LookData>()) {
      if (look->look.is_object() && look->look.contains("skin")) return &look->look;
    }
  }
  return nullptr;
}

}  // namespace

// Orders the parts from back to front around kDiverDepth: left lower limbs at -1, left upper at
// -0.9, torso 0, head +0.5, right lower +1, right upper +1.1, a prop +1.5, the arrow +3. The parts
// are told apart by exact object names, so a renamed limb would be treated as a prop.
float LookDrawPass::DiverPartDepth(const std::string& name) {
  if (name == "Body") return kDiverDepth;
  if (name == "Head") return kDiverDepth + 0.5f;
  // Right limbs are nearer the camera (the diver faces the sea, +X), left ones behind the torso.
  const bool isRight = name == "ArmRU" || name == "ArmRL" || name == "LegRU" || name == "LegRL" || name == "FootR";
  // In the limb names the fifth letter marks an upper part, as in "ArmRU". "FootL" has five
  // letters too but ends in L, so it gets no lift.
  const bool isLeft = name == "ArmLU" || name == "ArmLL" || name == "LegLU" || name == "LegLL" || name == "FootL";
  // Upper limbs over the lower ones, so elbows and knees join cleanly.
  const float upper = (name.size() == 5 && name[4] == 'U') ? 0.1f : 0.f;
  if (isRight) return kDiverDepth + 1.f + upper;
  if (isLeft) return kDiverDepth - 1.f + upper;
  if (name == "ArrowStart") return kDiverDepth + 3.f;
  return kDiverDepth + 1.5f;  // a held prop, in the right hand
}

// Collects what a shape description may take from the object around it: the collider's outline,
// the palette and the arrow's end. Only one collider counts, looked for as capsule, then sphere,
// then box; with none the geometry keeps its default kind. Depth along Z is dropped, since the
// drawing is flat.
LookContext LookDrawPass::ContextOf(const GameObject& object) {
  LookContext context;
  context.source = object.GetName();
  LookGeometry& g = context.geometry;
  if (auto* capsule = object.GetComponent<engine::CapsuleCollider>()) {
    g.kind = LookGeometry::Capsule;
    g.center = glm::vec2(capsule->GetCenter());
    g.radius = capsule->GetRadius();
    g.height = capsule->GetHeight();
  } else if (auto* sphere = object.GetComponent<engine::SphereCollider>()) {
    g.kind = LookGeometry::Sphere;
    g.center = glm::vec2(sphere->GetCenter());
    g.radius = sphere->GetRadius();
  } else if (auto* box = object.GetComponent<engine::BoxCollider>()) {
    g.kind = LookGeometry::Box;
    g.center = glm::vec2(box->GetCenter());
    g.size = glm::vec2(box->GetSize());
  }
  if (const nlohmann::json* palette = FindPaletteLook(object)) context.palette = LookPalette::FromLook(*palette);
  // The end point is kept in this object's local space, the same space its shapes are built in.
  for (const engine::Transform* child : object.GetTransform().GetChildren()) {
    if (child->GetGameObject().GetName() == "ArrowEnd") context.arrowEnd = glm::vec2(child->GetLocalPosition());
  }
  return context;
}

// Shapes are built once per look and reused. A later change to the look's data, its collider or
// its palette does not show while the entry lives, because only a different component address
// under the same id triggers a rebuild.
const LookDrawPass::Cached& LookDrawPass::CachedFor(const LookData& look) {
  Cached& entry = cache_[look.GetInstanceId()];
  entry.seenFrame = frame_;
  if (entry.look != &look) {
    entry.look = &look;
    const GameObject& object = look.GetGameObject();
    const LookContext context = ContextOf(object);
    entry.shapes = BuildLookShapes(look.look, context);
    const bool stickman = IsStickmanLook(look.look);
    entry.depth = stickman ? DiverPartDepth(object.GetName()) : 0.f;
    // A stickman look without a collider has no centre to test against the water, so it is never
    // sunk.
    entry.diverPart = stickman && context.geometry.kind != LookGeometry::None;
    entry.center = context.geometry.center;
    entry.alpha = 1.f;
    // This has to come after the depth and shapes are set, as it may replace the shapes with one
    // picture.
    if (auto alpha = SharedTranslucency(entry.shapes); alpha && atlas_) MakeGroupPicture(look, entry, *alpha);
  }
  return entry;
}

std::optional<float> LookDrawPass::SharedTranslucency(const std::vector<Shape>& shapes) {
  if (shapes.size() < 2) return std::nullopt;
  const float alpha = shapes.front().fill.a;
  if (alpha >= 1.f || alpha <= 0.f) return std::nullopt;
  for (const Shape& s : shapes) {
    const bool isPlain = s.kind == engine::ShapeKind::Box || s.kind == engine::ShapeKind::Circle ||
                         s.kind == engine::ShapeKind::Capsule || s.kind == engine::ShapeKind::Polygon;
    if (!isPlain || s.fill.a != alpha || (s.hasGradient && s.gradientBottom.a != alpha) ||
        (s.HasOutline() && s.outline.a != alpha)) {
      return std::nullopt;
    }
  }
  return alpha;
}

// Replaces a translucent group by a single sprite: the shapes are painted opaque into an atlas
// picture, and the common alpha is applied once when that picture is drawn. Overlaps then vanish
// inside one even silhouette.
void LookDrawPass::MakeGroupPicture(const LookData& look, Cached& entry, float alpha) {
  // The shapes in their local units, made opaque, with the bounds they cover.
  std::vector<Shape> opaque = entry.shapes;
  std::vector<DrawItem> local;
  for (Shape& shape : opaque) {
    shape.fill.a = 1.f;
    shape.gradientBottom.a = 1.f;
    shape.outline.a = 1.f;
  }
  // These items point into the vector above, which must not grow while they are in use.
  for (const Shape& shape : opaque) local.push_back({&shape, {}, 1.f, Color::White(), shape.z, local.size()});
  const engine::Rect2D bounds = StickmanFigure::Bounds(local);
  const glm::vec2 size = bounds.GetSize();
  // A group without area keeps its separate shapes and their own alpha.
  if (size.x <= 0.f || size.y <= 0.f) return;
  const std::string name = "look:" + std::to_string(look.GetInstanceId());
  const glm::vec2 centre = bounds.GetCenter();
  // The picture gets 16 pixels per local unit and at least one pixel a side: 3 by 0.5 units
  // becomes 48 by 8.
  atlas_->Register(name, glm::ivec2(glm::max(size * 16.f, glm::vec2(1.f))),
                   [opaque, centre, size](engine::Painter& painter, glm::vec2 pixels) {
                     // Transparent pixels of the shapes' own colour: fading edges blend toward it, not to black.
                     painter.Clear(opaque.front().fill.WithAlpha(0.f));
                     std::vector<DrawItem> items;
                     for (const Shape& shape : opaque) items.push_back({&shape, {}, 1.f, Color::White(), shape.z, items.size()});
                     engine::SortDrawItems(items);
                     // The view is exactly the group's bounds, so the picture can be laid back
                     // over them by the offset and size set below.
                     engine::Camera2D camera(centre, size.y * 0.5f, glm::ivec2(pixels));
                     engine::WorldPainter(painter, nullptr).Draw(items, camera);
                     // A shape's fading edge drawn over another shape leaves its pixels part transparent; the
                     // insides again, with hard edges, make the whole silhouette solid.
                     painter.SetEdgeFade(false);
                     engine::WorldPainter(painter, nullptr).Draw(items, camera);
                     // The setting belongs to the painter, not to this picture, so it is put back
                     // to fading edges.
                     painter.SetEdgeFade(true);
                   });
  Shape picture;
  picture.kind = engine::ShapeKind::Sprite;
  picture.sprite = name;
  picture.offset = centre;
  picture.size = size;
  // The sprite takes the depth of the frontmost shape, so whatever the group stood in front of
  // stays behind it.
  float depth = opaque.front().z;
  for (const Shape& shape : opaque) depth = std::max(depth, shape.z);
  picture.z = depth;
  entry.shapes = {picture};
  entry.alpha = alpha;
}

void LookDrawPass::Collect(engine::Engine& engine, const engine::PoseSource& poses, std::vector<DrawItem>& items) {
  frameShapes_.clear();
  if (++frame_ % kPruneEveryFrames == 0) {
    // Forgets the looks of objects that are gone (not seen for a while).
    std::erase_if(cache_, [&](const auto& entry) { return frame_ - entry.second.seenFrame > kPruneEveryFrames; });
  }
  engine::Scene& scene = engine.GetScene();
  for (LookData* look : scene.FindObjectsOfType<LookData>()) {
    const GameObject& object = look->GetGameObject();
    engine::Placement2D placement;
    Placed(object, poses, placement);
    const auto* tint = object.GetComponent<engine::SpriteRenderer>();
    const auto* drawn = object.GetComponent<DrawnPose>();
    const Color color = drawn && drawn->isHighlighted ? kHighlight : tint ? ToColor(tint->color) : Color::White();
    const float order = tint ? tint->sortingOrder * 0.01f : 0.f;
    if (const auto* mesh = object.GetComponent<engine::MeshFilter>()) {
      AddMesh(*mesh, look, placement, items);
      continue;
    }
    const Cached& cached = CachedFor(*look);
    if (!tint) {
      if (cached.diverPart) parts_.push_back({items.size(), cached.shapes.size(), placement.Apply(cached.center)});
      for (const Shape& shape : cached.shapes) {
        items.push_back({&shape, placement, cached.alpha, color, cached.depth + shape.z, items.size()});
      }
      continue;
    }
    // A layer (a background picture of a cross-fade) is drawn whole over the layers below it: its shapes keep
    // their order among themselves within a sliver of depth at its lowest one, moved up by its sortingOrder.
    float lowest = cached.shapes.empty() ? 0.f : cached.shapes.front().z;
    for (const Shape& shape : cached.shapes) lowest = std::min(lowest, shape.z);
    for (const Shape& shape : cached.shapes) {
      const float depth = cached.depth + lowest + order + (shape.z - lowest) * kLayerDepthShare;
      items.push_back({&shape, placement, cached.alpha, color, depth, items.size()});
    }
  }
  // Meshes without a look (a water piece made in code) still show, in the sea's colours.
  for (engine::MeshFilter* mesh : scene.FindObjectsOfType<engine::MeshFilter>()) {
    if (mesh->GetGameObject().GetComponent<LookData>()) continue;
    engine::Placement2D placement;
    Placed(mesh->GetGameObject(), poses, placement);
    AddMesh(*mesh, nullptr, placement, items);
  }
  AddGhosts(engine, items);
  FlushSurfaces(items);
  for (engine::ParticleSystem* system : scene.FindObjectsOfType<engine::ParticleSystem>()) {
    AddParticles(engine, *system, items);
  }
}

void LookDrawPass::AddGhosts(engine::Engine& engine, std::vector<DrawItem>& items) {
  const float share = engine.GetTime().GetFixedStepShare();
  for (const GhostFigure* ghost : engine.GetScene().FindObjectsOfType<GhostFigure>()) {
    const Stickman* diver = ghost->GetDiver();
    if (!diver || !ghost->IsDiving()) continue;
    const auto parts = diver->GetParts();
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const LookData* look = parts[i] ? parts[i]->GetGameObject().GetComponent<LookData>() : nullptr;
      const auto placed = ghost->PartAt(i, share);
      if (!look || !placed) continue;
      const Cached& cached = CachedFor(*look);
      const glm::vec3 scale = parts[i]->GetTransform().GetLossyScale();
      const engine::Placement2D placement{placed->position, placed->angle,
                                          {placed->isMirrored ? -scale.x : scale.x, scale.y}};
      for (const Shape& shape : cached.shapes)
        items.push_back({&shape, placement, cached.alpha * GhostFigure::ALPHA, Color::White(),
                         cached.depth + shape.z - kGhostBehind, items.size()});
    }
  }
}

void LookDrawPass::FlushSurfaces(std::vector<DrawItem>& items) {
  // One polygon per surface: its crest left to right, then down to the lowest edge. The software renderer fills
  // it row by row, many times faster than a hundred blended quads with colours per vertex.
  for (SurfaceGroup& group : surfaces_) {
    // A surface needs at least two crest points to have a width.
    if (group.crest.size() < 2) continue;
    // Left to right is needed three times: to bring shared nodes side by side for removal, to give
    // the polygon a clean outline, and for the binary search in SinkUnderwaterParts.
    std::sort(group.crest.begin(), group.crest.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x; });
    // Neighbouring pieces share their edge nodes: keep one of each.
    group.crest.erase(std::unique(group.crest.begin(), group.crest.end(),
                                  [](glm::vec2 a, glm::vec2 b) { return std::abs(a.x - b.x) < 1e-4f; }),
                      group.crest.end());
    // Must come before the crest is moved into the foam line below, which leaves it empty.
    SinkUnderwaterParts(group, items);
    Shape& body = frameShapes_.emplace_back();
    body.kind = engine::ShapeKind::Polygon;
    body.offset = {0.f, 0.f};
    body.points = group.crest;
    body.points.push_back({group.crest.back().x, group.low});
    body.points.push_back({group.crest.front().x, group.low});
    body.fill = group.top;
    body.hasGradient = true;
    body.gradientBottom = group.bottom;
    // The points are already in world units, so the item has a default placement. It keeps the
    // shape's address while more shapes are added, so the per-frame list must not relocate its
    // elements.
    items.push_back({&body, {}, 1.f, Color::White(), group.depth, items.size()});
    Shape& foam = frameShapes_.emplace_back();
    foam.kind = engine::ShapeKind::Line;
    foam.offset = {0.f, 0.f};
    foam.points = std::move(group.crest);
    foam.width = 0.35f;
    foam.fill = kFoam;
    items.push_back({&foam, {}, 1.f, Color::White(), group.depth + 0.01f, items.size()});
  }
  // Both lists are refilled by each Collect. The part indices in particular mean nothing for
  // another item list.
  surfaces_.clear();
  parts_.clear();
}

// Moves a diver part behind the water once its centre is below the surface. A part is judged as a
// whole: one that is half under changes over when its centre crosses the crest.
void LookDrawPass::SinkUnderwaterParts(const SurfaceGroup& surface, std::vector<DrawItem>& items) const {
  const std::vector<glm::vec2>& crest = surface.crest;  // left to right
  if (crest.size() < 2) return;
  for (const PartItems& part : parts_) {
    const glm::vec2 c = part.center;
    // Parts beside the surface or below its lowest edge are not in this water and keep their
    // depth. It also ensures that the search below finds a node.
    if (c.x < crest.front().x || c.x > crest.back().x || c.y < surface.low) continue;
    auto right = std::lower_bound(crest.begin(), crest.end(), c.x, [](glm::vec2 p, float x) { return p.x < x; });
    // A centre exactly on the first node has no left neighbour, so the first segment is used.
    if (right == crest.begin()) ++right;
    const glm::vec2 a = *(right - 1), b = *right;
    // The crest height comes from its two nearest nodes. Between (2, 1.0) and (4, 2.0) a centre at
    // x = 3 gives t = 0.5 and a surface at 1.5: a part at y 1.4 sinks, one at 1.6 does not.
    const float t = b.x > a.x ? (c.x - a.x) / (b.x - a.x) : 0.f;
    if (c.y >= a.y + (b.y - a.y) * t) continue;  // above the surface
    // Just behind the water body, keeping the parts' order among themselves (their depths span under 3).
    for (size_t i = part.first; i < part.first + part.count && i < items.size(); ++i) {
      // The torso lands 0.5 behind the surface, and the distances between parts shrink to a tenth.
      // Taking the smaller depth means a part already farther back is never pulled forward.
      const float sunk = surface.depth - 0.5f + (items[i].z - kDiverDepth) * 0.1f;
      items[i].z = std::min(items[i].z, sunk);
    }
  }
}

// Adds a mesh in one of two ways. A piece with four vertices only contributes its edge to a
// surface that FlushSurfaces draws later; a larger mesh becomes an item here, with a foam line of
// its own. The look may be null.
void LookDrawPass::AddMesh(const engine::MeshFilter& filter, const LookData* look, const engine::Placement2D& placement,
                           std::vector<DrawItem>& items) {
  const engine::Mesh& mesh = filter.mesh;
  if (mesh.vertices.size() < 3 || mesh.triangles.size() < 3) return;
  Color top = kSeaTop, bottom = kSeaBottom;
  float depth = kWaterDepth;
  if (look && look->look.is_object()) {
    const auto& j = look->look;
    if (j.contains("color") && j["color"].is_string()) top = Color::FromHex(j["color"].get<std::string>());
    // A look without a gradient gives one flat colour; the sea's lower colour is used only when
    // there is no look object at all.
    bottom = j.contains("gradient") && j["gradient"].is_string() ? Color::FromHex(j["gradient"].get<std::string>()) : top;
    if (j.contains("z") && j["z"].is_number()) depth = j["z"].get<float>();
  }
  if (mesh.vertices.size() == 4) {
    // A piece of a water surface: pieces of one colour and depth are drawn as one body (see FlushSurfaces).
    SurfaceGroup* group = nullptr;
    for (SurfaceGroup& g : surfaces_) {
      // Colours and depth must match exactly, so pieces meant to join need the same look values.
      if (g.top == top && g.bottom == bottom && g.depth == depth) group = &g;
    }
    if (!group) group = &surfaces_.emplace_back(SurfaceGroup{top, bottom, depth});
    float mid = 0.f;
    // The mean height splits the piece into top and bottom nodes. With tops at 1.0 and 1.2 and
    // bottoms at -5, it is -1.95, so both tops join the crest. The split is made in local units,
    // but the crest is stored in world units because its pieces belong to different objects.
    for (const glm::vec3& v : mesh.vertices) mid += v.y * 0.25f;
    for (const glm::vec3& v : mesh.vertices) {
      const glm::vec2 world = placement.Apply(glm::vec2(v));
      if (v.y > mid) group->crest.push_back(world);
      group->low = std::min(group->low, world.y);
    }
    return;
  }
  float minY = mesh.vertices[0].y, maxY = minY;
  for (const glm::vec3& v : mesh.vertices) {
    minY = std::min(minY, v.y);
    maxY = std::max(maxY, v.y);
  }
  Shape& shape = frameShapes_.emplace_back();
  shape.kind = engine::ShapeKind::Mesh;
  // The shade depends on the depth below the highest vertex and is full at 12 units or at the
  // mesh's bottom, whichever comes first. In a mesh 20 units tall, a vertex 6 units down is
  // halfway between the colours.
  for (const glm::vec3& v : mesh.vertices) {
    shape.points.emplace_back(v.x, v.y);
    // The surface is lightest; the colour deepens over the first few units below it.
    float t = maxY > minY ? std::clamp((maxY - v.y) / std::min(maxY - minY, 12.f), 0.f, 1.f) : 0.f;
    shape.colors.push_back(Color::Lerp(top, bottom, t));
  }
  // Checked before the item is added, so a bad index leaves a shape that no item points to.
  for (int index : mesh.triangles) {
    if (index < 0 || index >= static_cast<int>(mesh.vertices.size())) return;  // a damaged mesh is left out
  }
  shape.indices = mesh.triangles;
  items.push_back({&shape, placement, 1.f, Color::White(), depth, items.size()});

  // The foam line along the top edge: the vertices at the top of the piece, left to right.
  std::vector<glm::vec2> crest;
  // Here the middle is taken between the extremes, not as a mean, so the number of vertices in the
  // lower part does not shift the line.
  const float mid = (minY + maxY) * 0.5f;
  for (const glm::vec3& v : mesh.vertices) {
    if (v.y > mid) crest.emplace_back(v.x, v.y);
  }
  if (crest.size() >= 2) {
    std::sort(crest.begin(), crest.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x; });
    Shape& foam = frameShapes_.emplace_back();
    foam.kind = engine::ShapeKind::Line;
    foam.points = std::move(crest);
    foam.width = 0.35f;
    foam.fill = kFoam;
    // The crest is in the mesh's local units and so uses its placement. The small step in depth
    // keeps the foam in front of the water.
    items.push_back({&foam, placement, 1.f, Color::White(), depth + 0.01f, items.size()});
  }
}

// Computes the particles straight from the burst's age and keeps no state between frames. The same
// system and age give the same spray whatever the frame rate, and skipped frames do no harm.
// Before the start, or with no lifetime, the result is empty.
std::vector<LookDrawPass::Particle> LookDrawPass::SimulateBurst(const engine::ParticleSystem& system, glm::vec2 origin,
                                                                glm::vec2 forward, float gravity, float age) {
  std::vector<Particle> particles;
  if (age < 0.f || system.startLifetime <= 0.f) return particles;
  const float baseAngle = std::atan2(forward.y, forward.x);
  const float cone = glm::radians(std::clamp(system.coneAngle, 0.f, 180.f));
  // The seed is tied to the component, so two bursts with equal settings still look different.
  const std::uint32_t seed = static_cast<std::uint32_t>(system.GetInstanceId());
  for (int i = 0; i < system.burstCount; ++i) {
    // Lives vary from 70% to 100% of the set lifetime, so a burst thins out toward its end instead
    // of vanishing at once.
    const float life = system.startLifetime * (0.7f + 0.3f * Noise(seed, i, 1));
    if (age >= life) continue;
    // The cone angle is spread to both sides of the aim: 30 gives a fan of 60 degrees, and the
    // upper limit of 180 a full circle.
    const float angle = baseAngle + (Noise(seed, i, 2) * 2.f - 1.f) * cone;
    const float speed = system.startSpeed * (0.55f + 0.45f * Noise(seed, i, 3));
    const glm::vec2 velocity = glm::vec2(std::cos(angle), std::sin(angle)) * speed;
    const float share = age / life;
    Particle p;
    // Plain constant acceleration. After 0.5 s under a gravity of -9.81 a particle is about 1.23
    // units below its straight path.
    p.position = origin + velocity * age + glm::vec2(0.f, 0.5f * gravity * age * age);
    // A particle shrinks steadily, to 60% of its first size by the end of its life.
    p.size = system.startSize * (0.6f + 0.4f * Noise(seed, i, 4)) * (1.f - 0.4f * share);
    p.color = Color::Lerp(ToColor(system.startColor), ToColor(system.endColor), share);
    particles.push_back(p);
  }
  return particles;
}

void LookDrawPass::AddParticles(engine::Engine& engine, const engine::ParticleSystem& system,
                                std::vector<DrawItem>& items) {
  const engine::Transform& transform = system.GetGameObject().GetTransform();
  // The system sprays along its local Z axis; the part of that direction lying in the picture
  // plane becomes the aim.
  const glm::vec3 forward3 = transform.GetRotation() * glm::vec3(0.f, 0.f, 1.f);
  glm::vec2 forward(forward3.x, forward3.y);
  // A burst aimed along the view axis sprays evenly upward.
  forward = glm::length(forward) < 0.2f ? glm::vec2(0.f, 1.f) : glm::normalize(forward);
  float gravity = -9.81f * system.gravityModifier;
  // The physics world's gravity is preferred, so spray falls like the bodies do; the standard
  // value above serves scenes without one.
  if (auto* physics = engine.GetService<engine::PhysicsWorld>()) gravity = physics->GetGravity().y * system.gravityModifier;
  const float age = static_cast<float>(engine.GetTime().GetTime() - system.GetStartTime());
  // The origin is read from the transform now, so particles already in the air move along if their
  // system is moved.
  const glm::vec2 origin(transform.GetPosition());
  for (const Particle& p : SimulateBurst(system, origin, forward, gravity, age)) {
    Shape& shape = frameShapes_.emplace_back();
    shape.kind = engine::ShapeKind::Circle;
    shape.radius = p.size * 0.5f;
    shape.fill = p.color;
    engine::Placement2D placement;
    placement.position = p.position;
    // Each particle is its own circle at one common depth. Its colour, including any fade, is in
    // the fill, so the item itself adds no alpha or tint.
    items.push_back({&shape, placement, 1.f, Color::White(), kParticleDepth, items.size()});
  }
}

}  // namespace app
