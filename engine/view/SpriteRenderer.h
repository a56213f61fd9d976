#pragma once
// How the drawing layer should tint an object's look and order it among looks of the same depth: color
// multiplies every colour of the look (its alpha fades the whole object), a higher sortingOrder draws in front.
// Objects without one draw untinted at order 0.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class SpriteRenderer : public Component {
 public:
  glm::vec4 color{1.f};
  int sortingOrder = 0;
};

}  // namespace engine
