#pragma once
// Where a widget sits relative to its parent's rectangle or to the visible canvas, so layouts follow other
// aspect ratios. Fractions run from (0, 0) at the bottom-left of the target to (1, 1) at its top-right.
//
// Per axis: when min and max are equal the widget keeps its size on that axis and its pivot goes to that
// fraction of the target plus offsetMin ("pin"); when they differ its edges go to the two fractions plus
// offsetMin and offsetMax ("stretch"). Offsets are in canvas units.
#include <glm/glm.hpp>

namespace engine {

struct UiAnchor {
  enum class Target { None, Parent, Canvas };

  Target target = Target::None;
  glm::vec2 min{0.5f};
  glm::vec2 max{0.5f};
  glm::vec2 offsetMin{0.f};
  glm::vec2 offsetMax{0.f};

  bool IsActive() const { return target != Target::None; }

  // Edges at the given fractions of the target, moved in by insets (left, bottom) and (right, top).
  static UiAnchor Stretch(Target target, glm::vec2 min = {0.f, 0.f}, glm::vec2 max = {1.f, 1.f},
                          glm::vec2 insetMin = {0.f, 0.f}, glm::vec2 insetMax = {0.f, 0.f}) {
    return {target, min, max, insetMin, -insetMax};
  }
  // The widget's pivot at a fraction of the target plus an offset; its size is kept.
  static UiAnchor Pin(Target target, glm::vec2 fraction, glm::vec2 offset = {0.f, 0.f}) {
    return {target, fraction, fraction, offset, offset};
  }
};

}  // namespace engine
