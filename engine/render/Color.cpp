/*
 * Parses hex text into float colours, blends them and rounds them to bytes for SDL. FromHex
 * chooses the digit layout by length and has ReadHexBytes fill a byte array, which it discards for
 * white on failure. ToSdl and IsOpaque share ToColorByte, so the opacity test agrees with the
 * alpha byte SDL gets.
 */
#include "engine/render/Color.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <SDL2/SDL_pixels.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads `count` hex digit pairs (or single digits when `isShort`, each doubled as CSS does); false on a bad digit.
bool ReadHexBytes(std::string_view digits, bool isShort, uint8_t* out, int count) {
  for (int i = 0; i < count; ++i) {
    if (isShort) {
      int d = HexDigit(digits[i]);
      if (d < 0) return false;
      // Times 17 repeats the digit: "a" is 10, and 10 * 17 = 170 = 0xaa.
      out[i] = static_cast<uint8_t>(d * 17);
    } else {
      int hi = HexDigit(digits[2 * i]);
      int lo = HexDigit(digits[2 * i + 1]);
      if (hi < 0 || lo < 0) return false;
      out[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
  }
  return true;
}

}  // namespace

Color Color::FromHex(std::string_view hex) {
  std::string_view digits = hex;
  if (!digits.empty() && digits.front() == '#') digits.remove_prefix(1);
  // Alpha starts at 255, so the three- and six-digit forms, which fill just three bytes, come out
  // opaque.
  uint8_t bytes[4] = {255, 255, 255, 255};
  bool isRead = false;
  if (digits.size() == 3) isRead = ReadHexBytes(digits, true, bytes, 3);
  if (digits.size() == 6) isRead = ReadHexBytes(digits, false, bytes, 3);
  if (digits.size() == 8) isRead = ReadHexBytes(digits, false, bytes, 4);
  if (!isRead) {
    Log::Warning("render: bad colour \"" + std::string(hex) + "\", using white");
    return White();
  }
  return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

Color Color::Lerp(const Color& from, const Color& to, float t) {
  t = std::clamp(t, 0.f, 1.f);
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

uint8_t ToColorByte(float component) {
  if (!(component > 0.f)) return 0;  // also NaN
  if (component >= 1.f) return 255;
  // Both ends are handled above, so the result fits a byte: 0.5 gives 127.5, rounded to 128.
  return static_cast<uint8_t>(std::lround(component * 255.f));
}

// Tests the rounded byte, so 0.999 (254.7, rounded to 255) counts as opaque.
bool Color::IsOpaque() const { return ToColorByte(a) == 255; }

SDL_Color Color::ToSdl() const { return {ToColorByte(r), ToColorByte(g), ToColorByte(b), ToColorByte(a)}; }

}  // namespace engine
