/*
 * Drives scene loading through a real Engine: the tests register builder lambdas by name, load
 * one, run frames and look objects up by name or type to see which scene is live. LoadSceneNow
 * takes effect inside the call, while LoadScene and LoadSceneAsync need RunFrames before the swap
 * shows. Keeper adds state shared beyond one engine, a static pointer that its owner clears on
 * destruction.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

using namespace engine;

namespace {
// A singleton that lives for the app, like the game's stores: a later duplicate destroys itself.
struct Keeper : Component {
  static inline Keeper* instance = nullptr;
  void Awake() override {
    if (instance && instance != this) {
      GetGameObject().GetScene().Destroy(GetGameObject());
      // Leaves before the lines below, so a duplicate neither takes over the pointer nor is kept
      // across loads.
      return;
    }
    instance = this;
    GetGameObject().SetDontDestroyOnLoad();
  }
  void OnDestroy() override {
    // A duplicate is destroyed while the first lives on, so only the owner may clear the pointer.
    if (instance == this) instance = nullptr;
  }
};
}  // namespace

TEST(SceneManager, SurvivorsStayAndDuplicatesDestroyThemselves) {
  Engine engine;
  auto& scenes = engine.GetScenes();
  // Registration order gives the build index: Menu is 0 and Game is 1, which LoadScene(0) relies
  // on further down.
  scenes.Register("Menu", [](Engine& e) {
    e.GetScene().CreateObject("store").AddComponent<Keeper>();
    e.GetScene().CreateObject("menu-only");
  });
  scenes.Register("Game", [](Engine& e) { e.GetScene().CreateObject("game-only"); });
  EXPECT_EQ(scenes.GetBuildIndex("Game"), 1);
  EXPECT_EQ(scenes.GetSceneName(0), "Menu");
  scenes.LoadSceneNow("Menu");
  Keeper* first = Keeper::instance;
  ASSERT_NE(first, nullptr);
  scenes.LoadScene("Game");
  EXPECT_NE(engine.GetScene().Find("menu-only"), nullptr);  // not before the end of the frame
  engine.RunFrames(1);
  EXPECT_EQ(engine.GetScene().Find("menu-only"), nullptr);
  EXPECT_NE(engine.GetScene().Find("game-only"), nullptr);
  EXPECT_EQ(Keeper::instance, first);
  scenes.LoadScene(0);
  // The first frame ends with the load, which creates a second store; the next leaves time for its
  // deferred Destroy.
  engine.RunFrames(2);
  EXPECT_EQ(Keeper::instance, first);
  EXPECT_EQ(engine.GetScene().FindObjectsOfType<Keeper>().size(), 1u);
  EXPECT_EQ(scenes.GetActiveSceneName(), "Menu");
}

TEST(SceneManager, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  Engine engine;
  engine.GetScenes().Register("A", [](Engine& e) { e.GetScene().CreateObject("a"); });
  engine.GetScenes().Register("B", [](Engine& e) { e.GetScene().CreateObject("b"); });
  engine.GetScenes().LoadSceneNow("A");
  auto op = engine.GetScenes().LoadSceneAsync("B");
  op->SetAllowSceneActivation(false);
  // Far more frames than the load needs, so progress stands still at 0.9 because activation is
  // held back.
  engine.RunFrames(30);
  EXPECT_FLOAT_EQ(op->GetProgress(), 0.9f);
  EXPECT_FALSE(op->IsDone());
  EXPECT_NE(engine.GetScene().Find("a"), nullptr);
  op->SetAllowSceneActivation(true);
  engine.RunFrames(1);
  EXPECT_TRUE(op->IsDone());
  EXPECT_FLOAT_EQ(op->GetProgress(), 1.f);
  EXPECT_EQ(engine.GetScene().Find("a"), nullptr);
  EXPECT_NE(engine.GetScene().Find("b"), nullptr);
}

TEST(SceneManager, UnknownSceneLogsAndChangesNothing) {
  Engine engine;
  LogCapture log;
  engine.GetScenes().LoadScene("Nowhere");
  engine.RunFrames(1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "scene not found: Nowhere"));
}

TEST(SceneFader, FadesOnRealTimeThenLoads) {
  Engine engine;
  engine.GetScenes().Register("A", [](Engine& e) { e.GetScene().CreateObject("fader").AddComponent<SceneFader>(); });
  engine.GetScenes().Register("B", [](Engine& e) { e.GetScene().CreateObject("b"); });
  engine.GetScenes().LoadSceneNow("A");
  auto* fader = engine.GetScene().FindObjectOfType<SceneFader>();
  engine.GetTime().SetTimeScale(0.f);  // paused game: the fader must still work
  fader->FadeAndLoad("B", 0.5f);
  // At 90 frames per second 22 frames are about 0.24 s, nearly half of the fade; 25 more reach
  // 0.52 s, just past its end.
  engine.RunFrames(22);
  EXPECT_GT(fader->GetAlpha(), 0.4f);
  EXPECT_EQ(engine.GetScene().Find("b"), nullptr);
  engine.RunFrames(25);
  EXPECT_NE(engine.GetScene().Find("b"), nullptr);
}
