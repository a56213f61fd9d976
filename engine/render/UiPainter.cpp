#include "engine/render/internal/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <variant>
#include <SDL2/SDL.h>

#include "engine/render/Color.h"
#include "engine/render/Painter.h"
#include "engine/render/ShapePath.h"
#include "engine/render/PictureStreams.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextRenderer.h"

namespace engine {

namespace {

// A clip in whole pixels as the painter takes it.
Rect2D ToRect(const SDL_Rect& r) {
  return {{static_cast<float>(r.x), static_cast<float>(r.y)}, {static_cast<float>(r.x + r.w), static_cast<float>(r.y + r.h)}};
}

Color ToColor(const UiColor& c) { return {c.r, c.g, c.b, c.a}; }

TextAnchor ToAnchor(UiAlign align) {
  switch (align) {
    case UiAlign::Start: return TextAnchor::Start;
    case UiAlign::End: return TextAnchor::End;
    default: return TextAnchor::Center;
  }
}

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect out{};
  if (!SDL_IntersectRect(&a, &b, &out)) return {a.x, a.y, 0, 0};
  return out;
}

long TextureBytes(SDL_Texture* texture) {
  int w = 0, h = 0;
  if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) return 0;
  return 4L * w * h;
}

}  // namespace

void UiPainter::Draw(const UiDrawList& list, const CanvasScaler& scaler) {
  scaler_ = scaler;
  clips_.clear();
  for (const UiDrawCommand& command : list.commands) {
    std::visit(
        [&](const auto& c) {
          using T = std::decay_t<decltype(c)>;
          if constexpr (std::is_same_v<T, UiFillRect>) Fill(c);
          else if constexpr (std::is_same_v<T, UiSprite>) Sprite(c);
          else if constexpr (std::is_same_v<T, UiText>) Text(c);
          else if constexpr (std::is_same_v<T, UiClipPush>) PushClip(c.rect);
          else PopClip();
        },
        command);
  }
  if (!clips_.empty()) painter_.SetClip(std::nullopt);
  clips_.clear();
}

SDL_Rect UiPainter::ToOutput(const UiRect& rect) const {
  glm::vec2 a = scaler_.LogicalToOutput({rect.x, rect.y});
  glm::vec2 b = scaler_.LogicalToOutput({rect.x + rect.width, rect.y + rect.height});
  int x0 = static_cast<int>(std::lround(a.x)), y0 = static_cast<int>(std::lround(a.y));
  return {x0, y0, static_cast<int>(std::lround(b.x)) - x0, static_cast<int>(std::lround(b.y)) - y0};
}

SDL_Texture* UiPainter::PanelTexture(glm::ivec2 size, const UiFillRect& command) {
  SDL_Color c = ToColor(command.color).ToSdl();
  std::ostringstream key;
  key << size.x << 'x' << size.y << '/' << command.cornerRadius * scaler_.GetScale() << '/' << int(c.r) << ','
      << int(c.g) << ',' << int(c.b) << ',' << int(c.a);
  if (TexturePtr* found = panels_.Find(key.str())) return found->get();
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) return nullptr;
  {
    RendererPtr software(SDL_CreateSoftwareRenderer(surface.get()));
    if (!software) return nullptr;
    Painter panel(software.get());
    panel.Clear(Color::Clear());
    Color opaque = ToColor(command.color).WithAlpha(1.f);
    auto outline = ShapePath::RoundedRect(glm::vec2(size) * 0.5f, glm::vec2(size) - 1.f,
                                          command.cornerRadius * scaler_.GetScale(), 0.f);
    panel.FillPolygon(outline, opaque);
    panel.Flush();
  }
  // Painted opaque, then the panel's alpha applied to every pixel: translucent edges stay the same colour, and
  // the copy blends by the pixels' own alpha alone (SDL's fast path; an alpha modulation has none).
  SDL_LockSurface(surface.get());
  auto* pixels = static_cast<Uint32*>(surface->pixels);
  for (int i = 0; i < size.x * size.y; ++i) {
    Uint32 p = pixels[i];
    Uint32 a = ((p >> 24) * c.a + 127) / 255;
    pixels[i] = (a << 24) | (p & 0x00FFFFFFu);
  }
  SDL_UnlockSurface(surface.get());
  TexturePtr texture(SDL_CreateTextureFromSurface(painter_.GetRenderer(), surface.get()));
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  const long bytes = TextureBytes(texture.get());
  // Whatever the cache's own count limit evicts is uncounted below; counting what is held keeps the sum true.
  if (panels_.GetSize() == panels_.GetCapacity()) {
    if (auto oldest = panels_.TakeOldest()) panelBytes_ -= TextureBytes(oldest->get());
  }
  panelBytes_ += bytes;
  SDL_Texture* result = panels_.Insert(key.str(), std::move(texture)).get();
  KeepPanelsWithinBudget();
  return result;
}

void UiPainter::KeepPanelsWithinBudget() {
  // The newest panel stays even when it alone is over the budget: it is the one being drawn.
  while (panelBytes_ > kPanelBudgetBytes && panels_.GetSize() > 1) {
    if (auto oldest = panels_.TakeOldest()) panelBytes_ -= TextureBytes(oldest->get());
  }
}

