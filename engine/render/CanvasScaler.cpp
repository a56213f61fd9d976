#include "engine/render/CanvasScaler.h"

#include <algorithm>

namespace engine {

CanvasScaler::CanvasScaler(glm::ivec2 outputSize) { SetOutputSize(outputSize); }

void CanvasScaler::SetOutputSize(glm::ivec2 outputSize) {
  outputSize_ = glm::max(outputSize, glm::ivec2(1));
  // The tighter axis, as the UI canvas does: the reference area is always whole on the output.
  scale_ = std::min(outputSize_.x / ReferenceWidth, outputSize_.y / ReferenceHeight);
  offset_ = (glm::vec2(outputSize_) - GetReferenceSize() * scale_) * 0.5f;
}

Rect2D CanvasScaler::GetVisibleLogicalRect() const {
  return {OutputToLogical({0.f, 0.f}), OutputToLogical(glm::vec2(outputSize_))};
}

glm::vec2 CanvasScaler::Anchor(glm::vec2 anchor, glm::vec2 offset) const {
  Rect2D visible = GetVisibleLogicalRect();
  return visible.min + visible.GetSize() * anchor + offset;
}

}  // namespace engine
