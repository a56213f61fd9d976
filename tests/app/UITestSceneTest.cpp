/*
 * Loads the "UITest" scene without a window and checks it from two sides: what the canvas would
 * draw, and how the button answers touches. The fixture registers the scenes, loads this one and
 * runs two frames before each test. The tests then either count the commands in the draw list or
 * push touch events and read a label's text.
 */
#include <gtest/gtest.h>

#include <variant>

#include "app/CommandLine.h"
#include "app/scenes/Scenes.h"
#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

namespace {

// The toolkit's test panel, built as the game builds it, driven with a finger headless.
class UITestSceneTest : public ::testing::Test {
 protected:
  UITestSceneTest() {
    engine.GetTime().SetTargetFrameRate(90);
    app::RegisterScenes(engine, app::CommandLine{});
    engine.GetScenes().LoadSceneNow("UITest");
    engine.RunFrames(2);
  }
  // Press and release each get a frame of their own, so the button sees the finger go down before
  // it sees it lifted.
  void Tap(glm::vec2 screen) {
    for (auto type : {engine::InputEvent::Type::TouchDown, engine::InputEvent::Type::TouchUp}) {
      engine::InputEvent e;
      e.type = type;
      e.position = screen;
      engine.GetInput().Push(e);
      engine.RunFrames(1);
    }
  }
  engine::Label* Find(const std::string& name) {
    engine::GameObject* go = engine.GetScene().Find(name);
    return go ? go->GetComponent<engine::Label>() : nullptr;
  }

  // The engine comes before the canvas, which takes a reference to it on construction and is
  // destroyed first.
  engine::Engine engine;
  engine::UiCanvas canvas{engine};
};

TEST_F(UITestSceneTest, ShowsALabelASpriteAFilledBarAButtonAndAGridInAScrollView) {
  int texts = 0, sprites = 0, partialBars = 0, clips = 0;
  for (const engine::UiDrawCommand& c : canvas.GetDrawList().commands) {
    texts += std::holds_alternative<engine::UiText>(c);
    if (const auto* s = std::get_if<engine::UiSprite>(&c)) sprites += s->name == "v" || s->name == "simple";
    // The bar is 440 units wide and 65% full, so its filled part is 286 units. The comparison is
    // exact: a width that differs only by rounding would not be counted.
    if (const auto* r = std::get_if<engine::UiFillRect>(&c)) partialBars += r->rect.width == 440.f * 0.65f;
    clips += std::holds_alternative<engine::UiClipPush>(c);
  }
  EXPECT_GE(texts, 5);
  EXPECT_GE(sprites, 2);
  EXPECT_EQ(partialBars, 1);
  EXPECT_EQ(clips, 1);
  EXPECT_EQ(engine.GetScene().FindObjectsOfType<engine::Button>().size(), 1u);
  EXPECT_NE(engine.GetScene().FindObjectOfType<engine::ScrollView>(), nullptr);
}

TEST_F(UITestSceneTest, ThePlayButtonCountsItsClicks) {
  engine::Label* clicks = Find("Clicks");
  ASSERT_NE(clicks, nullptr);
  EXPECT_EQ(clicks->GetText(), "clicks: 0");
  // The point has to lie on the play button; moving the button in the panel means changing it here
  // too.
  Tap({200, 605});
  Tap({200, 605});
  EXPECT_EQ(clicks->GetText(), "clicks: 2");
}

}  // namespace
