#include "engine/render/CanvasScaler.h"

namespace engine {

CanvasScaler::CanvasScaler(glm::ivec2 outputSize) { SetOutputSize(outputSize); }

void CanvasScaler::SetOutputSize(glm::ivec2 outputSize) {
  outputSize_ = glm::max(outputSize, glm::ivec2(1));
  scale_ = outputSize_.y / ReferenceHeight;
  offset_ = {(outputSize_.x - ReferenceWidth * scale_) * 0.5f, 0.f};
}

Rect2D CanvasScaler::GetVisibleLogicalRect() const {
  return {OutputToLogical({0.f, 0.f}), OutputToLogical(glm::vec2(outputSize_))};
}

glm::vec2 CanvasScaler::Anchor(glm::vec2 anchor, glm::vec2 offset) const {
  Rect2D visible = GetVisibleLogicalRect();
  return visible.min + visible.GetSize() * anchor + offset;
}

}  // namespace engine
