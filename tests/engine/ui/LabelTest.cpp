/*
 * Checks how a label breaks, measures, shrinks and draws its text. The expected numbers follow
 * from the fixed width estimate, so no font is needed; one test replaces the estimate with its own
 * TextMeasurer service. Layout must run before a free label's size is read, and BuildDrawList
 * before its draw commands are.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace engine;

namespace {

// Headless, widths come from the estimate: 0.55 em per code point, lines 1.2 em high.
class LabelTest : public UiFixture {
 protected:
  Label& MakeLabel(const std::string& text, float fontSize = 20.f) {
    Label& l = MakeWidget<Label>("label", {0, 0}, {100, 100});
    l.SetFontSize(fontSize);
    l.SetText(text);
    return l;
  }
};

struct BreakCase {
  const char* text;
  float width;  // 0: no wrapping
  std::vector<std::string> lines;
};

class LabelBreaks : public LabelTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(LabelBreaks, LinesAfterBreakingAndWrapping) {
  const BreakCase& c = GetParam();
  Label& l = MakeLabel(c.text, 20.f);  // 11 units per code point
  // Wrapping needs both the flag and a width, so the cases with width 0 show explicit line breaks
  // only.
  if (c.width > 0.f) {
    l.SetWrap(true);
    l.SetWidth(c.width);
  }
  EXPECT_EQ(l.GetLines(), c.lines) << c.text;
}

// At 11 units per code point a width of 40 holds three (33) but not four (44), so "three" is cut
// into "thr" and "ee". The spaces at the breaks are dropped, and an empty line in the text stays a
// line. The last case has four two-byte characters: 25 units hold two of them (22), and a cut must
// not split their bytes.
INSTANTIATE_TEST_SUITE_P(
    Texts, LabelBreaks,
    ::testing::Values(BreakCase{"PERFECT!", 0.f, {"PERFECT!"}},
                      BreakCase{"Jump\nagain", 0.f, {"Jump", "again"}},
                      BreakCase{"a\r\nb", 0.f, {"a", "b"}},
                      BreakCase{"one two three", 0.f, {"one two three"}},
                      BreakCase{"one two three", 90.f, {"one two", "three"}},  // "one two" is 77 wide
                      BreakCase{"one two three", 40.f, {"one", "two", "thr", "ee"}},
                      BreakCase{"Tap\n\nto dive", 200.f, {"Tap", "", "to dive"}},
                      BreakCase{"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 25.f, {"\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9"}}));

TEST_F(LabelTest, AFreeLabelTakesTheSizeOfItsTextAndAWrappingOneOnlyItsHeight) {
  Label& l = MakeLabel("ab\ncde", 10.f);
  canvas.Layout();
  EXPECT_FLOAT_EQ(l.GetWidth(), 3 * 5.5f);
  EXPECT_FLOAT_EQ(l.GetHeight(), 2 * 12.f);
  l.SetWrap(true);
  // 12 units hold two code points (11) but not three (16.5).
  l.SetWidth(12.f);
  canvas.Layout();
  EXPECT_FLOAT_EQ(l.GetWidth(), 12.f);
  EXPECT_FLOAT_EQ(l.GetHeight(), 3 * 12.f);  // "ab", then "cde" cut by code points into "cd" and "e"
}

TEST_F(LabelTest, ShrinkLowersTheFontUntilTheTextFits) {
  Label& l = MakeLabel("MISSED LANDING!", 40.f);  // 15 code points, 330 wide at 40
  l.SetOverflow(Label::Overflow::Shrink);
  l.SetSize({200, 60});
  EXPECT_LE(l.GetPrintedSize().x, 200.f);
  // 24 is the largest whole size that fits, since 25 would need 206.25 of the 200 units. The
  // height is no limit: one line is 28.8 high at this size. The widget keeps the size it was
  // given.
  EXPECT_FLOAT_EQ(l.GetPrintedFontSize(), 24.f);  // 15 * 0.55 * 24 = 198
  EXPECT_EQ(l.GetSize(), glm::vec2(200, 60));
}

TEST_F(LabelTest, TheDrawnTextCarriesColourOutlineAndAlignment) {
  Label& l = MakeLabel("GOT HIT!");
  l.SetColor({1, 0, 0, 1});
  l.SetOutline({0, 0, 0, 0.5f}, 3.f);
  l.SetAlignment(UiAlign::Start);
  l.SetVerticalAlignment(UiAlign::End);
  l.SetAlpha(0.5f);
  canvas.Layout();
  canvas.BuildDrawList();
  const auto& commands = canvas.GetDrawList().commands;
  ASSERT_EQ(commands.size(), 1u);
  const UiText& t = std::get<UiText>(commands[0]);
  EXPECT_EQ(t.text, "GOT HIT!");
  EXPECT_FLOAT_EQ(t.color.r, 1.f);
  // The widget's alpha of 0.5 multiplies the colour's alpha of 1; the outline's own 0.5 becomes
  // 0.25 the same way.
  EXPECT_FLOAT_EQ(t.color.a, 0.5f);
  EXPECT_FLOAT_EQ(t.outlineColor.a, 0.25f);  // the outline fades with the text
  EXPECT_FLOAT_EQ(t.outlineWidth, 3.f);
  EXPECT_EQ(t.horizontal, UiAlign::Start);
  EXPECT_EQ(t.vertical, UiAlign::End);
}

TEST_F(LabelTest, ALabelFollowsTheRealFontOnceOneIsThere) {
  // Counts one em per byte, so "abc" at size 10 is 30 wide, clearly apart from the estimate's
  // 16.5.
  struct Wide : TextMeasurer {
    float MeasureWidth(const std::string& line, float size) const override { return line.size() * size; }
  } wide;
  Label& l = MakeLabel("abc", 10.f);
  canvas.Layout();
  EXPECT_FLOAT_EQ(l.GetWidth(), 16.5f);
  engine.SetService<TextMeasurer>(&wide);
  // Neither text nor size changed since the last layout, so the label must measure again because
  // the service did.
  canvas.Layout();
  EXPECT_FLOAT_EQ(l.GetWidth(), 30.f);
  // The measurer is a local of this test while the engine belongs to the fixture, so the service
  // is taken back before the measurer goes out of scope.
  engine.SetService<TextMeasurer>(nullptr);
}

TEST_F(LabelTest, GetTextAndSetTextKeepTheTextAsGiven) {
  Label& l = MakeLabel("Coins: 10");
  EXPECT_EQ(l.GetText(), "Coins: 10");
  l.SetText("");
  EXPECT_EQ(l.GetText(), "");
  canvas.Layout();
  canvas.BuildDrawList();
  EXPECT_TRUE(canvas.GetDrawList().commands.empty());  // nothing to draw
}

}  // namespace
