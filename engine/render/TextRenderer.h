#pragma once
// Text through SDL_ttf: lines measured, wrapped to a width, aligned in a box and drawn with an optional outline.
// Each distinct line (text, pixel size, colours, outline) is rendered once into a texture and kept in a cache,
// then copied 1:1, so labels that do not change cost a copy per frame.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Rect2D.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/ShownTextureCache.h"

namespace engine {

class Painter;

enum class TextAnchor { Start, Center, End };

struct TextBox {
  std::string text;          // UTF-8, '\n' breaks lines
  Rect2D box;                // output pixels
  float pixelSize = 32.f;
  Color color = Color::White();
  Color outlineColor = Color::Clear();
  float outlinePixels = 0.f;
  TextAnchor horizontal = TextAnchor::Center;
  TextAnchor vertical = TextAnchor::Center;
  bool wrap = false;
};

class TextRenderer {
 public:
  // Texts on screen at once are a few dozen; counters and timers make a new text every step, so a larger
  // cache only fills with pictures of numbers long gone (about 20 MB of them at 384).
  static constexpr std::size_t TextureCapacity = 64;
  // And no more pixels than this, beyond the lines the frame shows (a title at 3840 x 2160 is 4 MB a line).
  static constexpr long kBudgetBytes = 16L * 1024 * 1024;
  static constexpr long kSpareBytes = 8L * 1024 * 1024;

  TextRenderer(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {}

  bool HasFont() { return fonts_.GetFont(true, 16) != nullptr; }
  // Pixels; estimates when no font can be opened.
  float MeasureWidth(const std::string& line, float pixelSize);
  float LineHeight(float pixelSize);
  // The lines the text breaks into: at '\n' and, when maxWidth > 0, between words to fit the width.
  std::vector<std::string> BreakLines(const std::string& text, float pixelSize, float maxWidth);

  void Draw(Painter& painter, const TextBox& text);
  // A new frame begins: the lines it draws are the ones it shows (see ShownTextureCache).
  void BeginFrame() { textures_.BeginFrame(); }
  const ShownTextureCache& GetCache() const { return textures_; }

 private:
  SDL_Texture* LineTexture(const std::string& line, int pixelSize, Color color, Color outline, int outlinePixels);

  SDL_Renderer* renderer_;
  FontLibrary& fonts_;
  ShownTextureCache textures_{TextureCapacity, kBudgetBytes, kSpareBytes};
};

}  // namespace engine
