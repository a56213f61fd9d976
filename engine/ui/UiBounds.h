#pragma once
// An axis-aligned box in canvas space: the logical 1280 x 720 canvas with its origin at the centre and Y up, the
// space widgets are laid out in (the draw list flips it to Y down at the end).
#include <algorithm>

#include <glm/glm.hpp>

namespace engine {

struct UiBounds {
  glm::vec2 min{0.f};
  glm::vec2 max{0.f};

  static UiBounds FromPivot(glm::vec2 pivotPoint, glm::vec2 size, glm::vec2 pivot) {
    const glm::vec2 lo = pivotPoint - pivot * size;
    return {lo, lo + size};
  }
  glm::vec2 GetSize() const { return max - min; }
  glm::vec2 GetCenter() const { return (min + max) * 0.5f; }
  bool IsEmpty() const { return max.x <= min.x || max.y <= min.y; }
  // Edges count as inside, so a touch on the border of two halves of the screen lands somewhere.
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool Overlaps(const UiBounds& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
  UiBounds Intersect(const UiBounds& o) const {
    UiBounds r{glm::max(min, o.min), glm::min(max, o.max)};
    r.max = glm::max(r.max, r.min);
    return r;
  }
  UiBounds Union(const UiBounds& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
  UiBounds Translated(glm::vec2 d) const { return {min + d, max + d}; }
};

}  // namespace engine
