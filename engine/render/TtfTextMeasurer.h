#pragma once
// Text sizes for the UI toolkit's layout from the real font (canvas units are pixels at the 1280 x 720
// reference size). The renderer registers it as the engine's TextMeasurer service.
#include "engine/render/TextRenderer.h"
#include "engine/ui/TextMeasurer.h"

namespace engine {

class TtfTextMeasurer : public TextMeasurer {
 public:
  explicit TtfTextMeasurer(TextRenderer& text) : text_(text) {}
  float MeasureWidth(const std::string& line, float fontSize) const override { return text_.MeasureWidth(line, fontSize); }
  float LineHeight(float fontSize) const override { return text_.LineHeight(fontSize); }

 private:
  TextRenderer& text_;
};

}  // namespace engine
