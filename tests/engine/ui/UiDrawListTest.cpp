/*
 * Inspects the draw commands a canvas produces: rectangles, sprites, texts and clip pushes. Each
 * test builds a small widget tree, and the fixture's helpers lay out the canvas, rebuild its draw
 * list and filter it by command type. The expectations cover the change from centred, y-up canvas
 * units to top-left pixels, the drawing order of panels, and how alpha, scale, fill and clipping
 * combine down the tree.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace engine;

namespace {

class UiDrawListTest : public UiFixture {
 protected:
  // Layout comes first because sizes and positions must be settled before the commands are built.
  // The returned reference is to the canvas's own list, which the next call builds again.
  const std::vector<UiDrawCommand>& Draw() {
    canvas.Layout();
    canvas.BuildDrawList();
    return canvas.GetDrawList().commands;
  }
  // Returns copies in drawing order, so a result stays valid after a later call has rebuilt the
  // list.
  template <class T>
  std::vector<T> All() {
    std::vector<T> out;
    for (const UiDrawCommand& c : Draw())
      if (const T* t = std::get_if<T>(&c)) out.push_back(*t);
    return out;
  }
};

TEST_F(UiDrawListTest, RectanglesAreInTheReferenceAreasTopLeftPixelsWithYDown) {
  // Positions are centres: the left edge is -540 - 100 = -640 and the top is 310 + 50 = 360, the
  // corner of a 1280 x 720 canvas.
  MakeWidget<ColorRect>("box", {-540, 310}, {200, 100});  // its top-left corner is the canvas's
  const auto rects = All<UiFillRect>();
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_FLOAT_EQ(rects[0].rect.x, 0.f);
  EXPECT_FLOAT_EQ(rects[0].rect.y, 0.f);
  EXPECT_FLOAT_EQ(rects[0].rect.width, 200.f);
  EXPECT_FLOAT_EQ(rects[0].rect.height, 100.f);
}

TEST_F(UiDrawListTest, PanelsDrawByDepthAndAlphaMultipliesDownTheTree) {
  GameObject& front = Make("front");
  // This panel is created first but has the higher depth, so its sprite must come last, on top of
  // the other panel's.
  front.AddComponent<Panel>().SetDepth(5);
  GameObject& back = Make("back");
  Panel& backPanel = back.AddComponent<Panel>();
  backPanel.SetAlpha(0.5f);
  MakeWidget<Sprite>("over", {0, 0}, {10, 10}, &front).SetSpriteName("v");
  Widget& holder = MakeWidget("holder", {0, 0}, {10, 10}, &back);
  holder.SetAlpha(0.5f);
  MakeWidget<Sprite>("under", {0, 0}, {10, 10}, &holder.GetGameObject()).SetSpriteName("x");
  const auto sprites = All<UiSprite>();
  ASSERT_EQ(sprites.size(), 2u);
  EXPECT_EQ(sprites[0].name, "x");
  // Panel 0.5 times holder 0.5; the sprite's own alpha is 1.
  EXPECT_FLOAT_EQ(sprites[0].tint.a, 0.25f);
  EXPECT_EQ(sprites[1].name, "v");
  backPanel.SetAlpha(0.f);  // a faded-out panel costs nothing
  EXPECT_EQ(All<UiSprite>().size(), 1u);
}

TEST_F(UiDrawListTest, AFilledSpriteCarriesItsShareAndANamedSpriteItsNativeSize) {
  SpriteSizeTable sizes;
  sizes.Add("bar", {300, 24});
  engine.SetService<SpriteLookup>(&sizes);
  // Starts at 1 x 1, so a size of 300 x 24 can only have come from the lookup table.
  Sprite& bar = MakeWidget<Sprite>("bar", {0, 0}, {1, 1});
  bar.SetSpriteName("bar");
  bar.SetNativeSize();
  bar.SetFillMethod(UiFillMethod::Horizontal);
  bar.SetFillAmount(1.7f);  // clamped
  EXPECT_EQ(bar.GetSize(), glm::vec2(300, 24));
  EXPECT_EQ(bar.GetFillAmount(), 1.f);
  bar.SetFillAmount(0.25f);
  const auto sprites = All<UiSprite>();
  ASSERT_EQ(sprites.size(), 1u);
  EXPECT_EQ(sprites[0].fillMethod, UiFillMethod::Horizontal);
  EXPECT_FLOAT_EQ(sprites[0].fillAmount, 0.25f);
  EXPECT_FLOAT_EQ(sprites[0].rect.width, 300.f);
  bar.SetFillAmount(0.f);
  // A fill of zero produces no command at all, rather than one with an empty rectangle.
  EXPECT_TRUE(All<UiSprite>().empty());
  // The table is local to this test, so the engine must let go of it before it is destroyed.
  engine.SetService<SpriteLookup>(nullptr);
}

struct BarCase {
  UiFillMethod method;
  float amount;
  UiRect drawn;  // the bar is 200 x 40 with its top-left at (0, 0)
};

class UiBarFill : public UiDrawListTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(UiBarFill, ARectangleBarShowsItsShareFromTheLeftOrTheBottom) {
  const BarCase& c = GetParam();
  ColorRect& bar = MakeWidget<ColorRect>("bar", {-540, 340}, {200, 40});
  bar.SetCornerRadius(30.f);
  bar.SetFillMethod(c.method);
  bar.SetFillAmount(c.amount);
  const auto rects = All<UiFillRect>();
  // A drawn width of 0 in the table stands for no command at all.
  if (c.drawn.width == 0.f) {
    EXPECT_TRUE(rects.empty());
    return;
  }
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_FLOAT_EQ(rects[0].rect.x, c.drawn.x);
  EXPECT_FLOAT_EQ(rects[0].rect.y, c.drawn.y);
  EXPECT_FLOAT_EQ(rects[0].rect.width, c.drawn.width);
  EXPECT_FLOAT_EQ(rects[0].rect.height, c.drawn.height);
  // The requested radius of 30 is more than a 40 high bar can carry, so it is capped at half the
  // shorter side of the drawn part: at most 20 for the full bar and 5 for the 10 high strip.
  EXPECT_LE(rects[0].cornerRadius, 0.5f * std::min(c.drawn.width, c.drawn.height));
}

// None ignores the amount and draws the full bar. Horizontal 0.25 keeps 200 * 0.25 = 50 units from
// the left. Vertical 0.25 keeps 10 units at the bottom, so with y pointing down the strip starts
// at 40 - 10 = 30.
INSTANTIATE_TEST_SUITE_P(Fills, UiBarFill,
                         ::testing::Values(BarCase{UiFillMethod::None, 0.3f, {0, 0, 200, 40}},
                                           BarCase{UiFillMethod::Horizontal, 0.25f, {0, 0, 50, 40}},
                                           BarCase{UiFillMethod::Horizontal, 0.f, {0, 0, 0, 0}},
                                           BarCase{UiFillMethod::Vertical, 0.25f, {0, 30, 200, 10}}));

TEST_F(UiDrawListTest, AnUnknownSpriteKeepsItsSizeAndSaysSoOnce) {
  LogCapture log;
  Sprite& s = MakeWidget<Sprite>("s", {0, 0}, {40, 40});
  s.SetSpriteName("nowhere");
  s.SetNativeSize();
  // Asking a second time must not repeat the warning; otherwise a call made often would flood the
  // log.
  s.SetNativeSize();
  EXPECT_EQ(s.GetSize(), glm::vec2(40, 40));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("nowhere"));
}

TEST_F(UiDrawListTest, ScaleOfTheTreeScalesRectanglesFontsAndOutlines) {
  GameObject& root = Make("root");
  // The factor of 2 applies to what is drawn, not to what the label stores: font 20 becomes 40 and
  // outline 2 becomes 4.
  root.GetTransform().SetLocalScale({2, 2, 1});
  Label& l = MakeWidget<Label>("l", {0, 0}, {10, 10}, &root);
  l.SetText("Hi");
  l.SetFontSize(20);
  l.SetOutline({0, 0, 0, 1}, 2);
  const auto texts = All<UiText>();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_FLOAT_EQ(texts[0].fontSize, 40.f);
  EXPECT_FLOAT_EQ(texts[0].outlineWidth, 4.f);
  // The free label takes the width of its text, 2 * 11 = 22 units, and the scale doubles it to 44,
  // so the 10 x 10 given at creation no longer matters.
  EXPECT_FLOAT_EQ(texts[0].rect.width, 2.f * TextMeasurer::EstimateWidth("Hi", 20.f));
}

TEST_F(UiDrawListTest, AButtonsPressTintsItsFace) {
  Sprite& face = MakeWidget<Sprite>("b", {0, 0}, {100, 100});
  face.SetSpriteName("v");
  face.GetGameObject().AddComponent<TouchArea>();
  Button& b = face.GetGameObject().AddComponent<Button>();
  Down({0, 0});
  // Drawn while the finger is still down; the tint and the smaller scale must show before the
  // release.
  const auto pressed = All<UiSprite>();
  ASSERT_EQ(pressed.size(), 1u);
  EXPECT_FLOAT_EQ(pressed[0].tint.r, b.GetPressedTint().r);
  EXPECT_LT(pressed[0].rect.width, 100.f);  // pressed scale
  Up({0, 0});
  EXPECT_FLOAT_EQ(All<UiSprite>()[0].tint.r, 1.f);
}

}  // namespace

namespace {

TEST_F(UiDrawListTest, ANestedClippingPanelIsCutByTheOneAbove) {
  GameObject& outer = Make("outer");
  Panel& o = outer.AddComponent<Panel>();
  o.SetClipping(true);
  o.SetClipSize({400, 400});
  GameObject& inner = Make("inner", &outer);
  inner.GetTransform().SetLocalPosition({200, 0, 0});
  Panel& i = inner.AddComponent<Panel>();
  i.SetClipping(true);
  i.SetClipSize({200, 100});
  MakeWidget<ColorRect>("r", {0, 0}, {50, 50}, &inner);
  const auto pushes = All<UiClipPush>();
  // Only the inner panel has something to draw, and it pushes one rectangle, already intersected
  // with the outer window.
  ASSERT_EQ(pushes.size(), 1u);
  // The inner window spans canvas x 100..300, the outer ends at 200.
  EXPECT_FLOAT_EQ(pushes[0].rect.x, 640.f + 100.f);
  // From 100 to the outer edge at 200; the inner height of 100 lies wholly within the outer 400
  // and is not cut.
  EXPECT_FLOAT_EQ(pushes[0].rect.width, 100.f);
  EXPECT_FLOAT_EQ(pushes[0].rect.height, 100.f);
}

TEST_F(UiDrawListTest, InactiveAndDisabledWidgetsAreNotDrawn) {
  ColorRect& a = MakeWidget<ColorRect>("a", {0, 0}, {10, 10});
  ColorRect& b = MakeWidget<ColorRect>("b", {0, 0}, {10, 10});
  // One widget is switched off through its object and the other through the component itself;
  // either must be enough to leave it out.
  a.GetGameObject().SetActive(false);
  b.SetEnabled(false);
  EXPECT_TRUE(All<UiFillRect>().empty());
}

}  // namespace
