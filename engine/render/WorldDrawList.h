#pragma once
// The world's drawables of one frame, gathered from every active ShapeRenderer and sorted back to front.
// Objects driven by physics are placed where the physics says they are between its last two steps (the pose
// source), so motion is smooth at 90 frames a second over 50 steps a second.
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/Color.h"
#include "engine/render/Shape.h"

namespace engine {

class GameObject;
class Scene;

// An object's placement in the picture plane: position, rotation about Z in degrees, scale (a negative X scale
// draws the object mirrored).
struct Placement2D {
  glm::vec2 position{0.f};
  float rotation = 0.f;
  glm::vec2 scale{1.f};

  glm::vec2 Apply(glm::vec2 local) const;
  // As the view along Z sees an object turned in space: turned in the plane, or mirrored when it shows its back
  // (a half turn about the vertical), so every local point lands where the turned object puts it.
  static Placement2D From(glm::vec3 position, glm::quat rotation, glm::vec3 scale);
};

struct DrawItem {
  const Shape* shape = nullptr;
  Placement2D placement;
  float alpha = 1.f;
  Color tint = Color::White();  // multiplies every colour of the shape
  float z = 0.f;
  std::size_t order = 0;  // gathering order, breaks ties of z
};

// World position and rotation of an object moved by physics, interpolated for drawing; nullopt for others.
using PoseSource = std::function<std::optional<std::pair<glm::vec3, glm::quat>>(const GameObject&)>;

std::vector<DrawItem> CollectDrawItems(const Scene& scene, const PoseSource& poses = {});
// Back to front: ascending z, then gathering order.
void SortDrawItems(std::vector<DrawItem>& items);

}  // namespace engine
