/*
 * Lays out and draws text in a box. Draw breaks the text into lines, places the block by its
 * anchors, and gets a texture for each non-empty line, which is rendered by SDL_ttf only when the
 * cache has none under the same key. Layout and rendering share one rounded pixel size, so the
 * measured widths match the pictures drawn.
 */
#include "engine/render/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "engine/render/Painter.h"

namespace engine {

namespace {

// Rounds to a whole size within the font library's range: 20.4 gives 20, and 0.3 gives 1 rather
// than 0.
int PixelSizeOf(float size) { return std::clamp(static_cast<int>(std::lround(size)), 1, FontLibrary::MaxPixelSize); }

// Counts code points by skipping UTF-8 continuation bytes (10xxxxxx): "né" is three bytes but two
// characters, so at 20 pixels it is estimated at 22.
float Estimate(const std::string& line, float pixelSize) {
  int codePoints = 0;
  for (unsigned char c : line) codePoints += (c & 0xC0) != 0x80;
  return codePoints * pixelSize * 0.55f;
}

// Holds everything that changes the line's picture; a field left out would let two different looks
// share a texture. The text goes last, so slashes or commas in it cannot be mistaken for
// separators.
std::string Key(const std::string& line, int size, Color c, Color o, int outline) {
  std::ostringstream key;
  SDL_Color a = c.ToSdl(), b = o.ToSdl();
  key << size << '/' << outline << '/' << int(a.r) << ',' << int(a.g) << ',' << int(a.b) << ',' << int(a.a) << '/'
      << int(b.r) << ',' << int(b.g) << ',' << int(b.b) << ',' << int(b.a) << '/' << line;
  return key.str();
}

}  // namespace

float TextRenderer::MeasureWidth(const std::string& line, float pixelSize) {
  TTF_Font* font = fonts_.GetFont(true, PixelSizeOf(pixelSize));
  int w = 0, h = 0;
  if (!font || line.empty() || TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) return line.empty() ? 0.f : Estimate(line, pixelSize);
  // Fonts are opened at whole pixel sizes; scale to the size asked for so layout is smooth under zoom.
  return w * pixelSize / PixelSizeOf(pixelSize);
}

float TextRenderer::LineHeight(float pixelSize) {
  TTF_Font* font = fonts_.GetFont(true, PixelSizeOf(pixelSize));
  if (!font) return pixelSize * 1.2f;
  return TTF_FontLineSkip(font) * pixelSize / PixelSizeOf(pixelSize);
}

// Wrapping is greedy: words join the line until the next would pass maxWidth. Wrapped paragraphs
// have their runs of spaces reduced to one, while those that fit keep their spacing. Empty text
// gives no lines.
std::vector<std::string> TextRenderer::BreakLines(const std::string& text, float pixelSize, float maxWidth) {
  std::vector<std::string> lines;
  std::stringstream paragraphs(text);
  std::string paragraph;
  while (std::getline(paragraphs, paragraph, '\n')) {
    if (maxWidth <= 0.f || MeasureWidth(paragraph, pixelSize) <= maxWidth) {
      lines.push_back(paragraph);
      continue;
    }
    std::istringstream words(paragraph);
    std::string word, line;
    while (words >> word) {
      std::string candidate = line.empty() ? word : line + " " + word;
      if (!line.empty() && MeasureWidth(candidate, pixelSize) > maxWidth) {
        lines.push_back(line);
        line = word;  // a single word wider than the box stays whole
      } else {
        line = candidate;
      }
    }
    lines.push_back(line);
  }
  // getline yields no empty piece after a final newline, so it is added here: "a\n" makes two
  // lines.
  if (!text.empty() && text.back() == '\n') lines.emplace_back();
  return lines;
}

// The returned texture belongs to the cache. Null means that the font, the rendering or the
// texture failed, and nothing is cached, so a later call tries again.
SDL_Texture* TextRenderer::LineTexture(const std::string& line, int pixelSize, Color color, Color outline,
                                       int outlinePixels) {
  std::string key = Key(line, pixelSize, color, outline, outlinePixels);
  if (SDL_Texture* found = textures_.Find(key)) return found;
  TTF_Font* font = fonts_.GetFont(true, pixelSize);
  if (!font) return nullptr;
  SDL_Color fill = color.ToSdl();
  SurfacePtr body(TTF_RenderUTF8_Blended(font, line.c_str(), fill));
  if (!body) return nullptr;
  SurfacePtr result;
  if (outlinePixels > 0 && outline.a > 0.f) {
    TTF_Font* outer = fonts_.GetFont(true, pixelSize, outlinePixels);
    SurfacePtr ring(outer ? TTF_RenderUTF8_Blended(outer, line.c_str(), outline.ToSdl()) : nullptr);
    if (ring) {
      SDL_SetSurfaceBlendMode(body.get(), SDL_BLENDMODE_BLEND);
      // The outlined glyphs extend outlinePixels beyond the fill on each side, so the fill is set
      // in by that much to sit centred on them.
      SDL_Rect at{outlinePixels, outlinePixels, body->w, body->h};
      SDL_BlitSurface(body.get(), nullptr, ring.get(), &at);
      result = std::move(ring);
    }
  }
  if (!result) result = std::move(body);
  TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, result.get()));
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  return textures_.Insert(key, std::move(texture));
}

