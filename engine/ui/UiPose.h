#pragma once
// Where an object's origin lies on the canvas and how much it is scaled there. The UI reads positions and
// scales of the transform hierarchy (rotation is not drawn by the UI) and adds the press feedback of widgets,
// which scales a widget's whole subtree about its origin.
#include <glm/glm.hpp>

namespace engine {

class GameObject;

struct UiPose {
  glm::vec2 position{0.f};
  glm::vec2 scale{1.f};

  glm::vec2 ToCanvas(glm::vec2 local) const { return position + scale * local; }
  glm::vec2 ToLocal(glm::vec2 canvas) const { return (canvas - position) / SafeScale(); }
  glm::vec2 SafeScale() const {
    auto safe = [](float s) { return s == 0.f ? 1e-6f : s; };
    return {safe(scale.x), safe(scale.y)};
  }

  static UiPose Of(const GameObject& object);
  // The pose of the object's parent (identity for a root object).
  static UiPose OfParent(const GameObject& object);
};

}  // namespace engine
