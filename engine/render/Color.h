#pragma once
// A colour as straight (not premultiplied) RGBA floats in 0..1, the form game content writes; converted to bytes
// only when drawn.
#include <cstdint>
#include <string_view>

struct SDL_Color;  // SDL's bytes, defined where a colour is drawn (ToSdl)

namespace engine {

struct Color {
  float r = 1.f;
  float g = 1.f;
  float b = 1.f;
  float a = 1.f;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.f) : r(red), g(green), b(blue), a(alpha) {}

  // "#rrggbb", "#rrggbbaa", "#rgb" (the "#" is optional). Anything else logs one line and gives opaque white.
  static Color FromHex(std::string_view hex);
  static constexpr Color FromBytes(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255) {
    return {red / 255.f, green / 255.f, blue / 255.f, alpha / 255.f};
  }
  // Component-wise; t is clamped to 0..1.
  static Color Lerp(const Color& from, const Color& to, float t);

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Bytes with each component clamped to 0..1 and rounded.
  SDL_Color ToSdl() const;
  // True when the alpha byte is 255: drawn without blending.
  bool IsOpaque() const;

  static constexpr Color White() { return {1.f, 1.f, 1.f, 1.f}; }
  static constexpr Color Black() { return {0.f, 0.f, 0.f, 1.f}; }
  static constexpr Color Clear() { return {0.f, 0.f, 0.f, 0.f}; }
  static constexpr Color Red() { return {1.f, 0.f, 0.f, 1.f}; }
  static constexpr Color Green() { return {0.f, 1.f, 0.f, 1.f}; }
  static constexpr Color Blue() { return {0.f, 0.f, 1.f, 1.f}; }
  static constexpr Color Yellow() { return {1.f, 0.92f, 0.016f, 1.f}; }

  friend constexpr bool operator==(const Color&, const Color&) = default;
};

// Byte form of one component: clamped to 0..1, rounded to the nearest of 0..255.
uint8_t ToColorByte(float component);

}  // namespace engine
