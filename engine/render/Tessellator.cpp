#include "engine/render/internal/Tessellator.h"

#include <algorithm>
#include <cmath>
#include <SDL2/SDL.h>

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
    batch_.AddBandQuad(from[i], from[j], to[j], to[i]);
  }
}

void Tessellator::AddConvexFill(const std::vector<glm::vec2>& points, SDL_Color color) {
  // A fan about the centre: every triangle reaches from the middle to one edge. Strips zig-zagging across a
  // small round shape give long flat triangles with two corners at one height, which SDL's software geometry
  // (2.26) sometimes leaves partly unfilled: a seam across a small coin.
  const int n = static_cast<int>(points.size());
  std::vector<int> index(n);
  for (int i = 0; i < n; ++i) index[i] = batch_.AddVertex(points[i], color);
  if (n <= 4) {  // triangles and quads (particles, boxes) stay one or two triangles
    for (int i = 1; i + 1 < n; ++i) batch_.AddTriangle(index[0], index[i], index[i + 1]);
    return;
  }
  glm::vec2 centre(0.f);
  for (glm::vec2 p : points) centre += p;
  centre /= static_cast<float>(n);
  const int middle = batch_.AddVertex(centre, color);
  for (int i = 0; i < n; ++i) batch_.AddTriangle(middle, index[i], index[(i + 1) % n]);
}

void Tessellator::FillConvex(std::span<const glm::vec2> points, SDL_Color color) {
  std::vector<glm::vec2> path = CleanPath(points, true);
  if (path.size() < 3) return;
  float area2 = SignedArea2(path);
  if (std::abs(area2) < Epsilon) return;
  batch_.Use(color.a < 255);
  batch_.StartGroup();
  AddConvexFill(path, color);
  if (feather_ <= 0.f) return;
  std::vector<glm::vec2> miters = Miters(path, true);
  float outward = area2 > 0.f ? 1.f : -1.f;
  batch_.Use(true);
  batch_.StartGroup();
  Band(path, miters, true, 0.f, outward * feather_, color, Transparent(color));
}

bool IsConvex(const std::vector<glm::vec2>& points) {
  const std::size_t n = points.size();
  if (n < 4) return true;
  int sign = 0;
  for (std::size_t i = 0; i < n; ++i) {
    glm::vec2 a = points[i], b = points[(i + 1) % n], c = points[(i + 2) % n];
    float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
    if (std::abs(cross) < Epsilon) continue;
    int s = cross > 0.f ? 1 : -1;
    if (sign == 0) sign = s;
    else if (s != sign) return false;
  }
  return true;
}

std::vector<int> TriangulatePolygon(const std::vector<glm::vec2>& points) {
  std::vector<int> triangles;
  const int n = static_cast<int>(points.size());
  if (n < 3) return triangles;
  std::vector<int> remaining(n);
  for (int i = 0; i < n; ++i) remaining[i] = i;
  const float orientation = SignedArea2(points) > 0.f ? 1.f : -1.f;
  auto cross = [&](int a, int b, int c) {
    glm::vec2 pa = points[a], pb = points[b], pc = points[c];
    return ((pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x)) * orientation;
  };
  auto inside = [&](int p, int a, int b, int c) {
    return cross(a, b, p) >= 0.f && cross(b, c, p) >= 0.f && cross(c, a, p) >= 0.f;
  };
  int guard = 0;
  while (remaining.size() > 3 && guard++ < n * n) {
    const int m = static_cast<int>(remaining.size());
    bool clipped = false;
    for (int i = 0; i < m; ++i) {
      int a = remaining[(i + m - 1) % m], b = remaining[i], c = remaining[(i + 1) % m];
      if (cross(a, b, c) <= 0.f) continue;  // reflex corner
      bool isEar = true;
      for (int k : remaining) {
        if (k != a && k != b && k != c && inside(k, a, b, c)) {
          isEar = false;
          break;
        }
      }
      if (!isEar) continue;
      triangles.insert(triangles.end(), {a, b, c});
      remaining.erase(remaining.begin() + i);
      clipped = true;
      break;
    }
    if (!clipped) break;  // not simple: give up on the rest rather than loop
  }
  if (remaining.size() == 3) triangles.insert(triangles.end(), {remaining[0], remaining[1], remaining[2]});
  return triangles;
}

