/*
 * Turns rectangles, rounded rectangles, ellipses and capsules into point loops whose last point
 * joins the first implicitly. Curves first ask SegmentsForRadius how finely to divide a full
 * circle, then place their points by angle. As Y points down, a growing angle runs clockwise on
 * screen. Nothing is stored between calls.
 */
#include "engine/render/ShapePath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float MaxErrorPixels = 0.25f;

}  // namespace

int ShapePath::SegmentsForRadius(float radiusPixels) {
  // Written as a negation so that NaN also ends here; past it the acos argument lies between 0 and
  // 1.
  if (!(radiusPixels > MaxErrorPixels)) return MinSegments;
  // A chord spanning the angle step strays from its arc by r * (1 - cos(step / 2)), solved here
  // for step. A radius of 50 gives acos(0.995), a step of about 0.2 and 32 segments.
  float step = 2.f * std::acos(1.f - MaxErrorPixels / radiusPixels);
  int segments = static_cast<int>(std::ceil(2.f * Pi / step));
  return std::clamp(segments, MinSegments, MaxSegments);
}

// Turning (1, 0) by 90 degrees gives (0, -1), which is up on screen.
glm::vec2 ShapePath::Rotate(glm::vec2 offset, float angleDeg) {
  if (angleDeg == 0.f) return offset;
  float radians = angleDeg * (Pi / 180.f);
  float c = std::cos(radians);
  float s = std::sin(radians);
  // Y points down, so a counter-clockwise turn on screen is a clockwise one in these coordinates.
  return {offset.x * c + offset.y * s, -offset.x * s + offset.y * c};
}

std::vector<glm::vec2> ShapePath::Rect(glm::vec2 center, glm::vec2 size, float angleDeg) {
  glm::vec2 h = size * 0.5f;
  return {center + Rotate({-h.x, -h.y}, angleDeg), center + Rotate({h.x, -h.y}, angleDeg),
          center + Rotate({h.x, h.y}, angleDeg), center + Rotate({-h.x, h.y}, angleDeg)};
}

// Adds segments + 1 points; segments must be at least 1, since it is the divisor.
void ShapePath::AppendArc(std::vector<glm::vec2>& out, glm::vec2 center, float radius, float startRad, float endRad,
                          int segments) {
  for (int i = 0; i <= segments; ++i) {
    float t = startRad + (endRad - startRad) * i / segments;
    out.push_back(center + radius * glm::vec2(std::cos(t), std::sin(t)));
  }
}

std::vector<glm::vec2> ShapePath::RoundedRect(glm::vec2 center, glm::vec2 size, float cornerRadius,
                                              float angleDeg, float pixelScale) {
  glm::vec2 h = glm::abs(size) * 0.5f;
  // Past half the shorter side, neighbouring corner arcs would overlap.
  float r = std::clamp(cornerRadius, 0.f, std::min(h.x, h.y));
  if (r <= 0.f) return Rect(center, size, angleDeg);
  // A quarter of the full circle's segments: 32 become 8, so each corner gets 9 points.
  int perCorner = std::max(1, SegmentsForRadius(r * pixelScale) / 4);
  // Corner centres in unrotated pixel space, walking clockwise on screen from the top-left.
  const glm::vec2 corners[4] = {{-h.x + r, -h.y + r}, {h.x - r, -h.y + r}, {h.x - r, h.y - r}, {-h.x + r, h.y - r}};
  std::vector<glm::vec2> local;
  for (int i = 0; i < 4; ++i) {
    float start = Pi + i * (Pi / 2.f);
    AppendArc(local, corners[i], r, start, start + Pi / 2.f, perCorner);
  }
  for (glm::vec2& p : local) p = center + Rotate(p, angleDeg);
  return local;
}

std::vector<glm::vec2> ShapePath::Ellipse(glm::vec2 center, glm::vec2 radii, float angleDeg, float pixelScale) {
  glm::vec2 r = glm::abs(radii);
  // The larger radius decides, so the long axis of a flat ellipse is not left coarse.
  int segments = SegmentsForRadius(std::max(r.x, r.y) * pixelScale);
  std::vector<glm::vec2> points;
  points.reserve(segments);
  for (int i = 0; i < segments; ++i) {
    float t = 2.f * Pi * i / segments;
    points.push_back(center + Rotate({r.x * std::cos(t), r.y * std::sin(t)}, angleDeg));
  }
  return points;
}

std::vector<glm::vec2> ShapePath::Capsule(glm::vec2 a, glm::vec2 b, float radius, float pixelScale) {
  radius = std::abs(radius);
  glm::vec2 d = b - a;
  float length = glm::length(d);
  // Points this close give no usable direction for the axis.
  if (length < 1e-4f) return Circle(a, radius, pixelScale);
  float axis = std::atan2(d.y, d.x);
  int perHalf = std::max(2, SegmentsForRadius(radius * pixelScale) / 2);
  std::vector<glm::vec2> points;
  points.reserve(2 * perHalf + 2);
  // With a at (0, 0) and b at (10, 0), this arc runs from (10, -r) to (10, r) and the next from
  // (0, r) to (0, -r); the gaps between them form the straight sides.
  AppendArc(points, b, radius, axis - Pi / 2.f, axis + Pi / 2.f, perHalf);
  AppendArc(points, a, radius, axis + Pi / 2.f, axis + 3.f * Pi / 2.f, perHalf);
  return points;
}

}  // namespace engine
