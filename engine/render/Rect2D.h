#pragma once
// An axis-aligned rectangle given by its two corners, in whichever units the caller draws in (world units or
// logical pixels); which corner is "top" on screen depends on the coordinate mode, so none is called that here.
#include <glm/glm.hpp>

namespace engine {

struct Rect2D {
  glm::vec2 min{0.f};
  glm::vec2 max{0.f};

  static Rect2D FromCenter(glm::vec2 center, glm::vec2 size) { return {center - size * 0.5f, center + size * 0.5f}; }
  static Rect2D FromCorner(glm::vec2 corner, glm::vec2 size) { return {corner, corner + size}; }

  glm::vec2 GetCenter() const { return (min + max) * 0.5f; }
  glm::vec2 GetSize() const { return max - min; }
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool Overlaps(const Rect2D& other) const {
    return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y;
  }
};

}  // namespace engine
