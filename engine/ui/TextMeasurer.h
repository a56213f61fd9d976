#pragma once
// Text sizes for layout. The renderer registers one backed by the real font; without it (headless tests) an
// estimate keeps layouts deterministic.
#include <string>

namespace engine {

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Width of one line of UTF-8 text at a font size, in canvas units.
  virtual float MeasureWidth(const std::string& line, float fontSize) const {
    return EstimateWidth(line, fontSize);
  }
  virtual float LineHeight(float fontSize) const { return fontSize * 1.2f; }

  // Half an em per code point, counting UTF-8 lead bytes only.
  static float EstimateWidth(const std::string& line, float fontSize) {
    int codePoints = 0;
    for (unsigned char c : line) codePoints += (c & 0xC0) != 0x80;
    return codePoints * fontSize * 0.55f;
  }
};

}  // namespace engine