void UiPainter::Fill(const UiFillRect& command) {
  SDL_Rect r = ToOutput(command.rect);
  if (r.w <= 0 || r.h <= 0 || command.color.a <= 0.f) return;
  Color color = ToColor(command.color);
  if (command.borderWidth > 0.f) {
    // The frame's line runs half its width inside the edge, so the frame ends where a fill would.
    const float width = command.borderWidth * scaler_.GetScale();
    const glm::vec2 centre(r.x + r.w * 0.5f, r.y + r.h * 0.5f);
    const glm::vec2 size = glm::max(glm::vec2(float(r.w), float(r.h)) - width, glm::vec2(1.f));
    const float radius = std::max(command.cornerRadius * scaler_.GetScale() - width * 0.5f, 0.f);
    painter_.Stroke(ShapePath::RoundedRect(centre, size, radius, 0.f), true, width, color);
    return;
  }
  bool isOpaque = color.IsOpaque();
  if (!isOpaque && r.w * r.h >= 4096) {
    if (SDL_Texture* panel = PanelTexture({r.w, r.h}, command)) {
      painter_.DrawTexture(panel, nullptr, {float(r.x), float(r.y), float(r.w), float(r.h)});
      return;
    }
  }
  glm::vec2 centre(r.x + r.w * 0.5f, r.y + r.h * 0.5f);
  auto outline = ShapePath::RoundedRect(centre, {float(r.w), float(r.h)}, command.cornerRadius * scaler_.GetScale(), 0.f);
  painter_.FillPolygon(outline, color);
}

void UiPainter::Sprite(const UiSprite& command) {
  SDL_Rect r = ToOutput(command.rect);
  if (r.w <= 0 || r.h <= 0 || command.tint.a <= 0.f) return;
  SDL_Texture* texture = nullptr;
  if (streams_ && streams_->Has(command.name)) {
    if (!streamTextures_) streamTextures_ = std::make_unique<StreamTextures>(painter_.GetRenderer());
    texture = streamTextures_->Get(*streams_, command.name);
  } else {
    texture = atlas_.Get(command.name, {r.w, r.h});
  }
  if (!texture) return;
  SDL_Color tint = ToColor(command.tint).ToSdl();
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  float fill = std::clamp(command.fillAmount, 0.f, 1.f);
  float saved = painter_.GetAlpha();
  painter_.SetAlpha(saved * command.tint.a);
  if (command.fillMethod == UiFillMethod::None || fill >= 1.f) {
    painter_.DrawTexture(texture, nullptr, {float(r.x), float(r.y), float(r.w), float(r.h)});
  } else if (command.fillMethod == UiFillMethod::Horizontal) {
    int w = static_cast<int>(std::lround(r.w * fill));
    SDL_Rect source{0, 0, w, r.h};
    if (w > 0) painter_.DrawTexture(texture, &source, {float(r.x), float(r.y), float(w), float(r.h)});
  } else if (command.fillMethod == UiFillMethod::Vertical) {
    int h = static_cast<int>(std::lround(r.h * fill));
    SDL_Rect source{0, r.h - h, r.w, h};
    if (h > 0) painter_.DrawTexture(texture, &source, {float(r.x), float(r.y + r.h - h), float(r.w), float(h)});
  } else if (fill > 0.f) {
    // Radial: a fan from the centre, clockwise from the top, textured with the picture.
    painter_.Flush();
    const int steps = std::max(2, static_cast<int>(std::ceil(48 * fill)));
    glm::vec2 centre(r.x + r.w * 0.5f, r.y + r.h * 0.5f);
    SDL_Color white{255, 255, 255, ToColorByte(saved * command.tint.a)};
    std::vector<SDL_Vertex> vertices;
    vertices.push_back({{centre.x, centre.y}, white, {0.5f, 0.5f}});
    for (int i = 0; i <= steps; ++i) {
      float angle = 2.f * std::numbers::pi_v<float> * fill * i / steps;
      // A ray to the edge of the square: the fill reaches the picture's corners.
      glm::vec2 d(std::sin(angle), -std::cos(angle));
      float reach = 1.f / std::max(std::abs(d.x), std::abs(d.y));
      glm::vec2 uv = glm::vec2(0.5f) + d * reach * 0.5f;
      vertices.push_back({{r.x + uv.x * r.w, r.y + uv.y * r.h}, white, {uv.x, uv.y}});
    }
    std::vector<int> indices;
    for (int i = 1; i <= steps; ++i) indices.insert(indices.end(), {0, i, i + 1});
    SDL_RenderGeometry(painter_.GetRenderer(), texture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
  }
  painter_.SetAlpha(saved);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
}

void UiPainter::Text(const UiText& command) {
  SDL_Rect r = ToOutput(command.rect);
  const float scale = scaler_.GetScale();
  TextBox box;
  box.text = command.text;
  box.box = Rect2D{{float(r.x), float(r.y)}, {float(r.x + r.w), float(r.y + r.h)}};
  box.pixelSize = command.fontSize * scale;
  box.color = ToColor(command.color);
  box.outlineColor = ToColor(command.outlineColor);
  box.outlinePixels = command.outlineWidth * scale;
  box.horizontal = ToAnchor(command.horizontal);
  box.vertical = ToAnchor(command.vertical);
  box.wrap = command.wrap;
  text_.Draw(painter_, box);
}

void UiPainter::PushClip(const UiRect& rect) {
  SDL_Rect r = ToOutput(rect);
  if (!clips_.empty()) r = Intersect(clips_.back(), r);
  clips_.push_back(r);
  painter_.SetClip(ToRect(r));
}

void UiPainter::PopClip() {
  if (clips_.empty()) return;
  clips_.pop_back();
  painter_.SetClip(clips_.empty() ? std::nullopt : std::optional<Rect2D>(ToRect(clips_.back())));
}

}  // namespace engine
