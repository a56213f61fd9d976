#pragma once
// Outlines of the canvas's shapes as closed point loops in output pixels (Y down). Curves get enough segments
// for their size on screen that the flat sides stay within a quarter pixel of the true curve.
// Angles here are in degrees, counter-clockwise as seen on screen.
// The same loops serve world shapes in local units: `pixelScale` (output pixels per unit) then only decides how
// many segments a curve gets; pass angle 0 and place the points yourself.
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class ShapePath {
 public:
  static constexpr int MinSegments = 6;
  static constexpr int MaxSegments = 128;

  // Segments of a full circle of this radius in pixels.
  static int SegmentsForRadius(float radiusPixels);
  // Turns the offset counter-clockwise on screen by angleDeg (in Y-down pixel coordinates).
  static glm::vec2 Rotate(glm::vec2 offset, float angleDeg);

  static std::vector<glm::vec2> Rect(glm::vec2 center, glm::vec2 size, float angleDeg);
  static std::vector<glm::vec2> RoundedRect(glm::vec2 center, glm::vec2 size, float cornerRadius, float angleDeg,
                                            float pixelScale = 1.f);
  static std::vector<glm::vec2> Ellipse(glm::vec2 center, glm::vec2 radii, float angleDeg, float pixelScale = 1.f);
  static std::vector<glm::vec2> Circle(glm::vec2 center, float radius, float pixelScale = 1.f) {
    return Ellipse(center, {radius, radius}, 0.f, pixelScale);
  }
  // Two half circles of the radius around a and b joined by straight sides; a circle when a == b.
  static std::vector<glm::vec2> Capsule(glm::vec2 a, glm::vec2 b, float radius, float pixelScale = 1.f);

 private:
  // Appends points of the arc from startRad to endRad (radians in pixel space, both ends included).
  static void AppendArc(std::vector<glm::vec2>& out, glm::vec2 center, float radius, float startRad, float endRad,
                        int segments);
};

}  // namespace engine
