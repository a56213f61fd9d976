#pragma once
// One world drawable in its object's local units (the object's 2D placement applies): a box with optional round
// corners, a circle, a capsule, a convex polygon, a polyline, a coloured triangle mesh, or a named picture.
// Fill colour with an optional vertical gradient (the colour at the bottom), an optional outline, and a depth:
// shapes are drawn back to front by z (larger z is in front), ties in the order they were added.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Color.h"

namespace engine {

enum class ShapeKind { Box, Circle, Capsule, Polygon, Line, Mesh, Sprite };

struct Shape {
  ShapeKind kind = ShapeKind::Box;
  glm::vec2 offset{0.f};      // centre (box, circle, sprite) or origin of the points, in local units
  float rotation = 0.f;       // degrees about Z, counter-clockwise, applied around offset
  glm::vec2 size{1.f};        // box and sprite: width and height
  float radius = 0.5f;        // circle, capsule; box corner radius
  float height = 1.f;         // capsule: whole length along local Y, caps included
  std::vector<glm::vec2> points;  // polygon (convex), line, mesh vertices
  std::vector<int> indices;       // mesh: triangles as index triples
  std::vector<Color> colors;      // mesh: per-vertex colours (empty: fill colour)
  float width = 0.1f;         // line width
  bool isClosed = false;      // line: join the last point to the first
  Color fill = Color::White();
  bool hasGradient = false;
  Color gradientBottom = Color::White();  // box and polygon: colour at the lowest point
  Color outline = Color::Clear();
  float outlineWidth = 0.f;   // in local units; 0 draws none
  std::string sprite;         // sprite: a named picture of the atlas
  float z = 0.f;

  bool HasOutline() const { return outlineWidth > 0.f && outline.a > 0.f; }
};

}  // namespace engine