void TextRenderer::Draw(Painter& painter, const TextBox& text) {
  if (text.text.empty() || text.color.a <= 0.f) return;
  const int size = PixelSizeOf(text.pixelSize);
  const int outline = static_cast<int>(std::lround(std::max(0.f, text.outlinePixels)));
  glm::vec2 boxSize = text.box.GetSize();
  std::vector<std::string> lines = BreakLines(text.text, static_cast<float>(size), text.wrap ? boxSize.x : 0.f);
  const float lineHeight = LineHeight(static_cast<float>(size));
  const float blockHeight = lineHeight * lines.size();
  float y = text.box.min.y;
  if (text.vertical == TextAnchor::Center) y += (boxSize.y - blockHeight) * 0.5f;
  if (text.vertical == TextAnchor::End) y += boxSize.y - blockHeight;
  // A text fading as a whole (its fill and outline at one alpha) is set once at full alpha and copied at its
  // alpha: a fading banner would otherwise set its words again every frame of the fade.
  const bool hasOutline = outline > 0 && text.outlineColor.a > 0.f;
  // With fill and outline both at 0.5, fade is 0.5 and both are rendered at 1; at 0.5 and 0.8,
  // fade is 1 and each keeps its own alpha. The early return for a clear fill keeps fade above
  // zero for the divisions below.
  const float fade = !hasOutline || text.outlineColor.a == text.color.a ? text.color.a : 1.f;
  const Color fill = text.color.WithAlpha(text.color.a / fade);
  const Color ring = hasOutline ? text.outlineColor.WithAlpha(text.outlineColor.a / fade) : text.outlineColor;
  const float saved = painter.GetAlpha();
  painter.SetAlpha(saved * fade);
  for (const std::string& line : lines) {
    if (!line.empty()) {
      SDL_Texture* texture = LineTexture(line, size, fill, ring, outline);
      int w = 0, h = 0;
      if (texture && SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) == 0) {
        // The texture includes the outline, so it is shifted outward to align the letters
        // themselves with the box edge. Centring needs no shift, as the outline is equal on both
        // sides.
        float x = text.box.min.x - outline;
        if (text.horizontal == TextAnchor::Center) x = text.box.min.x + (boxSize.x - w) * 0.5f;
        if (text.horizontal == TextAnchor::End) x = text.box.max.x - w + outline;
        // Whole-pixel positions keep the 1:1 copy sharp.
        painter.DrawTexture(texture, nullptr, {std::round(x), std::round(y - outline), float(w), float(h)});
      }
    }
    // Empty lines draw nothing but still take up their height.
    y += lineHeight;
  }
  painter.SetAlpha(saved);
}

}  // namespace engine
