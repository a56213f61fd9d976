#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <SDL2/SDL.h>

#include "engine/render/CanvasScaler.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SurfaceTarget.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/internal/UiPainter.h"

namespace {

using engine::UiColor;
using engine::UiRect;

SDL_Color PixelAt(SDL_Surface* surface, int x, int y) {
  Uint32 value = static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
  SDL_Color c;
  SDL_GetRGBA(value, surface->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

// The area must lie inside the surface, as pixels are read without a bounds check. The matcher is
// a plain function pointer, so a lambda passed here cannot capture anything.
int CountPixels(SDL_Surface* s, SDL_Rect area, bool (*match)(SDL_Color)) {
  int n = 0;
  for (int y = area.y; y < area.y + area.h; ++y)
    for (int x = area.x; x < area.x + area.w; ++x) n += match(PixelAt(s, x, y));
  return n;
}

// The UI canvas is 1280 x 720; the output here is half that, so every canvas unit is half a pixel.
class UiPainterTest : public testing::Test {
 protected:
  void SetUp() override {
    painter.Clear(engine::Color::FromBytes(0, 0, 0));
    // The picture fills its whole size with one colour, so a missing part in a test comes from the
    // fill method and not from the picture.
    atlas.Register("green", {64, 64}, [](engine::Painter& p, glm::vec2 size) {
      p.FillRect({{0.f, 0.f}, size}, engine::Color::FromBytes(0, 255, 0));
    });
  }
  // Makes a new UI painter on each call, so no panel pictures carry over between calls. It neither
  // clears the target nor empties the list; a test that draws more than once must do both. The
  // flush comes before the pixels are saved or read.
  void Draw() {
    engine::UiPainter ui(painter, atlas, text);
    ui.Draw(list, engine::CanvasScaler({640, 360}));
    painter.Flush();
    if (const char* dir = std::getenv("SPLORNA_SHOT_DIR")) target.WritePng(std::string(dir) + "/uipainter.png");
  }

  // Declared first because the painter, the atlas and the text renderer are built from its
  // renderer; members are destroyed in reverse, so it also outlives them. The fonts stand before
  // the text renderer for the same reason.
  engine::SurfaceTarget target{{640, 360}};
  engine::Painter painter{target.GetRenderer()};
  engine::SpriteAtlas atlas{target.GetRenderer()};
  engine::FontLibrary fonts;
  engine::TextRenderer text{target.GetRenderer(), fonts};
  engine::UiDrawList list;
};

TEST_F(UiPainterTest, RectsAndPanelsScaleToTheOutputAndBlend) {
  // In pixels the red rect spans x 50 to 150 and the blue one 100 to 200, both from y 50 to 100.
  // That leaves a strip of red, an overlap and a strip of blue to sample.
  list.commands.push_back(engine::UiFillRect{{100, 100, 200, 100}, {1.f, 0.f, 0.f, 1.f}, 0.f});
  list.commands.push_back(engine::UiFillRect{{200, 100, 200, 100}, {0.f, 0.f, 1.f, 0.5f}, 10.f});
  Draw();
  SDL_Surface* s = target.GetSurface();
  EXPECT_EQ(PixelAt(s, 60, 75).r, 255);              // red only
  SDL_Color both = PixelAt(s, 125, 75);              // half blue over red
  EXPECT_NEAR(both.r, 128, 3);
  EXPECT_NEAR(both.b, 128, 3);
  EXPECT_NEAR(PixelAt(s, 175, 75).b, 128, 3);        // half blue over black
  EXPECT_EQ(PixelAt(s, 250, 75).b, 0);               // beyond the panel
}

TEST_F(UiPainterTest, PanelPicturesLastFromFrameToFrameWithinABudget) {
  // Built here rather than through Draw, because the panel pictures must survive from one frame to
  // the next to be counted.
  engine::UiPainter ui(painter, atlas, text);
  auto frame = [&](engine::UiRect rect, float alpha) {
    painter.Clear(engine::Color::FromBytes(0, 0, 0));
    list.commands = {engine::UiFillRect{rect, {0.f, 0.f, 1.f, alpha}, 10.f}};
    ui.Draw(list, engine::CanvasScaler({640, 360}));
    painter.Flush();
  };
  for (int i = 0; i < 3; ++i) frame({200, 100, 200, 100}, 0.5f);
  EXPECT_EQ(ui.GetPanelCount(), 1u);  // painted once, copied three times
  EXPECT_NEAR(PixelAt(target.GetSurface(), 150, 75).b, 128, 3);
  // A whole-screen panel fading out: a picture per step, but never more than the budget holds.
  for (int step = 1; step < 100; ++step) {
    // The 99 steps run from alpha 0.99 down to 0.01, each a different look for the same rect. Step
    // 50 gives 0.5, so blue over black should be about 128.
    frame({0, 0, 1280, 720}, 1.f - step / 100.f);
    EXPECT_NEAR(PixelAt(target.GetSurface(), 320, 180).b, 255.f * (1.f - step / 100.f), 3) << step;
    ASSERT_LE(ui.GetPanelCount(), engine::UiPainter::kPanelCount);
    ASSERT_LE(ui.GetPanelBytes(), engine::UiPainter::kPanelBudgetBytes);
  }
}

TEST_F(UiPainterTest, FilledSpritesShowTheirShareOnly) {
  struct Case {
    engine::UiFillMethod method;
    glm::ivec2 inside, outside;  // output pixels
  };
  // Each sprite is 100 canvas units (50 pixels) square at canvas (100, 100): pixels 50..100.
  const Case cases[] = {
      {engine::UiFillMethod::Horizontal, {55, 75}, {95, 75}},  // from the left, a quarter
      {engine::UiFillMethod::Vertical, {75, 95}, {75, 55}},    // from the bottom
      {engine::UiFillMethod::Radial, {85, 60}, {60, 85}},      // clockwise from the top: the upper right
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.method));
    // Both resets are needed between cases. The radial case expects black at (60, 85), which the
    // horizontal case has painted green.
    painter.Clear(engine::Color::FromBytes(0, 0, 0));
    list.Clear();
    list.commands.push_back(engine::UiSprite{"green", {100, 100, 100, 100}, {}, c.method, 0.25f});
    Draw();
    EXPECT_GT(PixelAt(target.GetSurface(), c.inside.x, c.inside.y).g, 200);
    EXPECT_EQ(PixelAt(target.GetSurface(), c.outside.x, c.outside.y).g, 0);
  }
}

TEST_F(UiPainterTest, ClipsNestAndEnd) {
  // In pixels the outer clip spans x 0 to 200 and the inner one 50 to 350, so together they leave
  // 50 to 200. Pixel 250 is inside the inner clip but outside the outer one, which shows that a
  // nested clip narrows the earlier one instead of replacing it.
  list.commands.push_back(engine::UiClipPush{{0, 0, 400, 400}});
  list.commands.push_back(engine::UiClipPush{{100, 0, 600, 200}});
  list.commands.push_back(engine::UiFillRect{{0, 0, 1280, 720}, {1.f, 1.f, 1.f, 1.f}, 0.f});
  list.commands.push_back(engine::UiClipPop{});
  list.commands.push_back(engine::UiClipPop{});
  // Lies outside both clips, at pixels 500 to 550 across, so it shows only if the pops have ended
  // them.
  list.commands.push_back(engine::UiFillRect{{1000, 600, 100, 100}, {0.f, 1.f, 0.f, 1.f}, 0.f});
  Draw();
  SDL_Surface* s = target.GetSurface();
  EXPECT_EQ(PixelAt(s, 100, 50).r, 255);  // inside both clips
  EXPECT_EQ(PixelAt(s, 25, 50).r, 0);     // outside the inner clip
  EXPECT_EQ(PixelAt(s, 250, 50).r, 0);    // outside the outer clip
  EXPECT_EQ(PixelAt(s, 525, 325).g, 255); // after the pops everything is drawn again
}

TEST_F(UiPainterTest, TextIsDrawnAlignedWithItsOutline) {
  ASSERT_TRUE(text.HasFont()) << "fonts-dejavu-core is installed by the set-up";
  engine::UiText label;
  label.text = "SPLASH";
  label.rect = {0, 0, 1280, 200};
  label.fontSize = 80.f;
  label.color = {1.f, 1.f, 0.f, 1.f};
  label.outlineColor = {0.f, 0.f, 1.f, 1.f};
  label.outlineWidth = 4.f;
  label.horizontal = engine::UiAlign::Start;
  // The list stores a copy, so the same label can be changed and pushed again for the second line.
  list.commands.push_back(label);
  label.text = "right";
  label.rect = {0, 400, 1280, 200};
  label.horizontal = engine::UiAlign::End;
  label.outlineWidth = 0.f;
  list.commands.push_back(label);
  Draw();
  SDL_Surface* s = target.GetSurface();
  // Yellow and blue share no channel, so a pixel half way between them is grey and counts as
  // neither. The minimum counts are loose because the exact number depends on the glyph shapes.
  auto yellow = [](SDL_Color c) { return c.r > 200 && c.g > 200 && c.b < 60; };
  auto blue = [](SDL_Color c) { return c.b > 200 && c.r < 60; };
  EXPECT_GT(CountPixels(s, {0, 0, 200, 100}, yellow), 200);   // left-aligned, in the upper box
  EXPECT_GT(CountPixels(s, {0, 0, 200, 100}, blue), 100);     // its outline
  EXPECT_EQ(CountPixels(s, {400, 0, 240, 100}, yellow), 0);
  EXPECT_GT(CountPixels(s, {440, 200, 200, 100}, yellow), 100);  // right-aligned, lower box
  EXPECT_EQ(CountPixels(s, {0, 200, 300, 100}, yellow), 0);
}

TEST_F(UiPainterTest, LongTextWrapsToTheBoxWidth) {
  const float width = 300.f;
  auto lines = text.BreakLines("one two three four five six seven eight", 32.f, width);
  // Stops here if nothing was wrapped, since the width check below is about the broken lines.
  ASSERT_GT(lines.size(), 1u);
  for (const std::string& line : lines) EXPECT_LE(text.MeasureWidth(line, 32.f), width) << line;
  // A newline breaks the text even when the width given is 0.
  EXPECT_EQ(text.BreakLines("a\nb", 32.f, 0.f).size(), 2u);
}

}  // namespace

