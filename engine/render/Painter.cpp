#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <SDL2/SDL.h>

#include "engine/render/internal/SpanFill.h"
#include "engine/render/internal/Tessellator.h"
#include "engine/render/internal/TriangleBatch.h"

namespace engine {

namespace {

float BoxArea(std::span<const glm::vec2> points) {
  glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (glm::vec2 p : points) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  glm::vec2 size = hi - lo;
  return size.x * size.y;
}

// Vertices are rounded to whole pixels: half a pixel more, and some to spare.
constexpr float SnapReach = 1.f;

}  // namespace

Painter::Painter(SDL_Renderer* renderer)
    : renderer_(renderer),
      batch_(std::make_unique<TriangleBatch>(renderer)),
      tessellator_(std::make_unique<Tessellator>(*batch_)) {
  // Opaque triangles are written without blending (the batch's default): in SDL's software renderer a blended
  // triangle costs far more than a plain one (a whole frame drew about 15% faster so), and an opaque colour
  // blended or copied gives the same pixels. Fading edges and translucent shapes still blend.
  tessellator_->SetFeather(1.f);
  if (renderer_) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) SetOutputSize({w, h});
  }
}

Painter::~Painter() = default;

void Painter::SetEdgeFade(bool isOn) { tessellator_->SetFeather(isOn ? 1.f : 0.f); }
void Painter::SetAxisBandsAsRects(bool isOn) { batch_->SetAxisBandsAsRects(isOn); }
const BatchStats& Painter::GetStats() const { return batch_->GetStats(); }
void Painter::ResetStats() { batch_->ResetStats(); }

void Painter::SetOutputSize(glm::ivec2 size) {
  outputSize_ = glm::max(size, glm::ivec2(1));
  batch_->SetOutputSize(outputSize_);
}

bool Painter::IsOffOutput(std::span<const glm::vec2> points, float reach) const {
  if (points.empty()) return true;
  // Non-finite points are dropped by the tessellator; comparisons with NaN leave the box as it was.
  glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (glm::vec2 p : points) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const glm::vec2 size(outputSize_);
  return hi.x + reach < 0.f || hi.y + reach < 0.f || lo.x - reach > size.x || lo.y - reach > size.y;
}

float Painter::FillReach() const { return tessellator_->GetFeather() * Tessellator::MiterLimit + SnapReach; }

float Painter::StrokeReach(float width) const {
  return (std::max(width, 0.f) * 0.5f + tessellator_->GetFeather()) * Tessellator::MiterLimit + SnapReach;
}

SDL_Color Painter::Bytes(Color color) const {
  color.a *= alpha_;
  return color.ToSdl();
}

void Painter::FillPolygon(std::span<const glm::vec2> points, Color color) {
  SDL_Color c = Bytes(color);
  if (c.a == 0 || points.size() < 3 || IsOffOutput(points, FillReach())) return;
  if (BoxArea(points) >= SpanAreaThreshold) {
    FillRows(points, color, color, false);
    return;
  }
  tessellator_->FillPolygon(points, c);
}

