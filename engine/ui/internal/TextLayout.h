#pragma once
// Line breaking for labels: explicit '\n' breaks, then (when a width is given) greedy wrapping at spaces,
// cutting a word that is wider than the line by code points. Widths come from a TextMeasurer, so layouts are
// the same headless (estimate) and in the window (real font) up to the font's metrics.
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/TextMeasurer.h"

namespace engine {

class TextLayout {
 public:
  // maxWidth <= 0: no wrapping, only the explicit breaks.
  static std::vector<std::string> BreakLines(std::string_view text, float fontSize, float maxWidth,
                                             const TextMeasurer& measurer);
  // Widest line by line height times the line count.
  static glm::vec2 Measure(const std::vector<std::string>& lines, float fontSize, const TextMeasurer& measurer);
  // Number of bytes of the UTF-8 sequence that starts with this byte (1 for stray continuation bytes).
  static int CodePointLength(unsigned char lead);
  static int CountCodePoints(std::string_view text);
  // The first maxCodePoints code points of text.
  static std::string_view TakeCodePoints(std::string_view text, int maxCodePoints);
};

}  // namespace engine
