#include "engine/render/SpanFill.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

std::vector<PixelSpan> PolygonSpans(std::span<const glm::vec2> points, glm::ivec2 outputSize) {
  std::vector<PixelSpan> spans;
  const std::size_t n = points.size();
  if (n < 3) return spans;
  float minY = std::numeric_limits<float>::max();
  float maxY = std::numeric_limits<float>::lowest();
  for (glm::vec2 p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return spans;
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  // Rows whose centre (y + 0.5) lies within [minY, maxY).
  int firstRow = std::max(0, static_cast<int>(std::ceil(minY - 0.5f)));
  int lastRow = std::min(outputSize.y - 1, static_cast<int>(std::ceil(maxY - 0.5f)) - 1);
  if (lastRow < firstRow) return spans;
  const int rows = lastRow - firstRow + 1;
  std::vector<std::vector<float>> crossings(rows);
  for (std::size_t i = 0; i < n; ++i) {
    glm::vec2 a = points[i];
    glm::vec2 b = points[(i + 1) % n];
    if (a.y == b.y) continue;
    if (a.y > b.y) std::swap(a, b);
    // Half-open in y, so a vertex shared by two edges counts once.
    int r0 = std::max(firstRow, static_cast<int>(std::ceil(a.y - 0.5f)));
    int r1 = std::min(lastRow, static_cast<int>(std::ceil(b.y - 0.5f)) - 1);
    float slope = (b.x - a.x) / (b.y - a.y);
    for (int r = r0; r <= r1; ++r) crossings[r - firstRow].push_back(a.x + (r + 0.5f - a.y) * slope);
  }
  for (int r = 0; r < rows; ++r) {
    std::vector<float>& xs = crossings[r];
    std::sort(xs.begin(), xs.end());
    for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
      // Pixels whose centre x + 0.5 lies within [left, right).
      int x0 = std::max(0, static_cast<int>(std::ceil(xs[k] - 0.5f)));
      int x1 = std::min(outputSize.x, static_cast<int>(std::ceil(xs[k + 1] - 0.5f)));
      if (x1 > x0) spans.push_back({firstRow + r, x0, x1});
    }
  }
  return spans;
}

std::vector<SDL_Rect> MergeSpans(const std::vector<PixelSpan>& spans) {
  std::vector<SDL_Rect> rects;
  for (const PixelSpan& s : spans) {
    // Only a run directly below the last rectangle can extend it; rows with several spans start new ones.
    if (!rects.empty()) {
      SDL_Rect& last = rects.back();
      if (last.x == s.x0 && last.w == s.x1 - s.x0 && last.y + last.h == s.y) {
        ++last.h;
        continue;
      }
    }
    rects.push_back({s.x0, s.y, s.x1 - s.x0, 1});
  }
  return rects;
}

}  // namespace engine