namespace {

// What a frame shows stays cached whatever its size: at a large output one full-screen panel alone is over
// the budget for the others, and a still result card must not paint it again every frame.
TEST(UiPainterPanels, EveryPanelAFrameShowsIsKeptAndOnlyTheOthersAreHeldToTheBudget) {
  engine::SurfaceTarget target{{3840, 2160}};
  engine::Painter painter{target.GetRenderer()};
  engine::SpriteAtlas atlas{target.GetRenderer()};
  engine::FontLibrary fonts;
  engine::TextRenderer text{target.GetRenderer(), fonts};
  engine::UiPainter ui(painter, atlas, text);
  const engine::CanvasScaler scaler({3840, 2160});
  auto frame = [&](std::vector<engine::UiDrawCommand> commands) {
    engine::UiDrawList list;
    list.commands = std::move(commands);
    ui.Draw(list, scaler);
    painter.Flush();
  };
  const engine::UiFillRect dim{{0, 0, 1280, 720}, {0.f, 0.f, 0.f, 0.6f}, 0.f};
  const engine::UiFillRect card{{340, 110, 600, 500}, {0.1f, 0.2f, 0.5f, 0.9f}, 24.f};
  ASSERT_GT(4L * 3840 * 2160, engine::UiPainter::kPanelBudgetBytes);
  for (int i = 0; i < 10; ++i) frame({dim, card});
  // The plain dim at once at its alpha (one fill); the rounded card at full alpha while it may be fading in,
  // then at its own alpha once held; then only copied.
  EXPECT_EQ(ui.GetPanelsPainted(), 3);
  for (int i = 0; i < 10; ++i) frame({dim, card});
  EXPECT_EQ(ui.GetPanelsPainted(), 3);
  // A card fading in over the dim: a picture per step; the dim stays, the old steps go beyond the budget.
  for (int step = 1; step <= 20; ++step) {
    engine::UiFillRect fading = card;
    fading.color.a = step / 20.f;
    frame({dim, fading});
    ASSERT_LE(ui.GetPanelBytes(), std::max(engine::UiPainter::kPanelBudgetBytes,
                                           ui.GetShownPanelBytes() + engine::UiPainter::kPanelSpareBytes))
        << step;
  }
  const long painted = ui.GetPanelsPainted();
  for (int i = 0; i < 5; ++i) frame({dim, card});
  EXPECT_LE(ui.GetPanelsPainted() - painted, 2) << "the dim was kept through the fade: only the card is painted";
}

}  // namespace