void Painter::FillPolygonGradient(std::span<const glm::vec2> points, Color top, Color bottom) {
  if (points.size() < 3) return;
  SDL_Color ct = Bytes(top), cb = Bytes(bottom);
  if ((ct.a == 0 && cb.a == 0) || IsOffOutput(points, FillReach())) return;
  // Rows are a fill (or a plain blend) per row, far cheaper than triangles with colours per vertex.
  if (BoxArea(points) >= SpanAreaThreshold) {
    FillRows(points, top, bottom, true);
    return;
  }
  // Small gradients: triangles with a colour per vertex.
  float minY = std::numeric_limits<float>::max(), maxY = std::numeric_limits<float>::lowest();
  for (glm::vec2 p : points) {
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  std::vector<Color> colors;
  std::vector<int> indices;
  for (glm::vec2 p : points) colors.push_back(Color::Lerp(top, bottom, maxY > minY ? (p.y - minY) / (maxY - minY) : 0.f));
  for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
  FillMesh(points, colors, indices);
}

void Painter::FillRows(std::span<const glm::vec2> points, Color top, Color bottom, bool isGradient) {
  std::vector<PixelSpan> spans = PolygonSpans(points, outputSize_);
  batch_->Flush();
  const SDL_Color first = Bytes(top);
  SDL_SetRenderDrawBlendMode(renderer_, first.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  colorScratch_.clear();
  if (!isGradient) {
    std::vector<SDL_Rect> rects = MergeSpans(spans);
    SDL_SetRenderDrawColor(renderer_, first.r, first.g, first.b, first.a);
    if (!rects.empty()) SDL_RenderFillRects(renderer_, rects.data(), static_cast<int>(rects.size()));
    colorScratch_.push_back(first);
  } else {
    float minY = std::numeric_limits<float>::max(), maxY = std::numeric_limits<float>::lowest();
    for (glm::vec2 p : points) {
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
    float range = std::max(maxY - minY, 1e-3f);
    // Neighbouring rows of a gentle gradient often share a colour: one call for each run of them.
    std::vector<SDL_Rect> run;
    SDL_Color runColor{};
    auto submit = [&] {
      if (run.empty()) return;
      SDL_SetRenderDrawBlendMode(renderer_, runColor.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer_, runColor.r, runColor.g, runColor.b, runColor.a);
      SDL_RenderFillRects(renderer_, run.data(), static_cast<int>(run.size()));
      run.clear();
    };
    for (const PixelSpan& s : spans) {
      SDL_Color c = Bytes(Color::Lerp(top, bottom, (s.y + 0.5f - minY) / range));
      if (!run.empty() && (c.r != runColor.r || c.g != runColor.g || c.b != runColor.b || c.a != runColor.a)) submit();
      runColor = c;
      run.push_back({s.x0, s.y, s.x1 - s.x0, 1});
    }
    submit();
    for (glm::vec2 p : points) colorScratch_.push_back(Bytes(Color::Lerp(top, bottom, (p.y - minY) / range)));
  }
  // Opaque rows may be overlapped by the fringe; translucent ones must not be blended twice.
  tessellator_->FeatherConvex(points, colorScratch_, first.a == 255 ? 0.7f : 0.f);
}

void Painter::FillOutputGradient(Color top, Color bottom) {
  batch_->Flush();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_Color runColor{};
  int runStart = 0;
  auto submit = [&](int end) {
    if (end <= runStart) return;
    SDL_SetRenderDrawColor(renderer_, runColor.r, runColor.g, runColor.b, 255);
    SDL_Rect rows{0, runStart, outputSize_.x, end - runStart};
    SDL_RenderFillRect(renderer_, &rows);
  };
  for (int y = 0; y < outputSize_.y; ++y) {
    SDL_Color c = Bytes(Color::Lerp(top, bottom, (y + 0.5f) / outputSize_.y));
    if (y > runStart && (c.r != runColor.r || c.g != runColor.g || c.b != runColor.b)) {
      submit(y);
      runStart = y;
    }
    runColor = c;
  }
  submit(outputSize_.y);
}

void Painter::FillRect(const Rect2D& rect, Color color) {
  const glm::vec2 corners[4] = {rect.min, {rect.max.x, rect.min.y}, rect.max, {rect.min.x, rect.max.y}};
  FillPolygon(corners, color);
}

void Painter::Stroke(std::span<const glm::vec2> points, bool isClosed, float width, Color color) {
  SDL_Color c = Bytes(color);
  if (c.a == 0 || IsOffOutput(points, StrokeReach(width))) return;
  tessellator_->StrokePath(points, isClosed, width, c);
}

void Painter::FillMesh(std::span<const glm::vec2> positions, std::span<const Color> colors,
                       std::span<const int> indices) {
  // Meshes get no fading edge: only the rounding of their vertices reaches past them.
  if (colors.empty() || IsOffOutput(positions, SnapReach)) return;
  std::vector<SDL_Color> bytes(positions.size());
  for (std::size_t i = 0; i < positions.size(); ++i) bytes[i] = Bytes(colors[std::min(i, colors.size() - 1)]);
  tessellator_->FillMesh(positions, bytes, indices);
}

void Painter::DrawTexture(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, float angleDeg) {
  if (!texture || alpha_ <= 0.f) return;
  // Turned about its centre, the picture stays within half its diagonal of it.
  const glm::vec2 centre(target.x + target.w * 0.5f, target.y + target.h * 0.5f);
  const glm::vec2 one[1] = {centre};
  if (IsOffOutput(one, glm::length(glm::vec2(target.w, target.h)) * 0.5f + SnapReach)) return;
  batch_->Flush();
  SDL_SetTextureAlphaMod(texture, ToColorByte(alpha_));
  if (angleDeg == 0.f) {
    // Whole pixels: the software renderer's fast path copies 1:1 only when sizes match exactly.
    SDL_Rect dst{static_cast<int>(std::lround(target.x)), static_cast<int>(std::lround(target.y)),
                 static_cast<int>(std::lround(target.w)), static_cast<int>(std::lround(target.h))};
    SDL_RenderCopy(renderer_, texture, source, &dst);
  } else {
    SDL_RenderCopyExF(renderer_, texture, source, &target, -angleDeg, nullptr, SDL_FLIP_NONE);
  }
}

void Painter::SetClip(std::optional<Rect2D> clip) {
  batch_->Flush();
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const int left = static_cast<int>(std::lround(clip->min.x)), top = static_cast<int>(std::lround(clip->min.y));
  const SDL_Rect pixels{left, top, static_cast<int>(std::lround(clip->max.x)) - left,
                        static_cast<int>(std::lround(clip->max.y)) - top};
  SDL_RenderSetClipRect(renderer_, &pixels);
}

void Painter::Clear(Color color) {
  batch_->Flush();
  SDL_Color c = color.ToSdl();
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
}

void Painter::Flush() {
  batch_->Flush();
  SDL_RenderFlush(renderer_);
}

}  // namespace engine
