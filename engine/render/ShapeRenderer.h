#pragma once
// Draws a list of shapes at its object's placement in the world (X and Y of the position, the rotation about Z,
// the scale in X and Y). Shapes may be replaced at any time (the water rebuilds its surface every step).
// `alpha` multiplies every colour's alpha, so fades and blinking need no change to the shapes; `z` is added to
// each shape's own depth.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Shape.h"

namespace engine {

class ShapeRenderer : public Component {
 public:
  const std::vector<Shape>& GetShapes() const { return shapes_; }
  std::vector<Shape>& GetShapes() { return shapes_; }
  void SetShapes(std::vector<Shape> shapes) { shapes_ = std::move(shapes); }
  Shape& AddShape(Shape shape) { return shapes_.emplace_back(std::move(shape)); }
  void Clear() { shapes_.clear(); }

  float GetAlpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = alpha < 0.f ? 0.f : (alpha > 1.f ? 1.f : alpha); }
  float GetZ() const { return z_; }
  void SetZ(float z) { z_ = z; }
  // When false the shapes keep the object's position but ignore its rotation (labels, shadows, the sea).
  bool GetFollowsRotation() const { return followsRotation_; }
  void SetFollowsRotation(bool follows) { followsRotation_ = follows; }

 private:
  std::vector<Shape> shapes_;
  float alpha_ = 1.f;
  float z_ = 0.f;
  bool followsRotation_ = true;
};

}  // namespace engine