namespace {

// A band laid out far wider than the screen is painted only as wide as the output, and looks the same.
TEST(UiPainterPanels, ABandWiderThanTheOutputIsKeptOnlyAsWideAsTheOutput) {
  engine::SurfaceTarget target{{640, 360}};
  engine::Painter painter{target.GetRenderer()};
  engine::SpriteAtlas atlas{target.GetRenderer()};
  engine::FontLibrary fonts;
  engine::TextRenderer text{target.GetRenderer(), fonts};
  engine::UiPainter ui(painter, atlas, text);
  engine::UiDrawList list;
  // 4000 canvas units wide, centred: 2000 pixels at this output, which is 640 wide; 140 units (70 px) high.
  list.commands = {engine::UiFillRect{{-1360, 0, 4000, 140}, {0.f, 0.f, 1.f, 0.5f}, 0.f}};
  painter.Clear(engine::Color::FromBytes(0, 0, 0));
  ui.Draw(list, engine::CanvasScaler({640, 360}));
  painter.Flush();
  EXPECT_EQ(ui.GetPanelBytes(), 4L * 640 * 70);
  for (int x : {0, 320, 639}) EXPECT_NEAR(PixelAt(target.GetSurface(), x, 35).b, 128, 3) << x;
  EXPECT_EQ(PixelAt(target.GetSurface(), 320, 75).b, 0) << "below the band";
}

}  // namespace

