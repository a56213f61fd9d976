/*
 * Breaks UTF-8 text into lines that fit a width and measures the result. BreakLines drops carriage
 * returns, splits at newlines and, given a positive width, passes each paragraph to one Wrapper,
 * which appends finished lines to the shared vector. Words are packed greedily, and a word too
 * wide for a line is cut between code points. The string views point into a cleaned copy that
 * lives until BreakLines returns, while the lines are owned strings.
 */
#include "engine/ui/internal/TextLayout.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float kSlack = 1e-3f;  // a line exactly as wide as the box still fits

// Empty parts are kept, so "a\n\nb" split at newlines gives three parts and an empty text gives
// one.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::string StripCarriageReturns(std::string_view text) {
  std::string out(text);
  out.erase(std::remove(out.begin(), out.end(), '\r'), out.end());
  return out;
}

class Wrapper {
 public:
  Wrapper(float fontSize, float maxWidth, const TextMeasurer& measurer, std::vector<std::string>& out)
      : fontSize_(fontSize), maxWidth_(maxWidth), measurer_(measurer), out_(out) {}

  void Paragraph(std::string_view paragraph) {
    line_.clear();
    for (std::string_view word : Split(paragraph, ' ')) {
      if (word.empty()) continue;  // runs of spaces collapse where lines are wrapped
      AddWord(word);
    }
    // Pushed even when empty, so a blank paragraph still takes up a line.
    out_.push_back(line_);
  }

 private:
  bool Fits(std::string_view text) const { return measurer_.MeasureWidth(std::string(text), fontSize_) <= maxWidth_ + kSlack; }

  void AddWord(std::string_view word) {
    const std::string candidate = line_.empty() ? std::string(word) : line_ + " " + std::string(word);
    if (Fits(candidate)) {
      line_ = candidate;
      return;
    }
    if (!line_.empty()) {
      out_.push_back(line_);
      line_.clear();
    }
    while (!Fits(word)) {  // a word wider than the line: cut it by code points, at least one per line
      // Starting with one whole code point guarantees progress even when that character alone is
      // too wide; a cut of zero would loop forever.
      size_t cut = TextLayout::CodePointLength(static_cast<unsigned char>(word[0]));
      while (cut < word.size()) {
        const size_t next = cut + TextLayout::CodePointLength(static_cast<unsigned char>(word[cut]));
        if (!Fits(word.substr(0, next))) break;
        cut = next;
      }
      // A truncated last character can announce more bytes than remain, so the cut is held to the
      // word's end.
      cut = std::min(cut, word.size());
      out_.emplace_back(word.substr(0, cut));
      word = word.substr(cut);
      if (word.empty()) return;
    }
    // The remainder stays open for the next words: if three letters fit, "abcdefgh" pushes "abc"
    // and "def" and leaves "gh" here.
    line_ = std::string(word);
  }

  float fontSize_;
  float maxWidth_;
  const TextMeasurer& measurer_;
  std::vector<std::string>& out_;
  std::string line_;
};

}  // namespace

// Judges by the lead byte alone: 0xC3 gives 2, 0xE2 gives 3. A stray continuation byte gives 1, so
// callers still move forward.
int TextLayout::CodePointLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

int TextLayout::CountCodePoints(std::string_view text) {
  int count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

// The result is a view into the caller's text, and a limit of zero or less gives an empty one.
std::string_view TextLayout::TakeCodePoints(std::string_view text, int maxCodePoints) {
  size_t i = 0;
  for (int n = 0; i < text.size() && n < maxCodePoints; ++n)
    i = std::min(text.size(), i + CodePointLength(static_cast<unsigned char>(text[i])));
  return text.substr(0, i);
}

std::vector<std::string> TextLayout::BreakLines(std::string_view text, float fontSize, float maxWidth,
                                                const TextMeasurer& measurer) {
  const std::string clean = StripCarriageReturns(text);
  std::vector<std::string> lines;
  // Without a positive width nothing is wrapped, and runs of spaces stay as they are.
  if (maxWidth <= 0.f) {
    for (std::string_view p : Split(clean, '\n')) lines.emplace_back(p);
    return lines;
  }
  Wrapper wrapper(fontSize, maxWidth, measurer, lines);
  for (std::string_view p : Split(clean, '\n')) wrapper.Paragraph(p);
  return lines;
}

glm::vec2 TextLayout::Measure(const std::vector<std::string>& lines, float fontSize, const TextMeasurer& measurer) {
  float width = 0.f;
  for (const auto& line : lines) width = std::max(width, measurer.MeasureWidth(line, fontSize));
  return {width, measurer.LineHeight(fontSize) * static_cast<float>(lines.size())};
}

}  // namespace engine
