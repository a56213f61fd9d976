#include "engine/render/internal/TriangleBatch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <SDL2/SDL.h>

namespace engine {

namespace {

struct ClipVertex {
  glm::vec2 position;
  glm::vec4 color;
};

ClipVertex ToClip(const SDL_Vertex& v) {
  return {{v.position.x, v.position.y}, {v.color.r, v.color.g, v.color.b, v.color.a}};
}

ClipVertex LerpClip(const ClipVertex& a, const ClipVertex& b, float t) {
  return {a.position + (b.position - a.position) * t, a.color + (b.color - a.color) * t};
}

// One Sutherland-Hodgman pass: keeps the part of the polygon where sign * (coordinate[axis] - limit) <= 0.
std::vector<ClipVertex> ClipAgainst(const std::vector<ClipVertex>& polygon, int axis, float limit, float sign) {
  std::vector<ClipVertex> out;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const ClipVertex& cur = polygon[i];
    const ClipVertex& next = polygon[(i + 1) % polygon.size()];
    float dc = sign * (cur.position[axis] - limit);
    float dn = sign * (next.position[axis] - limit);
    if (dc <= 0.f) out.push_back(cur);
    if ((dc < 0.f && dn > 0.f) || (dc > 0.f && dn < 0.f)) out.push_back(LerpClip(cur, next, dc / (dc - dn)));
  }
  return out;
}

Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace

TriangleBatch::TriangleBatch(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info{};
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
    isSoftware_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  }
}

void TriangleBatch::SetOutputSize(glm::ivec2 size) { outputSize_ = glm::vec2(glm::max(size, glm::ivec2(1))); }

void TriangleBatch::Use(bool isBlended) {
  if (isAlwaysBlended_) isBlended = true;
  if (isBlended == isBlended_) return;
  Flush();
  isBlended_ = isBlended;
}

glm::vec2 TriangleBatch::Snap(glm::vec2 position) const {
  // The software renderer truncates toward zero; rounding here puts edges on the nearest pixel boundary.
  return isSoftware_ ? glm::floor(position + 0.5f) : position;
}

int TriangleBatch::AddVertex(glm::vec2 position, SDL_Color color) {
  glm::vec2 p = Snap(position);
  vertices_.push_back({{p.x, p.y}, color, {0.f, 0.f}});
  return static_cast<int>(vertices_.size()) - 1;
}

bool TriangleBatch::IsOutside(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) const {
  float minX = std::min({a.position.x, b.position.x, c.position.x});
  float maxX = std::max({a.position.x, b.position.x, c.position.x});
  float minY = std::min({a.position.y, b.position.y, c.position.y});
  float maxY = std::max({a.position.y, b.position.y, c.position.y});
  return maxX < 0.f || maxY < 0.f || minX > outputSize_.x || minY > outputSize_.y;
}

bool TriangleBatch::IsWithinGuard(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) const {
  for (const SDL_Vertex* v : {&a, &b, &c}) {
    if (v->position.x < -GuardBand || v->position.y < -GuardBand || v->position.x > outputSize_.x + GuardBand ||
        v->position.y > outputSize_.y + GuardBand) {
      return false;
    }
  }
  return true;
}

void TriangleBatch::AddTriangle(int a, int b, int c) {
  const SDL_Vertex& va = vertices_[a];
  const SDL_Vertex& vb = vertices_[b];
  const SDL_Vertex& vc = vertices_[c];
  if (IsOutside(va, vb, vc)) {
    ++stats_.culledCount;
    return;
  }
  if (!IsWithinGuard(va, vb, vc)) {
    AddClipped(a, b, c);
    return;
  }
  if (indices_.empty()) trianglesGroup_ = group_;
  indices_.insert(indices_.end(), {a, b, c});
}

void TriangleBatch::AddBandQuad(int from0, int from1, int to1, int to0) {
  if (isSoftware_ && isAxisBandsAsRects_ && AddAxisBand(from0, from1, to1, to0)) return;
  AddTriangle(from0, from1, to1);
  AddTriangle(from0, to1, to0);
}

bool TriangleBatch::IsAlongAxis(int a, int b) const {
  const SDL_FPoint p = vertices_[a].position, q = vertices_[b].position;
  return p.x == q.x || p.y == q.y;
}

