#include "engine/render/internal/SpanFill.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <SDL2/SDL.h>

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
  // A level box (the commonest fill: platforms, panels, the sea): every row spans the same pixels.
  if (n == 4 && ((points[0].y == points[1].y && points[1].x == points[2].x && points[2].y == points[3].y &&
                  points[3].x == points[0].x) ||
                 (points[0].x == points[1].x && points[1].y == points[2].y && points[2].x == points[3].x &&
                  points[3].y == points[0].y))) {
    const float minX = std::min({points[0].x, points[1].x, points[2].x}), maxX = std::max({points[0].x, points[1].x, points[2].x});
    const int x0 = std::max(0, static_cast<int>(std::ceil(minX - 0.5f)));
    const int x1 = std::min(outputSize.x, static_cast<int>(std::ceil(maxX - 0.5f)));
    if (x1 <= x0) return spans;
    spans.reserve(lastRow - firstRow + 1);
    for (int r = firstRow; r <= lastRow; ++r) spans.push_back({r, x0, x1});
    return spans;
  }
  const int rows = lastRow - firstRow + 1;
  // Each edge's rows, half-open in y so a vertex shared by two edges counts once.
  auto edgeRows = [&](glm::vec2& a, glm::vec2& b, int& r0, int& r1) {
    if (a.y > b.y) std::swap(a, b);
    r0 = std::max(firstRow, static_cast<int>(std::ceil(a.y - 0.5f)));
    r1 = std::min(lastRow, static_cast<int>(std::ceil(b.y - 0.5f)) - 1);
  };
  // All rows' crossings in one buffer (a large fill has hundreds of rows: one allocation, not one per row): count
  // them per row first, then place them.
  std::vector<int> start(rows + 1, 0);
  for (std::size_t i = 0; i < n; ++i) {
    glm::vec2 a = points[i], b = points[(i + 1) % n];
    if (a.y == b.y) continue;
    int r0 = 0, r1 = 0;
    edgeRows(a, b, r0, r1);
    for (int r = r0; r <= r1; ++r) ++start[r - firstRow + 1];
  }
  for (int r = 0; r < rows; ++r) start[r + 1] += start[r];
  std::vector<float> xs(start[rows]);
  std::vector<int> fill(start.begin(), start.end() - 1);
  for (std::size_t i = 0; i < n; ++i) {
    glm::vec2 a = points[i], b = points[(i + 1) % n];
    if (a.y == b.y) continue;
    int r0 = 0, r1 = 0;
    edgeRows(a, b, r0, r1);
    float slope = (b.x - a.x) / (b.y - a.y);
    for (int r = r0; r <= r1; ++r) xs[fill[r - firstRow]++] = a.x + (r + 0.5f - a.y) * slope;
  }
  for (int r = 0; r < rows; ++r) {
    const int begin = start[r], end = start[r + 1];
    std::sort(xs.begin() + begin, xs.begin() + end);
    for (int k = begin; k + 1 < end; k += 2) {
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
