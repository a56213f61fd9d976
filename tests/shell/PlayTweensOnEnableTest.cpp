#include "shell/PlayTweensOnEnable.h"

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

namespace {

// A settings panel that fades in from 0 and grows from half size over 0.2 s, with the fade's finished event
// bound to OnFinishClose as the scene binds it.
class PlayTweensOnEnableTest : public ::testing::Test {
 protected:
  PlayTweensOnEnableTest() {
    engine.GetTime().SetTargetFrameRate(100);
    auto& scene = engine.GetScene();
    scene.BeginBuild();
    panel = &scene.CreateObject("PanelSetting");
    widget = &panel->AddComponent<engine::Widget>();
    fade = &panel->AddComponent<engine::TweenAlpha>();
    fade->SetFrom(0.f);
    fade->SetTo(1.f);
    fade->SetDuration(0.2f);
    grow = &panel->AddComponent<engine::TweenScale>();
    grow->SetFrom(glm::vec3(0.5f));
    grow->SetTo(glm::vec3(1.f));
    grow->SetDuration(0.2f);
    helper = &panel->AddComponent<PlayTweensOnEnable>();
    helper->twas = {fade};
    helper->twss = {grow};
    fade->OnFinished().Add([this] { helper->OnFinishClose(); });
    scene.EndBuild();
    engine.RunFrames(30);
  }

  engine::Engine engine;
  engine::UiCanvas canvas{engine};
  engine::GameObject* panel = nullptr;
  engine::Widget* widget = nullptr;
  engine::TweenAlpha* fade = nullptr;
  engine::TweenScale* grow = nullptr;
  PlayTweensOnEnable* helper = nullptr;
};

TEST_F(PlayTweensOnEnableTest, ShowingThePanelReplaysItsEntranceFromTheStart) {
  EXPECT_TRUE(helper->isActiveTwa);
  EXPECT_EQ(widget->GetAlpha(), 1.f);
  panel->SetActive(false);
  panel->SetActive(true);
  EXPECT_EQ(widget->GetAlpha(), 0.f);  // from the start at once, not from where the last showing ended
  EXPECT_EQ(panel->GetTransform().GetLocalScale(), glm::vec3(0.5f));
  engine.RunFrames(10);
  EXPECT_NEAR(widget->GetAlpha(), 0.5f, 1e-4f);
  engine.RunFrames(10);
  EXPECT_EQ(widget->GetAlpha(), 1.f);
  EXPECT_EQ(panel->GetTransform().GetLocalScale(), glm::vec3(1.f));
  EXPECT_TRUE(panel->IsActiveSelf());  // the fade-in's finished event does not close it
}

TEST_F(PlayTweensOnEnableTest, ClosingFadesOutThenDeactivatesThePanel) {
  helper->OnClose();
  engine.RunFrames(10);
  EXPECT_NEAR(widget->GetAlpha(), 0.5f, 1e-4f);
  EXPECT_TRUE(panel->IsActiveSelf());
  engine.RunFrames(10);
  EXPECT_EQ(widget->GetAlpha(), 0.f);
  EXPECT_FALSE(panel->IsActiveSelf());
}

TEST_F(PlayTweensOnEnableTest, AnInterruptedCloseLeavesThePanelUp) {
  helper->OnClose();
  engine.RunFrames(10);
  fade->PlayForward();  // shown again half way through the fade-out
  engine.RunFrames(30);
  EXPECT_EQ(widget->GetAlpha(), 1.f);
  EXPECT_TRUE(panel->IsActiveSelf());
}

TEST_F(PlayTweensOnEnableTest, AFadeEndingAboveZeroLeavesThePanelUp) {
  fade->SetFrom(0.05f);  // a fade-out that never reaches 0 is not a close
  helper->OnClose();
  engine.RunFrames(30);
  EXPECT_FLOAT_EQ(widget->GetAlpha(), 0.05f);
  EXPECT_TRUE(panel->IsActiveSelf());
}

TEST_F(PlayTweensOnEnableTest, StopTwaHidesThePanelWithItsFadeAtTheStart) {
  helper->StopTwa();
  EXPECT_FALSE(panel->IsActiveSelf());
  EXPECT_FALSE(fade->IsEnabled());
  EXPECT_EQ(widget->GetAlpha(), 0.f);
  panel->SetActive(true);
  engine.RunFrames(20);
  EXPECT_EQ(widget->GetAlpha(), 1.f);  // and the next showing fades in as usual
}

TEST_F(PlayTweensOnEnableTest, APanelWithoutTweensStillHidesAndNeverCloses) {
  helper->twas.clear();
  helper->twss.clear();
  helper->OnClose();
  helper->OnFinishClose();
  EXPECT_TRUE(panel->IsActiveSelf());
  helper->StopTwa();
  EXPECT_FALSE(panel->IsActiveSelf());
}

}  // namespace