void TriangleBatch::AddRect(const SDL_Rect& rect, SDL_Color color) {
  if (rect.w <= 0 || rect.h <= 0 || color.a == 0) return;
  if (rect.x >= outputSize_.x || rect.y >= outputSize_.y || rect.x + rect.w <= 0 || rect.y + rect.h <= 0) return;
  // Submitted, not flushed: the band being added still refers to its vertices.
  if (!indices_.empty() && trianglesGroup_ != group_) Submit();
  rects_.push_back({rect, color, group_});
}

bool TriangleBatch::AddAxisBand(int from0, int from1, int to1, int to0) {
  // Work in (along, across) coordinates: along the band's sides, across from the `from` side to the `to` side.
  const SDL_Vertex *f0 = &vertices_[from0], *f1 = &vertices_[from1], *t1 = &vertices_[to1], *t0 = &vertices_[to0];
  int along = -1;  // 0: the sides run along X (rows), 1: along Y (columns)
  if (f0->position.y == f1->position.y && t0->position.y == t1->position.y && f0->position.y != t0->position.y) {
    along = 0;
  } else if (f0->position.x == f1->position.x && t0->position.x == t1->position.x && f0->position.x != t0->position.x) {
    along = 1;
  }
  if (along < 0 || !IsWithinGuard(*f0, *f1, *t1) || !IsWithinGuard(*f0, *t1, *t0)) return false;
  auto colorEq = [](SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
  if (!colorEq(f0->color, f1->color) || !colorEq(t0->color, t1->color)) return false;
  if (f0->color.r != t0->color.r || f0->color.g != t0->color.g || f0->color.b != t0->color.b) return false;
  auto a = [along](const SDL_Vertex* v) { return along == 0 ? v->position.x : v->position.y; };
  auto c = [along](const SDL_Vertex* v) { return along == 0 ? v->position.y : v->position.x; };
  // Both sides the same way round (not a quad crossed over itself, as mitres of a very short edge can make).
  if ((a(f1) - a(f0)) * (a(t1) - a(t0)) <= 0.f) return false;
  if (a(f1) < a(f0)) {
    std::swap(f0, f1);
    std::swap(t0, t1);
    std::swap(from0, from1);
    std::swap(to0, to1);
  }
  const float low = std::max(a(f0), a(t0)), high = std::min(a(f1), a(t1));
  if (high <= low) return false;
  // The ends beyond [low, high] are the mitres' small triangles, one to three pixels here: their pixels as
  // rectangles too, chosen as the rasterizer chooses them (see AddTrianglePixels).
  auto point = [&](float alongAt, float acrossAt) {
    return along == 0 ? glm::vec2(alongAt, acrossAt) : glm::vec2(acrossAt, alongAt);
  };
  const float fromAt = c(f0), toAt = c(t0);
  const SDL_Color fromColor = f0->color, toColor = t0->color;
  auto colorAt = [&](glm::vec2 centre) {
    const float share = ((along == 0 ? centre.y : centre.x) - fromAt) / (toAt - fromAt);
    SDL_Color color = fromColor;
    color.a = static_cast<Uint8>(std::clamp(fromColor.a + (toColor.a - fromColor.a) * share, 0.f, 255.f));
    return color;
  };
  if (a(f0) < low) AddTrianglePixels(point(a(f0), fromAt), point(low, fromAt), point(low, toAt), colorAt);
  if (a(t0) < low) AddTrianglePixels(point(a(t0), toAt), point(low, toAt), point(low, fromAt), colorAt);
  if (a(f1) > high) AddTrianglePixels(point(a(f1), fromAt), point(high, fromAt), point(high, toAt), colorAt);
  if (a(t1) > high) AddTrianglePixels(point(a(t1), toAt), point(high, toAt), point(high, fromAt), colorAt);
  // Between them, rows (or columns) of pixels: each pixel's colour is the triangles' at its centre, which
  // changes only across the band.
  const int first = static_cast<int>(std::min(fromAt, toAt)), last = static_cast<int>(std::max(fromAt, toAt));
  const int lo = static_cast<int>(low), length = static_cast<int>(high) - lo;
  if (fromColor.a == toColor.a) {
    const int thickness = last - first;
    AddRect(along == 0 ? SDL_Rect{lo, first, length, thickness} : SDL_Rect{first, lo, thickness, length}, fromColor);
    return true;
  }
  for (int line = first; line < last; ++line) {
    const SDL_Color color = colorAt(point(0.f, line + 0.5f));  // truncated, as the rasterizer does
    AddRect(along == 0 ? SDL_Rect{lo, line, length, 1} : SDL_Rect{line, lo, 1, length}, color);
  }
  return true;
}

template <typename ColorAt>
void TriangleBatch::AddTrianglePixels(glm::vec2 p0, glm::vec2 p1, glm::vec2 p2, const ColorAt& colorAt) {
  // The pixels whose centres lie inside; a centre on an edge belongs to the triangle when that edge is a top
  // edge (level, the inside below it) or a left one (the inside to its right), which is how SDL's rasterizer
  // shares the pixels of an edge between the two triangles either side of it. Whole-pixel corners make the
  // test exact in floating point.
  const glm::vec2 corners[3] = {p0, p1, p2};
  auto cross = [](glm::vec2 u, glm::vec2 v) { return u.x * v.y - u.y * v.x; };
  const float turn = cross(p1 - p0, p2 - p0);
  if (turn == 0.f) return;
  auto isTopLeft = [](glm::vec2 a, glm::vec2 b, glm::vec2 inside) {
    if (a.y == b.y) return inside.y > a.y;
    return a.x + (inside.y - a.y) * (b.x - a.x) / (b.y - a.y) < inside.x;
  };
  const glm::vec2 lo = glm::min(p0, glm::min(p1, p2)), hi = glm::max(p0, glm::max(p1, p2));
  for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y) {
    for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x) {
      const glm::vec2 centre(x + 0.5f, y + 0.5f);
      bool inside = true;
      for (int k = 0; k < 3 && inside; ++k) {
        const glm::vec2 a = corners[k], b = corners[(k + 1) % 3], other = corners[(k + 2) % 3];
        const float side = cross(b - a, centre - a) * (turn > 0.f ? 1.f : -1.f);
        inside = side > 0.f || (side == 0.f && isTopLeft(a, b, other));
      }
      if (inside) AddRect({x, y, 1, 1}, colorAt(centre));
    }
  }
}