void Tessellator::FillPolygon(std::span<const glm::vec2> points, SDL_Color color) {
  std::vector<glm::vec2> path = CleanPath(points, true);
  if (path.size() < 3) return;
  if (IsConvex(path)) {
    FillConvex(path, color);
    return;
  }
  batch_.Use(color.a < 255);
  batch_.StartGroup();
  std::vector<int> index(path.size());
  for (std::size_t i = 0; i < path.size(); ++i) index[i] = batch_.AddVertex(path[i], color);
  std::vector<int> triangles = TriangulatePolygon(path);
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    batch_.AddTriangle(index[triangles[i]], index[triangles[i + 1]], index[triangles[i + 2]]);
  }
  const SDL_Color one[1] = {color};
  FeatherConvex(path, one);
}

namespace {
SDL_Color LerpColor(SDL_Color a, SDL_Color b, float t) {
  auto mix = [t](Uint8 x, Uint8 y) { return static_cast<Uint8>(std::lround(x + (y - x) * t)); };
  return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}
// Near the nominal cut t (0..1 along a..b), the cut where both the inner and the outer point lie closest to
// whole pixels (searched a few pixels either way).
float BestCut(glm::vec2 a, glm::vec2 b, glm::vec2 outerA, glm::vec2 outerB, float t, float length) {
  auto error = [&](float u) {
    glm::vec2 p = glm::mix(a, b, u), q = glm::mix(outerA, outerB, u);
    glm::vec2 ep = glm::abs(p - glm::floor(p + 0.5f)), eq = glm::abs(q - glm::floor(q + 0.5f));
    return ep.x + ep.y + eq.x + eq.y;
  };
  float best = t, bestError = error(t);
  const float step = 0.25f / length;  // quarter pixels
  for (int n = -48; n <= 48; ++n) {
    const float u = t + n * step;
    if (u <= 0.f || u >= 1.f) continue;
    const float e = error(u);
    if (e < bestError) {
      best = u;
      bestError = e;
    }
  }
  return best;
}

}  // namespace

