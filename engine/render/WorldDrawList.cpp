#include "engine/render/WorldDrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ShapeRenderer.h"

namespace engine {

// Scales, then turns, then moves: (1, 0) with scale 2, rotation 90 and position (5, 5) lands on
// (5, 7).
glm::vec2 Placement2D::Apply(glm::vec2 local) const {
  glm::vec2 scaled = local * scale;
  float radians = glm::radians(rotation);
  float c = std::cos(radians), s = std::sin(radians);
  return position + glm::vec2(scaled.x * c - scaled.y * s, scaled.x * s + scaled.y * c);
}

Placement2D Placement2D::From(glm::vec3 position, glm::quat rotation, glm::vec3 scale) {
  // The view looks along Z, so it sees the object's X and Y axes flattened onto the picture plane. The nearest
  // turn to that picture, or the nearest mirror image when the object shows its back (its axes seen the other
  // way round, as after a half turn about the vertical), keeps its shapes whole: a diver facing the other way
  // is drawn mirrored, never upside down. A slight tilt out of the plane only foreshortens, so it is not drawn.
  const glm::vec3 x = rotation * glm::vec3(1.f, 0.f, 0.f);
  const glm::vec3 y = rotation * glm::vec3(0.f, 1.f, 0.f);
  const bool isMirrored = x.x * y.y - x.y * y.x < 0.f;
  // Mirrored: the local X is flipped first, so the turn is fitted to the flipped X axis.
  const glm::vec2 ax = isMirrored ? glm::vec2(-x.x, -x.y) : glm::vec2(x.x, x.y);
  const float angle = glm::degrees(std::atan2(ax.y - y.x, ax.x + y.y));
  return {{position.x, position.y}, angle, {isMirrored ? -scale.x : scale.x, scale.y}};
}

std::vector<DrawItem> CollectDrawItems(const Scene& scene, const PoseSource& poses) {
  std::vector<DrawItem> items;
  for (ShapeRenderer* renderer : scene.FindObjectsOfType<ShapeRenderer>()) {
    if (renderer->GetShapes().empty() || renderer->GetAlpha() <= 0.f) continue;
    const GameObject& object = renderer->GetGameObject();
    const Transform& transform = object.GetTransform();
    glm::vec3 position = transform.GetPosition();
    glm::quat rotation = transform.GetRotation();
    if (poses) {
      // A pose replaces position and rotation only; scale still comes from the transform.
      if (auto pose = poses(object)) {
        position = pose->first;
        rotation = pose->second;
      }
    }
    Placement2D placement = Placement2D::From(position, rotation, transform.GetLossyScale());
    if (!renderer->GetFollowsRotation()) placement.rotation = 0.f;
    for (const Shape& shape : renderer->GetShapes()) {
      items.push_back({&shape, placement, renderer->GetAlpha(), Color::White(), renderer->GetZ() + shape.z, items.size()});
    }
  }
  SortDrawItems(items);
  return items;
}

void SortDrawItems(std::vector<DrawItem>& items) {
  // Stability keeps equal depths in their incoming order, so `order` need not be compared.
  std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) { return a.z < b.z; });
}

}  // namespace engine