void TriangleBatch::AddClipped(int a, int b, int c) {
  std::vector<ClipVertex> polygon = {ToClip(vertices_[a]), ToClip(vertices_[b]), ToClip(vertices_[c])};
  polygon = ClipAgainst(polygon, 0, -GuardBand, -1.f);
  polygon = ClipAgainst(polygon, 0, outputSize_.x + GuardBand, 1.f);
  polygon = ClipAgainst(polygon, 1, -GuardBand, -1.f);
  polygon = ClipAgainst(polygon, 1, outputSize_.y + GuardBand, 1.f);
  if (polygon.size() < 3) return;
  int first = -1;
  int previous = -1;
  for (const ClipVertex& v : polygon) {
    SDL_Color color{ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
    int index = AddVertex(v.position, color);
    if (first < 0) {
      first = index;
    } else if (previous != first) {
      if (indices_.empty()) trianglesGroup_ = group_;
      indices_.insert(indices_.end(), {first, previous, index});
    }
    previous = index;
  }
}

void TriangleBatch::Flush() {
  Submit();
  vertices_.clear();
}

void TriangleBatch::Submit() {
  if (!rects_.empty() && renderer_) {
    SDL_SetRenderDrawBlendMode(renderer_, isBlended_ ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    // One call per colour of a group: a group's rectangles do not overlap, so they may go in any order, and a
    // call costs the software renderer far more than the few pixels of a fading edge.
    auto key = [](const ColoredRect& r) {
      return std::tuple(r.group, r.color.r, r.color.g, r.color.b, r.color.a);
    };
    std::stable_sort(rects_.begin(), rects_.end(), [&](const ColoredRect& a, const ColoredRect& b) { return key(a) < key(b); });
    for (std::size_t i = 0; i < rects_.size();) {
      const std::size_t run = i;
      const SDL_Color color = rects_[i].color;
      rectRun_.clear();
      for (; i < rects_.size() && key(rects_[i]) == key(rects_[run]); ++i) {
        rectRun_.push_back(rects_[i].rect);
      }
      SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
      SDL_RenderFillRects(renderer_, rectRun_.data(), static_cast<int>(rectRun_.size()));
      stats_.rectCount += static_cast<int>(rectRun_.size());
    }
  }
  rects_.clear();
  if (!indices_.empty() && renderer_) {
    SDL_SetRenderDrawBlendMode(renderer_, isBlended_ ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++stats_.submitCount;
    stats_.triangleCount += static_cast<int>(indices_.size() / 3);
  }
  indices_.clear();
}

}  // namespace engine
