#pragma once
// Maps the logical UI canvas (1280x720 pixels, Y down, origin top-left) onto a real output by matching the
// tighter axis: scale = min(output width / 1280, output height / 720), and the reference area is centred. No
// letterbox bars, and the reference area is never cut:
//   - a wider screen (2560x1080) shows more logical width: x runs from about -213 to 1493;
//   - a narrower one (1024x768, 4:3) shows more logical height: y runs from -120 to 840;
//   - a portrait one (720x1280) shows the 1280 width and y from about -778 to 1498.
// UI placed near an edge should therefore be positioned with Anchor(), relative to the visible area, not with
// fixed values; content inside the reference area is always on screen.
#include <glm/glm.hpp>

#include "engine/render/Rect2D.h"

namespace engine {

class CanvasScaler {
 public:
  static constexpr float ReferenceWidth = 1280.f;
  static constexpr float ReferenceHeight = 720.f;

  explicit CanvasScaler(glm::ivec2 outputSize = {1280, 720});

  glm::ivec2 GetOutputSize() const { return outputSize_; }
  void SetOutputSize(glm::ivec2 outputSize);
  glm::vec2 GetReferenceSize() const { return {ReferenceWidth, ReferenceHeight}; }

  // Output pixels per logical pixel.
  float GetScale() const { return scale_; }
  // Output pixel position of the logical origin (the reference area's top-left corner); x < 0 on narrow screens.
  glm::vec2 GetOffset() const { return offset_; }

  glm::vec2 LogicalToOutput(glm::vec2 logical) const { return offset_ + logical * scale_; }
  glm::vec2 OutputToLogical(glm::vec2 output) const { return (output - offset_) / scale_; }
  // The logical rectangle that covers the whole output (min = top-left, max = bottom-right).
  Rect2D GetVisibleLogicalRect() const;
  // A logical position relative to the visible area: anchor (0, 0) is its top-left, (1, 1) its bottom-right,
  // (0.5, 0.5) its centre; offset is added in logical pixels. Anchor({1, 0}, {-60, 60}) stays 60 pixels in from
  // the top-right corner on every screen shape.
  glm::vec2 Anchor(glm::vec2 anchor, glm::vec2 offset = {0.f, 0.f}) const;

 private:
  glm::ivec2 outputSize_{1280, 720};
  float scale_ = 1.f;
  glm::vec2 offset_{0.f};
};

}  // namespace engine
