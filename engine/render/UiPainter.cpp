/*
 * Plays a UI draw list through the painter, turning canvas units into whole output pixels with the
 * frame's scaler. Draw stores the scaler and frame number, then passes the commands in list order
 * to handlers that share the clip stack and the painter's alpha. Large translucent fills go a
 * longer way: Fill asks PanelTexture for a cached picture, PaintPanel makes it when there is none,
 * and a record per shape tells a running fade from a settled alpha. AddToDigest reduces the same
 * list to a digest without drawing, so a new command field that changes the picture has to be
 * added in both places.
 */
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
#include "engine/render/internal/FrameDigest.h"

namespace engine {

namespace {

// A clip in whole pixels as the painter takes it.
Rect2D ToRect(const SDL_Rect& r) {
  // Turns corner and size into two corners: {10, 20, 30, 40} becomes (10, 20) to (40, 60).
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

// Without an overlap the result is an empty rectangle at a's corner, and intersecting that again
// stays empty, so clips nested inside a hidden one hide their content too.
SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect out{};
  if (!SDL_IntersectRect(&a, &b, &out)) return {a.x, a.y, 0, 0};
  return out;
}

}  // namespace

// The scaler and the frame number are set before the first command, because the handlers read the
// scale and PanelTexture compares frame numbers.
void UiPainter::Draw(const UiDrawList& list, const CanvasScaler& scaler) {
  scaler_ = scaler;
  panels_.BeginFrame();
  ++frame_;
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
  // A list may end with clips still pushed; the painter's clip is lifted so that it does not cut
  // what is drawn next.
  if (!clips_.empty()) painter_.SetClip(std::nullopt);
  clips_.clear();
  panels_.Trim();  // the steps of a fade that just ended go now
  // The record's key holds size and colour, so a panel that changes size leaves a new record
  // behind each time. Past this limit, records not touched in the present frame are dropped; the
  // others keep their counts.
  if (fades_.size() > 4 * kPanelCount) std::erase_if(fades_, [this](const auto& f) { return f.second.frame < frame_; });
}

// Rectangles enter as the whole output pixels that Draw would use, so a move too small to change
// the rounding leaves the digest alone. A pop has no fields and adds only its command index.
void UiPainter::AddToDigest(FrameDigest& digest, const UiDrawList& list, const CanvasScaler& scaler) {
  const float scale = scaler.GetScale();
  auto addRect = [&digest, &scaler](const UiRect& rect) {
    const SDL_Rect r = ToOutput(rect, scaler);
    digest.Add(&r, sizeof r);
  };
  auto addColor = [&digest](const UiColor& c) { digest.AddFloats({c.r, c.g, c.b, c.a}); };
  digest.Add(static_cast<std::uint64_t>(list.commands.size()));
  for (const UiDrawCommand& command : list.commands) {
    digest.Add(static_cast<std::uint64_t>(command.index()));
    std::visit(
        [&](const auto& c) {
          using T = std::decay_t<decltype(c)>;
          if constexpr (std::is_same_v<T, UiFillRect>) {
            addRect(c.rect);
            addColor(c.color);
            digest.AddFloats({c.cornerRadius * scale, c.borderWidth * scale});
          } else if constexpr (std::is_same_v<T, UiSprite>) {
            digest.Add(c.name);
            addRect(c.rect);
            addColor(c.tint);
            digest.AddFloats({c.fillAmount});
            digest.Add(static_cast<std::uint64_t>(c.fillMethod));
          } else if constexpr (std::is_same_v<T, UiText>) {
            digest.Add(c.text);
            addRect(c.rect);
            addColor(c.color);
            addColor(c.outlineColor);
            // The text is set at whole pixel sizes (TextRenderer), so a size that breathes by less is the same.
            digest.Add(static_cast<std::uint64_t>(std::lround(c.fontSize * scale)) * 4096 +
                       static_cast<std::uint64_t>(std::lround(std::max(0.f, c.outlineWidth * scale))));
            // Three fields packed in one number: horizontal 1, vertical 2 and wrap on give 16 + 4
            // + 1 = 21. They stay apart only while the vertical value is below 8.
            digest.Add(static_cast<std::uint64_t>(c.horizontal) * 16 + static_cast<std::uint64_t>(c.vertical) * 2 +
                       static_cast<std::uint64_t>(c.wrap));
          } else if constexpr (std::is_same_v<T, UiClipPush>) {
            addRect(c.rect);
          }
        },
        command);
  }
}

// Both corners are rounded and the size is their difference, so rectangles that share an edge meet
// without a gap or overlap. At scale 1 with no offset, x 10.4 and width 5.2 run from 10 to 16, and
// a neighbour starting at 15.6 starts at 16 too.
SDL_Rect UiPainter::ToOutput(const UiRect& rect, const CanvasScaler& scaler) {
  glm::vec2 a = scaler.LogicalToOutput({rect.x, rect.y});
  glm::vec2 b = scaler.LogicalToOutput({rect.x + rect.width, rect.y + rect.height});
  int x0 = static_cast<int>(std::lround(a.x)), y0 = static_cast<int>(std::lround(a.y));
  return {x0, y0, static_cast<int>(std::lround(b.x)) - x0, static_cast<int>(std::lround(b.y)) - y0};
}

// Returns a picture for the panel and, in alphaMod, the alpha still to be applied when drawing it:
// 1 when the picture already holds the panel's alpha. The cache keeps the texture; null means that
// none could be made.
SDL_Texture* UiPainter::PanelTexture(glm::ivec2 size, SDL_Rect part, const UiFillRect& command, float& alphaMod) {
  alphaMod = 1.f;
  const SDL_Color c = ToColor(command.color).ToSdl();
  std::ostringstream shape;
  shape << size.x << 'x' << size.y << '/' << command.cornerRadius * scaler_.GetScale() << '/' << int(c.r) << ','
        << int(c.g) << ',' << int(c.b);
  // The part joins the key only when it is not the whole panel, so whole panels share one picture
  // wherever they stand.
  if (part.w != size.x || part.h != size.y) shape << '/' << part.x << ',' << part.y << ',' << part.w << ',' << part.h;
  const std::string key = shape.str() + '/' + std::to_string(c.a);
  Fade& fade = fades_[shape.str()];
  // Drawn in the last frame, or already once in this one: the shape has been on show without a
  // break.
  const bool isRunning = fade.frame == frame_ - 1 || fade.frame == frame_;
  // Counts frames, not draws, and must run before alpha and frame are overwritten below. A shape
  // first shown in frame 10 at alpha 128 has held 0, then 1 in frame 11 and 2 in frame 12; a
  // second such panel in frame 12 leaves it at 2. Another alpha or a skipped frame starts again
  // from 0.
  fade.held = isRunning && fade.alpha == c.a ? fade.held + (fade.frame != frame_) : 0;
  fade.alpha = c.a;
  fade.frame = frame_;
  // Looked up after the record is updated, so the count goes on while a cached picture serves.
  if (SDL_Texture* found = panels_.Find(key)) return found;
  // Fading, just shown (a fade may be starting) or not yet held long enough at this alpha: the full picture,
  // copied at the panel's alpha. Not for a plain rectangle: its own picture is one fill, cheaper than the
  // software renderer's copy at an alpha (16 ms more a frame for a full-screen dim at 3840 x 2160).
  const bool isPlain = command.cornerRadius * scaler_.GetScale() < 0.5f;
  // One picture at alpha 255 thus serves the steps of a fade: alpha 128 draws it with alphaMod 128
  // / 255, about 0.5. At 255 the two keys are the same, so that case goes straight to the painting
  // below, as does a failed base.
  if (!isPlain && fade.held < kSettleFrames && c.a < 255) {
    const std::string full = shape.str() + "/255";
    SDL_Texture* base = panels_.Find(full);
    if (!base) base = PaintPanel(full, size, part, command, 255);
    if (base) {
      alphaMod = c.a / 255.f;
      return base;
    }
  }
  return PaintPanel(key, size, part, command, c.a);
}

// Painted opaque, then the panel's alpha applied to every pixel: translucent edges stay the same colour, and
// the copy blends by the pixels' own alpha alone (SDL's fast path; an alpha modulation has none).
void UiPainter::ApplyAlpha(SDL_Surface& surface, Uint8 alpha) {
  SDL_LockSurface(&surface);
  for (int y = 0; y < surface.h; ++y) {
    // Rows are found by pitch, which is in bytes and may be more than four times the width.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) + y * surface.pitch);
    for (int x = 0; x < surface.w; ++x) {
      const Uint32 p = row[x];
      // Alpha is the top byte of ARGB8888. Adding 127 rounds to nearest: an edge pixel of 200 at
      // alpha 128 gives 25727 / 255 = 100, and a full pixel of 255 gets exactly the panel's alpha.
      const Uint32 a = ((p >> 24) * alpha + 127) / 255;
      row[x] = (a << 24) | (p & 0x00FFFFFFu);
    }
  }
  SDL_UnlockSurface(&surface);
}

void UiPainter::PaintOpaquePanel(SDL_Surface& surface, glm::ivec2 size, SDL_Rect part,
                                 const UiFillRect& command) const {
  // Declared before the painter that uses it, so it is destroyed after it.
  RendererPtr software(SDL_CreateSoftwareRenderer(&surface));
  if (!software) return;
  Painter panel(software.get());
  panel.Clear(Color::Clear());
  // The centre of the whole panel as seen from the part's corner: a panel 2000 wide whose part
  // starts at 300 has its centre at x = 700, so the surface cuts out the right stretch of the
  // outline.
  const glm::vec2 centre = glm::vec2(size) * 0.5f - glm::vec2(float(part.x), float(part.y));
  const auto outline =
      ShapePath::RoundedRect(centre, glm::vec2(size) - 1.f, command.cornerRadius * scaler_.GetScale(), 0.f);
  panel.FillPolygon(outline, ToColor(command.color).WithAlpha(1.f));
  panel.Flush();
}

// The surface is only as large as the part, while size still shapes the outline. A finished
// texture passes to the cache, and the caller gets a pointer it must not destroy; null means that
// the surface or the texture could not be made.
SDL_Texture* UiPainter::PaintPanel(const std::string& key, glm::ivec2 size, SDL_Rect part, const UiFillRect& command,
                                   Uint8 alpha) {
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) return nullptr;
  if (command.cornerRadius * scaler_.GetScale() < 0.5f) {
    // A plain rectangle: its pixels all alike, filled at once in their final colour (a full-screen dim at
    // 3840 x 2160 took 140 ms as a polygon).
    const SDL_Color c = ToColor(command.color).ToSdl();
    // SDL_FillRect writes without blending, so the alpha lands in the pixels as given.
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, c.r, c.g, c.b, alpha));
  } else {
    PaintOpaquePanel(*surface, size, part, command);
    ApplyAlpha(*surface, alpha);
  }
  TexturePtr texture(SDL_CreateTextureFromSurface(painter_.GetRenderer(), surface.get()));
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  ++panelsPainted_;
  return panels_.Insert(key, std::move(texture));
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
    // The line's middle lies half a width inside the edge, so its radius is smaller by as much:
    // corner 12 with a border of 4 gives 10, and the outer side of the line curves at 12 again.
    const float radius = std::max(command.cornerRadius * scaler_.GetScale() - width * 0.5f, 0.f);
    painter_.Stroke(ShapePath::RoundedRect(centre, size, radius, 0.f), true, width, color);
    return;
  }
  bool isOpaque = color.IsOpaque();
  // From 64 x 64 pixels up, a translucent fill is copied from a cached picture. Opaque and smaller
  // fills are drawn as polygons, and so is a panel whose picture could not be made.
  if (!isOpaque && r.w * r.h >= 4096) {
    // A panel longer than the output (a band across the screen) is painted and copied only as far as the
    // output reaches along that side. One that fits keeps its whole picture, so sliding in from off-screen it is
    // copied, not painted again, every frame.
    const glm::ivec2 output = scaler_.GetOutputSize();
    SDL_Rect seen = r;
    // With an output 1280 wide, a panel at x = -100 and 2000 wide is seen from 0 for 1280 pixels,
    // and its part starts at 100.
    if (r.w > output.x) {
      seen.x = std::max(r.x, 0);
      seen.w = std::min(r.x + r.w, output.x) - seen.x;
    }
    if (r.h > output.y) {
      seen.y = std::max(r.y, 0);
      seen.h = std::min(r.y + r.h, output.y) - seen.y;
    }
    if (seen.w <= 0 || seen.h <= 0) return;
    const SDL_Rect part{seen.x - r.x, seen.y - r.y, seen.w, seen.h};
    float alphaMod = 1.f;
    if (SDL_Texture* panel = PanelTexture({r.w, r.h}, part, command, alphaMod)) {
      // The fade's alpha multiplies the one already set, which must be put back for the commands
      // that follow.
      const float saved = painter_.GetAlpha();
      painter_.SetAlpha(saved * alphaMod);
      painter_.DrawTexture(panel, nullptr, {float(seen.x), float(seen.y), float(seen.w), float(seen.h)});
      painter_.SetAlpha(saved);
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
  // A running stream takes precedence over an atlas picture of the same name; its textures are
  // created at the first such sprite.
  if (streams_ && streams_->Has(command.name)) {
    if (!streamTextures_) streamTextures_ = std::make_unique<StreamTextures>(painter_.GetRenderer());
    texture = streamTextures_->Get(*streams_, command.name);
  } else {
    texture = atlas_.Get(command.name, {r.w, r.h});
  }
  if (!texture) return;
  SDL_Color tint = ToColor(command.tint).ToSdl();
  // The colour modulation stays on the texture, which later sprites may share, so it is set back
  // to white at the end.
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  float fill = std::clamp(command.fillAmount, 0.f, 1.f);
  float saved = painter_.GetAlpha();
  painter_.SetAlpha(saved * command.tint.a);
  if (command.fillMethod == UiFillMethod::None || fill >= 1.f) {
    painter_.DrawTexture(texture, nullptr, {float(r.x), float(r.y), float(r.w), float(r.h)});
  } else if (command.fillMethod == UiFillMethod::Horizontal) {
    // Rounding can give 0 for a small fill, and then nothing is drawn.
    int w = static_cast<int>(std::lround(r.w * fill));
    SDL_Rect source{0, 0, w, r.h};
    if (w > 0) painter_.DrawTexture(texture, &source, {float(r.x), float(r.y), float(w), float(r.h)});
  } else if (command.fillMethod == UiFillMethod::Vertical) {
    int h = static_cast<int>(std::lround(r.h * fill));
    // Filled from the bottom up: height 80 at fill 0.25 gives h = 20, taken from source row 60 and
    // drawn 60 pixels below the top.
    SDL_Rect source{0, r.h - h, r.w, h};
    if (h > 0) painter_.DrawTexture(texture, &source, {float(r.x), float(r.y + r.h - h), float(r.w), float(h)});
  } else if (fill > 0.f) {
    // Radial: a fan from the centre, clockwise from the top, textured with the picture.
    painter_.Flush();
    // A full turn would have 48 steps: fill 0.25 takes 12, each of 7.5 degrees. Tiny fills still
    // get two.
    const int steps = std::max(2, static_cast<int>(std::ceil(48 * fill)));
    glm::vec2 centre(r.x + r.w * 0.5f, r.y + r.h * 0.5f);
    SDL_Color white{255, 255, 255, ToColorByte(saved * command.tint.a)};
    std::vector<SDL_Vertex> vertices;
    vertices.push_back({{centre.x, centre.y}, white, {0.5f, 0.5f}});
    for (int i = 0; i <= steps; ++i) {
      float angle = 2.f * std::numbers::pi_v<float> * fill * i / steps;
      // A ray to the edge of the square: the fill reaches the picture's corners.
      glm::vec2 d(std::sin(angle), -std::cos(angle));
      // Stretches the ray until its longer component is 1: at 45 degrees d is (0.707, -0.707),
      // reach 1.414, and uv comes to (1, 0), the top right corner.
      float reach = 1.f / std::max(std::abs(d.x), std::abs(d.y));
      glm::vec2 uv = glm::vec2(0.5f) + d * reach * 0.5f;
      vertices.push_back({{r.x + uv.x * r.w, r.y + uv.y * r.h}, white, {uv.x, uv.y}});
    }
    std::vector<int> indices;
    // Vertex 0 is the centre and the rim has steps + 1 points, so i + 1 stays in range in the last
    // triangle.
    for (int i = 1; i <= steps; ++i) indices.insert(indices.end(), {0, i, i + 1});
    // This call bypasses the painter, so what the painter held was flushed first to keep the
    // drawing order, and its alpha travels in the vertices.
    SDL_RenderGeometry(painter_.GetRenderer(), texture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
  }
  painter_.SetAlpha(saved);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
}

// The text box is laid out in output pixels, so font size and outline width are scaled here along
// with the rectangle.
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
  // The stack holds clips already cut by those around them, so its top alone is the clip in force
  // and a pop need not work it out again.
  if (!clips_.empty()) r = Intersect(clips_.back(), r);
  clips_.push_back(r);
  painter_.SetClip(ToRect(r));
}

void UiPainter::PopClip() {
  // A pop without a push is ignored; popping the last clip lifts clipping altogether.
  if (clips_.empty()) return;
  clips_.pop_back();
  painter_.SetClip(clips_.empty() ? std::nullopt : std::optional<Rect2D>(ToRect(clips_.back())));
}

}  // namespace engine