namespace {

// A fade copies one full picture at the panel's alpha instead of painting a picture per step; once the alpha
// holds, the panel gets its own picture again, and looks the same throughout.
TEST(UiPainterPanels, AFadePaintsTwoPicturesAndAHeldAlphaItsOwn) {
  engine::SurfaceTarget target{{640, 360}};
  engine::Painter painter{target.GetRenderer()};
  engine::SpriteAtlas atlas{target.GetRenderer()};
  engine::FontLibrary fonts;
  engine::TextRenderer text{target.GetRenderer(), fonts};
  engine::UiPainter ui(painter, atlas, text);
  auto frame = [&](float alpha) {
    painter.Clear(engine::Color::FromBytes(0, 0, 0));
    engine::UiDrawList list;
    list.commands = {engine::UiFillRect{{200, 100, 400, 300}, {0.f, 0.f, 1.f, alpha}, 20.f}};
    ui.Draw(list, engine::CanvasScaler({640, 360}));
    painter.Flush();
    return PixelAt(target.GetSurface(), 200, 125).b;
  };
  for (int step = 1; step <= 30; ++step) {
    const float alpha = 0.8f * step / 30.f;
    EXPECT_NEAR(frame(alpha), 255.f * alpha, 3) << step;
  }
  EXPECT_EQ(ui.GetPanelsPainted(), 1) << "the full picture alone";
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(frame(0.8f), 204, 3) << i;
  EXPECT_EQ(ui.GetPanelsPainted(), 2) << "the held alpha's own picture";
  const long painted = ui.GetPanelsPainted();
  for (int i = 0; i < 5; ++i) frame(0.8f);
  EXPECT_EQ(ui.GetPanelsPainted(), painted) << "and no more";
}

}  // namespace

