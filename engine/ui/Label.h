#pragma once
// A text on the UI canvas: colour (the widget's), outline, alignment in its rectangle, explicit line breaks
// and optional wrapping at its width. How the text meets its rectangle is the overflow mode:
//   ResizeFreely (default)  the rectangle takes the size of the text; no wrapping
//   ResizeHeight            wraps at the width, the height follows the lines
//   Shrink                  the font shrinks (in whole steps) until the text fits the rectangle
//   Overflow                the text keeps its size and may spill out of the rectangle
// Widths come from the engine's TextMeasurer service (the renderer's real font) or, without one, the estimate.
#include <string>
#include <vector>

#include "engine/ui/TextMeasurer.h"
#include "engine/ui/Widget.h"

namespace engine {

class Label : public Widget {
 public:
  enum class Overflow { ResizeFreely, ResizeHeight, Shrink, Overflow };

  const std::string& GetText() const { return text_; }
  void SetText(std::string text);
  float GetFontSize() const { return fontSize_; }
  void SetFontSize(float size);
  UiColor GetOutlineColor() const { return outlineColor_; }
  float GetOutlineWidth() const { return outlineWidth_; }
  void SetOutline(UiColor color, float width);
  UiAlign GetAlignment() const { return horizontal_; }
  void SetAlignment(UiAlign horizontal) { horizontal_ = horizontal; }
  UiAlign GetVerticalAlignment() const { return vertical_; }
  void SetVerticalAlignment(UiAlign vertical) { vertical_ = vertical; }
  bool GetWrap() const { return wrap_; }
  void SetWrap(bool wrap);
  Overflow GetOverflow() const { return overflow_; }
  void SetOverflow(Overflow overflow);
  int GetMaxLines() const { return maxLines_; }  // 0: no limit
  void SetMaxLines(int lines);

  // The text as it will be drawn: lines after breaking and wrapping, the font size after shrinking, and the
  // size of the printed block (widest line by the lines' height).
  const std::vector<std::string>& GetLines();
  std::string GetProcessedText();
  float GetPrintedFontSize();
  glm::vec2 GetPrintedSize();

  void UpdateLayout() override { Process(); }
  void AppendDraw(UiDrawList& list, const UiDrawInfo& info) const override;

 protected:
  void OnSizeChanged() override { dirty_ = true; }

 private:
  const TextMeasurer& GetMeasurer() const;
  void Process();

  std::string text_;
  float fontSize_ = 32.f;
  UiColor outlineColor_{0.f, 0.f, 0.f, 0.f};
  float outlineWidth_ = 0.f;
  UiAlign horizontal_ = UiAlign::Center;
  UiAlign vertical_ = UiAlign::Center;
  bool wrap_ = false;
  Overflow overflow_ = Overflow::ResizeFreely;
  int maxLines_ = 0;

  bool dirty_ = true;
  const TextMeasurer* processedWith_ = nullptr;
  std::vector<std::string> lines_;
  float printedFontSize_ = 32.f;
  glm::vec2 printedSize_{0.f};
};

}  // namespace engine