void Tessellator::FeatherConvex(std::span<const glm::vec2> points, std::span<const SDL_Color> colors, float inset) {
  if (feather_ <= 0.f || colors.empty()) return;
  std::vector<glm::vec2> path;
  std::vector<SDL_Color> pathColors;
  for (std::size_t i = 0; i < points.size(); ++i) {
    glm::vec2 p = points[i];
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    if (!path.empty() && glm::length(p - path.back()) <= Epsilon) continue;
    path.push_back(p);
    pathColors.push_back(colors[std::min(i, colors.size() - 1)]);
  }
  if (path.size() > 1 && glm::length(path.front() - path.back()) <= Epsilon) {
    path.pop_back();
    pathColors.pop_back();
  }
  if (path.size() < 3) return;
  float area2 = SignedArea2(path);
  if (std::abs(area2) < Epsilon) return;
  std::vector<glm::vec2> miters = Miters(path, true);
  float outward = area2 > 0.f ? feather_ : -feather_;
  batch_.Use(true);
  batch_.StartGroup();
  const int n = static_cast<int>(path.size());
  std::vector<int> inner(n), outer(n);
  // The fringe may start a little inside the shape: an opaque fill drawn as pixel rows ends on pixel centres, and
  // a fringe starting exactly on the edge would leave the snapped-off half pixels showing through.
  std::vector<glm::vec2> innerPath(n);
  for (int i = 0; i < n; ++i) innerPath[i] = path[i] - miters[i] * (outward > 0.f ? inset : -inset);
  for (int i = 0; i < n; ++i) {
    inner[i] = batch_.AddVertex(innerPath[i], pathColors[i]);
    outer[i] = batch_.AddVertex(path[i] + miters[i] * outward, Transparent(pathColors[i]));
  }
  for (int i = 0; i < n; ++i) {
    int j = (i + 1) % n;
    const float length = glm::length(path[j] - path[i]);
    // A short edge, or one along a row or column of pixels (its triangles' boxes are no bigger than the fringe).
    if (length <= FeatherPieceLength || (batch_.IsAlongAxis(inner[i], inner[j]) && batch_.IsAlongAxis(outer[i], outer[j]))) {
      batch_.AddBandQuad(inner[i], inner[j], outer[j], outer[i]);
      continue;
    }
    // The software rasterizer tests every pixel in a triangle's bounding box: a long slanted sliver would test
    // the whole screen for a line of pixels, so long edges are fringed in pieces. Vertices are snapped to whole
    // pixels, so each cut is put where the edge passes nearest to a pixel corner: the fringe stays even.
    const int pieces = static_cast<int>(std::ceil(length / FeatherPieceLength));
    const glm::vec2 outerI = path[i] + miters[i] * outward, outerJ = path[j] + miters[j] * outward;
    int lastInner = inner[i], lastOuter = outer[i];
    const glm::vec2 output = batch_.GetOutputSize();
    auto isOffScreen = [&](float t0, float t1) {
      const glm::vec2 a = glm::mix(innerPath[i], innerPath[j], t0), b = glm::mix(innerPath[i], innerPath[j], t1);
      const glm::vec2 lo = glm::min(a, b) - 2.f, hi = glm::max(a, b) + 2.f;  // the fringe is a pixel wide
      return hi.x < 0.f || hi.y < 0.f || lo.x > output.x || lo.y > output.y;
    };
    float lastT = 0.f;
    for (int k = 1; k <= pieces; ++k) {
      const float nominal = static_cast<float>(k) / pieces;
      // Pieces off the picture need no careful cut (nor triangles: the batch drops them).
      const float t = k == pieces ? 1.f
                      : isOffScreen(lastT, nominal)
                          ? nominal
                          : BestCut(innerPath[i], innerPath[j], outerI, outerJ, nominal, length);
      lastT = t;
      const SDL_Color c = LerpColor(pathColors[i], pathColors[j], t);
      const int in = k == pieces ? inner[j] : batch_.AddVertex(glm::mix(innerPath[i], innerPath[j], t), c);
      const int out = k == pieces ? outer[j] : batch_.AddVertex(glm::mix(outerI, outerJ, t), Transparent(c));
      batch_.AddTriangle(lastInner, in, out);
      batch_.AddTriangle(lastInner, out, lastOuter);
      lastInner = in;
      lastOuter = out;
    }
  }
}

void Tessellator::StrokePath(std::span<const glm::vec2> points, bool isClosed, float width, SDL_Color color) {
  std::vector<glm::vec2> path = CleanPath(points, isClosed);
  if (path.size() < 2 || !(width > 0.f)) return;
  if (isClosed && path.size() < 3) isClosed = false;
  std::vector<glm::vec2> miters = Miters(path, isClosed);
  float half = width * 0.5f;
  batch_.Use(color.a < 255);
  batch_.StartGroup();
  Band(path, miters, isClosed, -half, half, color, color);
  if (feather_ <= 0.f) return;
  batch_.Use(true);
  batch_.StartGroup();  // the two fringes, either side of the band, do not overlap
  Band(path, miters, isClosed, half, half + feather_, color, Transparent(color));
  Band(path, miters, isClosed, -half, -half - feather_, color, Transparent(color));
}

void Tessellator::FillTriangles(std::span<const glm::vec2> points, SDL_Color color) {
  batch_.Use(color.a < 255);
  batch_.StartGroup();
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
  batch_.StartGroup();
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
