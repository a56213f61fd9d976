/*
 * Breaks the text into lines, measures the block and keeps the result until something that affects
 * the layout changes. Setters of such values only mark the layout dirty; Process does the work
 * once, at the next UpdateLayout or getter call, and then resizes the widget or shrinks the font
 * if the overflow mode asks for it. AppendDraw is const and draws the stored lines, so Process has
 * to run after a change before drawing.
 */
#include "engine/ui/Label.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/internal/TextLayout.h"

namespace engine {
namespace {

// Tolerance for comparing measured sizes with the rectangle, so that float rounding alone does not
// cost a font step.
constexpr float kSlack = 1e-3f;

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) out += '\n';
    out += lines[i];
  }
  return out;
}

}  // namespace

void Label::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  dirty_ = true;
}

void Label::SetFontSize(float size) {
  fontSize_ = std::max(1.f, size);
  dirty_ = true;
}

// Leaves dirty_ alone, because the outline is read only when drawing and plays no part in breaking
// or measuring.
void Label::SetOutline(UiColor color, float width) {
  outlineColor_ = color;
  outlineWidth_ = std::max(0.f, width);
}

void Label::SetWrap(bool wrap) {
  wrap_ = wrap;
  dirty_ = true;
}

void Label::SetOverflow(Overflow overflow) {
  overflow_ = overflow;
  dirty_ = true;
}

void Label::SetMaxLines(int lines) {
  maxLines_ = std::max(0, lines);
  dirty_ = true;
}

const TextMeasurer& Label::GetMeasurer() const {
  static const TextMeasurer kEstimate;  // stateless: the built-in estimate
  const TextMeasurer* service = GetEngine().GetService<TextMeasurer>();
  return service ? *service : kEstimate;
}

void Label::Process() {
  const TextMeasurer& measurer = GetMeasurer();
  // A different measurer also forces a new layout, as its widths may differ. It is recognised by
  // its address.
  if (!dirty_ && processedWith_ == &measurer) return;
  processedWith_ = &measurer;
  dirty_ = false;

  const bool resizeFreely = overflow_ == Overflow::ResizeFreely && !wrap_;
  // ResizeFreely with wrapping on acts as ResizeHeight, since lines need a fixed width to wrap at.
  // ResizeHeight wraps even when wrap_ is off.
  const bool resizeHeight = overflow_ == Overflow::ResizeHeight || (overflow_ == Overflow::ResizeFreely && wrap_);
  const float wrapWidth = (wrap_ || resizeHeight) ? GetWidth() : 0.f;
  auto lay = [&](float size) {
    lines_ = TextLayout::BreakLines(text_, size, wrapWidth, measurer);
    // Surplus lines go before measuring, so the printed size and the Shrink test cover only the
    // lines that are kept.
    if (maxLines_ > 0 && static_cast<int>(lines_.size()) > maxLines_) lines_.resize(maxLines_);
    printedFontSize_ = size;
    printedSize_ = TextLayout::Measure(lines_, size, measurer);
  };

  lay(fontSize_);
  if (overflow_ == Overflow::Shrink) {
    auto fits = [&] {
      return printedSize_.x <= GetWidth() + kSlack && printedSize_.y <= GetHeight() + kSlack;
    };
    // Lines are broken again at each size, and the first that fits is kept: from 32 it tries 31,
    // 30 and so on. It never goes below 1, so the last layout may still be too large.
    for (float size = fontSize_ - 1.f; !fits() && size >= 1.f; size -= 1.f) lay(size);
  }
  if (resizeFreely) SetSizeQuietly(printedSize_);
  else if (resizeHeight) SetSizeQuietly({GetWidth(), printedSize_.y});
}

const std::vector<std::string>& Label::GetLines() {
  Process();
  return lines_;
}

std::string Label::GetProcessedText() {
  Process();
  return Join(lines_);
}

float Label::GetPrintedFontSize() {
  Process();
  return printedFontSize_;
}

glm::vec2 Label::GetPrintedSize() {
  Process();
  return printedSize_;
}

void Label::AppendDraw(UiDrawList& list, const UiDrawInfo& info) const {
  if (text_.empty()) return;
  UiText t;
  t.text = Join(lines_);
  t.rect = info.rect;
  // The absolute value keeps the size positive when the widget is mirrored by a negative scale.
  t.fontSize = printedFontSize_ * std::abs(info.scale.y);
  const UiColor c = GetColor();
  t.color = {c.r * info.tint.r, c.g * info.tint.g, c.b * info.tint.b, info.alpha * info.tint.a};
  t.outlineColor = {outlineColor_.r, outlineColor_.g, outlineColor_.b, outlineColor_.a * info.alpha * info.tint.a};
  t.outlineWidth = outlineWidth_ * std::abs(info.scale.y);
  t.horizontal = horizontal_;
  t.vertical = vertical_;
  t.wrap = false;  // already broken into lines here, with the same measurer the layout used
  list.commands.push_back(std::move(t));
}

}  // namespace engine