namespace {

// A text fading as a whole is set once and copied at its alpha: the cache holds one picture of it.
TEST(UiPainterText, AFadingTextIsSetOnceAndDrawnAtItsAlpha) {
  engine::SurfaceTarget target{{640, 360}};
  engine::Painter painter{target.GetRenderer()};
  engine::SpriteAtlas atlas{target.GetRenderer()};
  engine::FontLibrary fonts;
  engine::TextRenderer text{target.GetRenderer(), fonts};
  if (!text.HasFont()) GTEST_SKIP() << "no font on this machine";
  engine::UiPainter ui(painter, atlas, text);
  auto brightest = [&](float alpha) {
    painter.Clear(engine::Color::FromBytes(0, 0, 0));
    engine::UiText banner;
    banner.text = "PERFECT!";
    banner.rect = {0, 0, 1280, 720};
    banner.fontSize = 200.f;
    banner.color = {1.f, 1.f, 1.f, alpha};
    banner.outlineColor = {0.f, 0.f, 0.f, alpha};
    banner.outlineWidth = 6.f;
    engine::UiDrawList list;
    list.commands = {banner};
    ui.Draw(list, engine::CanvasScaler({640, 360}));
    painter.Flush();
    int most = 0;
    for (int y = 100; y < 260; ++y)
      for (int x = 100; x < 540; ++x) most = std::max<int>(most, PixelAt(target.GetSurface(), x, y).r);
    return most;
  };
  for (int step = 1; step <= 10; ++step) {
    const float alpha = step / 10.f;
    EXPECT_NEAR(brightest(alpha), 255.f * alpha, 4) << step;
  }
  EXPECT_EQ(text.GetCache().GetSize(), 1u);
}

}  // namespace

namespace {

// A plain translucent rectangle's picture is filled in one go: every pixel of it, edges included, at its
// colour and alpha, and nothing beyond it.
TEST(UiPainterPanels, APlainRectanglesPictureCoversItExactly) {
  engine::SurfaceTarget target{{640, 360}};
  engine::Painter painter{target.GetRenderer()};
  engine::SpriteAtlas atlas{target.GetRenderer()};
  engine::FontLibrary fonts;
  engine::TextRenderer text{target.GetRenderer(), fonts};
  engine::UiPainter ui(painter, atlas, text);
  const engine::UiFillRect plain{{700, 400, 400, 200}, {1.f, 0.5f, 0.f, 0.5f}, 0.f};
  for (int i = 0; i < 5; ++i) {
    painter.Clear(engine::Color::FromBytes(0, 0, 0));
    engine::UiDrawList list;
    list.commands = {plain};
    ui.Draw(list, engine::CanvasScaler({640, 360}));
    painter.Flush();
  }
  const SDL_Rect p = engine::UiPainter::ToOutput(plain.rect, engine::CanvasScaler({640, 360}));
  for (const glm::ivec2 at :
       {glm::ivec2(p.x, p.y), glm::ivec2(p.x + p.w - 1, p.y + p.h - 1), glm::ivec2(p.x + 50, p.y + 50)}) {
    EXPECT_NEAR(PixelAt(target.GetSurface(), at.x, at.y).r, 128, 3) << at.x << "," << at.y;
    EXPECT_NEAR(PixelAt(target.GetSurface(), at.x, at.y).g, 64, 3) << at.x << "," << at.y;
  }
  EXPECT_EQ(PixelAt(target.GetSurface(), p.x - 1, p.y).r, 0);
  EXPECT_EQ(PixelAt(target.GetSurface(), p.x + p.w, p.y).r, 0);
}

}  // namespace
