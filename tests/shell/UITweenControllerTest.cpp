/*
 * Checks how a panel's slide-in delay is chosen each time the panel is shown. A table of cases
 * varies the scene name, the controller, its flag and the scene's delay. For each case the fixture
 * builds and loads a small scene, lets it run, and hides the panel, so the test body can show it
 * again and read the tweens. A separate test runs a bare engine to see what a negative delay does
 * to the motion.
 */
#include "shell/UITweenController.h"

#include <gtest/gtest.h>

#include "app/scenes/SceneBuilders.h"
#include "modes/GameplayController.h"
#include "support/GameFixture.h"

namespace {

// A case with roundGone needs hasController too, because Build reaches the round's object through
// the controller pointer.
struct DelayCase {
  const char* name;
  const char* scene;
  bool hasController;
  bool isFirstDelayTweenUI;
  float sceneDelay;
  // Seconds, and it may go below zero: the shortcut takes 2 off, so 3 becomes 1 and 0.5 becomes
  // -1.5.
  float expectedDelay;
  bool roundGone = false;  // the round destroyed after the scene loaded
};

// A panel sliding in with the delay the scene gave it; shown again after the scene has loaded.
class UITweenControllerTest : public GameFixture, public ::testing::WithParamInterface<DelayCase> {
 protected:
  void Build(const DelayCase& c) {
    engine->GetTime().SetTargetFrameRate(100);
    // The case is captured by value, while the pointers to the built objects are written back to
    // the fixture through this.
    engine->GetScenes().Register(c.scene, [this, c](engine::Engine& e) {
      auto& scene = e.GetScene();
      if (c.hasController) {
        controller = &scene.CreateObject("GameplayController").AddComponent<GameplayController>();
        controller->SetEnabled(false);  // only its flag matters here
      }
      scene.BeginBuild();
      panel = &scene.CreateObject("PanelPreJump");
      move = &panel->AddComponent<engine::TweenPosition>();
      move->SetFrom({0, -300, 0});
      move->SetTo({0, 0, 0});
      move->SetDuration(0.5f);
      move->SetDelay(c.sceneDelay);
      grow = &panel->AddComponent<engine::TweenScale>();
      grow->SetFrom(glm::vec3(0.f));
      grow->SetTo(glm::vec3(1.f));
      ui = &panel->AddComponent<UITweenController>();
      scene.EndBuild();
      if (controller) app::BindPanelDelays(scene, *controller);  // as the one-player scene's builder does
    });
    engine->GetScenes().LoadSceneNow(c.scene);
    // Set only after the load, so the builder runs without the case's flag and the later showings
    // see it.
    if (controller) controller->isFirstDelayTweenUI = c.isFirstDelayTweenUI;
    if (c.roundGone) engine->GetScene().Destroy(controller->GetGameObject());
    engine->RunFrames(200);
    panel->SetActive(false);
  }

  GameplayController* controller = nullptr;
  engine::GameObject* panel = nullptr;
  engine::TweenPosition* move = nullptr;
  engine::TweenScale* grow = nullptr;
  UITweenController* ui = nullptr;
};

TEST_P(UITweenControllerTest, ShowingThePanelChoosesTheDelayAndReplaysFromTheStart) {
  const DelayCase& c = GetParam();
  Build(c);
  EXPECT_FLOAT_EQ(ui->ori_delayTwp, c.sceneDelay) << c.name;
  // With 3 s in the scene both passes must read 1; subtracting from the already shortened delay
  // would give -1 on the second.
  for (int showing = 0; showing < 2; ++showing) {  // the shortcut does not add up over showings
    panel->SetActive(true);
    EXPECT_FLOAT_EQ(move->GetDelay(), c.expectedDelay) << c.name;
    // No frame runs between showing and checking, so activation itself must put the panel back at
    // its start pose, even when the delay is negative.
    EXPECT_EQ(panel->GetTransform().GetLocalPosition(), glm::vec3(0, -300, 0)) << c.name;
    EXPECT_EQ(panel->GetTransform().GetLocalScale(), glm::vec3(0.f)) << c.name;
    panel->SetActive(false);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, UITweenControllerTest,
    ::testing::Values(DelayCase{"one player, diver just placed", "Splorna", true, true, 3.f, 3.f},
                      DelayCase{"one player, back from a list", "Splorna", true, false, 3.f, 1.f},
                      DelayCase{"one player, short delay", "Splorna", true, false, 0.5f, -1.5f},
                      DelayCase{"one player scene without its controller", "Splorna", false, false, 3.f, 3.f},
                      DelayCase{"one player, the round gone", "Splorna", true, false, 3.f, 3.f, true},
                      DelayCase{"menu scene", "MenuGame", true, false, 3.f, 3.f},
                      DelayCase{"two player scene", "Splorna2P", true, false, 3.f, 3.f}),
    [](const auto& info) {
      // GoogleTest allows only letters, digits and underscores here, so "menu scene" becomes
      // "menu_scene".
      std::string n = info.param.name;
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(UITweenControllerTiming, ANegativeDelayStartsThePanelAtOnce) {
  engine::Engine e;
  e.GetTime().SetTargetFrameRate(100);
  auto& scene = e.GetScene();
  scene.BeginBuild();
  auto& panel = scene.CreateObject("panel");
  auto& move = panel.AddComponent<engine::TweenPosition>();
  move.SetFrom({0, 0, 0});
  move.SetTo({100, 0, 0});
  move.SetDuration(1.f);
  move.SetDelay(-1.5f);
  panel.AddComponent<UITweenController>();
  scene.EndBuild();
  e.RunFrames(10);
  // Ten frames at 100 per second are 0.1 s of a 1 s move, hence 10 of 100. Counting the 1.5 s as
  // time already played would put the panel at 100.
  EXPECT_NEAR(panel.GetTransform().GetLocalPosition().x, 10.f, 1e-2f);
}

}  // namespace
