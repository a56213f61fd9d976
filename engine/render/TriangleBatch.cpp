#include "engine/render/TriangleBatch.h"

#include <algorithm>
#include <array>
#include <cmath>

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
  indices_.insert(indices_.end(), {a, b, c});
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
      indices_.insert(indices_.end(), {first, previous, index});
    }
    previous = index;
  }
}

void TriangleBatch::Flush() {
  if (!indices_.empty() && renderer_) {
    SDL_SetRenderDrawBlendMode(renderer_, isBlended_ ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++stats_.submitCount;
    stats_.triangleCount += static_cast<int>(indices_.size() / 3);
  }
  vertices_.clear();
  indices_.clear();
}

}  // namespace engine
