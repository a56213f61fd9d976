#include "engine/render/Tessellator.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float Epsilon = 1e-4f;

SDL_Color Transparent(SDL_Color color) { return {color.r, color.g, color.b, 0}; }

// The normal of the edge from a to b, to the left of travel in Y-down pixels (outward for clockwise loops).
glm::vec2 EdgeNormal(glm::vec2 a, glm::vec2 b) {
  glm::vec2 d = b - a;
  float length = glm::length(d);
  if (length < Epsilon) return {0.f, 0.f};
  return glm::vec2(d.y, -d.x) / length;
}

glm::vec2 Miter(glm::vec2 incoming, glm::vec2 outgoing) {
  float denominator = 1.f + glm::dot(incoming, outgoing);
  if (denominator < Epsilon) return incoming;  // the path turns straight back
  glm::vec2 m = (incoming + outgoing) / denominator;
  float length = glm::length(m);
  if (length > Tessellator::MiterLimit) m *= Tessellator::MiterLimit / length;
  return m;
}

}  // namespace

std::vector<glm::vec2> CleanPath(std::span<const glm::vec2> points, bool isClosed) {
  std::vector<glm::vec2> out;
  out.reserve(points.size());
  for (glm::vec2 p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    if (out.empty() || glm::length(p - out.back()) > Epsilon) out.push_back(p);
  }
  if (isClosed && out.size() > 1 && glm::length(out.front() - out.back()) <= Epsilon) out.pop_back();
  return out;
}

float SignedArea2(const std::vector<glm::vec2>& points) {
  float sum = 0.f;
  for (std::size_t i = 0; i < points.size(); ++i) {
    glm::vec2 a = points[i];
    glm::vec2 b = points[(i + 1) % points.size()];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum;
}

std::vector<glm::vec2> Tessellator::Miters(const std::vector<glm::vec2>& points, bool isClosed) {
  const std::size_t n = points.size();
  std::vector<glm::vec2> miters(n);
  for (std::size_t i = 0; i < n; ++i) {
    bool hasPrevious = isClosed || i > 0;
    bool hasNext = isClosed || i + 1 < n;
    glm::vec2 incoming = hasPrevious ? EdgeNormal(points[(i + n - 1) % n], points[i]) : glm::vec2(0.f);
    glm::vec2 outgoing = hasNext ? EdgeNormal(points[i], points[(i + 1) % n]) : glm::vec2(0.f);
    if (!hasPrevious) incoming = outgoing;
    if (!hasNext) outgoing = incoming;
    miters[i] = Miter(incoming, outgoing);
  }
  return miters;
}

void Tessellator::Band(const std::vector<glm::vec2>& points, const std::vector<glm::vec2>& miters, bool isClosed,
                       float fromOffset, float toOffset, SDL_Color fromColor, SDL_Color toColor) {
  const int n = static_cast<int>(points.size());
  std::vector<int> from(n);
  std::vector<int> to(n);
  for (int i = 0; i < n; ++i) {
    from[i] = batch_.AddVertex(points[i] + miters[i] * fromOffset, fromColor);
    to[i] = batch_.AddVertex(points[i] + miters[i] * toOffset, toColor);
  }
  int edges = isClosed ? n : n - 1;
  for (int i = 0; i < edges; ++i) {
    int j = (i + 1) % n;
    batch_.AddTriangle(from[i], from[j], to[j]);
    batch_.AddTriangle(from[i], to[j], to[i]);
  }
}

void Tessellator::AddZigZag(const std::vector<glm::vec2>& points, SDL_Color color) {
  const int n = static_cast<int>(points.size());
  int top = 0;
  for (int i = 1; i < n; ++i) {
    if (points[i].y < points[top].y || (points[i].y == points[top].y && points[i].x < points[top].x)) top = i;
  }
  std::vector<int> index(n);
  for (int i = 0; i < n; ++i) index[i] = batch_.AddVertex(points[i], color);
  // Two walkers leave the top vertex along either side; each step the one whose next vertex is higher moves.
  int forward = (top + 1) % n;
  int backward = (top + n - 1) % n;
  batch_.AddTriangle(index[top], index[forward], index[backward]);
  for (int step = 0; step < n - 3; ++step) {
    int nextForward = (forward + 1) % n;
    int nextBackward = (backward + n - 1) % n;
    if (points[nextForward].y <= points[nextBackward].y) {
      batch_.AddTriangle(index[forward], index[backward], index[nextForward]);
      forward = nextForward;
    } else {
      batch_.AddTriangle(index[forward], index[backward], index[nextBackward]);
      backward = nextBackward;
    }
  }
}

void Tessellator::FillConvex(std::span<const glm::vec2> points, SDL_Color color) {
  std::vector<glm::vec2> path = CleanPath(points, true);
  if (path.size() < 3) return;
  float area2 = SignedArea2(path);
  if (std::abs(area2) < Epsilon) return;
  batch_.Use(color.a < 255);
  AddZigZag(path, color);
  if (feather_ <= 0.f) return;
  std::vector<glm::vec2> miters = Miters(path, true);
  float outward = area2 > 0.f ? 1.f : -1.f;
  batch_.Use(true);
  Band(path, miters, true, 0.f, outward * feather_, color, Transparent(color));
}

void Tessellator::StrokePath(std::span<const glm::vec2> points, bool isClosed, float width, SDL_Color color) {
  std::vector<glm::vec2> path = CleanPath(points, isClosed);
  if (path.size() < 2 || !(width > 0.f)) return;
  if (isClosed && path.size() < 3) isClosed = false;
  std::vector<glm::vec2> miters = Miters(path, isClosed);
  float half = width * 0.5f;
  batch_.Use(color.a < 255);
  Band(path, miters, isClosed, -half, half, color, color);
  if (feather_ <= 0.f) return;
  batch_.Use(true);
  Band(path, miters, isClosed, half, half + feather_, color, Transparent(color));
  Band(path, miters, isClosed, -half, -half - feather_, color, Transparent(color));
}

void Tessellator::FillTriangles(std::span<const glm::vec2> points, SDL_Color color) {
  batch_.Use(color.a < 255);
  for (std::size_t i = 0; i + 2 < points.size(); i += 3) {
    int a = batch_.AddVertex(points[i], color);
    int b = batch_.AddVertex(points[i + 1], color);
    int c = batch_.AddVertex(points[i + 2], color);
    batch_.AddTriangle(a, b, c);
  }
}

void Tessellator::FillMesh(std::span<const glm::vec2> positions, std::span<const SDL_Color> colors,
                           std::span<const int> indices) {
  const int n = static_cast<int>(std::min(positions.size(), colors.size()));
  bool isBlended = std::any_of(colors.begin(), colors.begin() + n, [](SDL_Color c) { return c.a < 255; });
  batch_.Use(isBlended);
  std::vector<int> mapped(n);
  for (int i = 0; i < n; ++i) mapped[i] = batch_.AddVertex(positions[i], colors[i]);
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    int a = indices[i];
    int b = indices[i + 1];
    int c = indices[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    batch_.AddTriangle(mapped[a], mapped[b], mapped[c]);
  }
}

}  // namespace engine
