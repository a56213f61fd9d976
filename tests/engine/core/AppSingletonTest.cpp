/*
 * Checks that one component instance survives scene loads and that later copies give way to it.
 * The menu scene creates a Store each time it loads, so loading it twice produces a duplicate,
 * while the static instance pointer shows which one holds the claim.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"

namespace {

using engine::AppSingleton;
using engine::Component;
using engine::Engine;

// A store that lives for the app, as the game's are; counts what its duplicates would have done.
struct Store : Component, AppSingleton<Store> {
  // Static, so it counts across all stores and outlives a test; SetUp resets it.
  static inline int started = 0;
  bool awoke = false;
  void Awake() override {
    if (!ClaimInstance()) return;
    awoke = true;
  }
  void Start() override {
    if (IsInstance()) ++started;
  }
  // A duplicate runs this too, and its release must leave the first store's claim standing, which
  // the first test checks after the second menu load.
  void OnDestroy() override { ReleaseInstance(); }
};

class AppSingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Store::started = 0;
    engine.GetScenes().Register("Menu", [](Engine& e) {
      e.GetScene().CreateObject("store").AddComponent<Store>();
      e.GetScene().CreateObject("menu-only");
    });
    engine.GetScenes().Register("Game", [](Engine& e) { e.GetScene().CreateObject("game-only"); });
  }
  Engine engine;
};

TEST_F(AppSingletonTest, TheFirstIsKeptAcrossLoadsAndADuplicateGoesWithItsObject) {
  engine.GetScenes().LoadSceneNow("Menu");
  Store* first = Store::instance;
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->awoke);
  engine.GetScenes().LoadScene("Game");
  // LoadScene takes effect while frames run, unlike LoadSceneNow, whose store is there on return.
  engine.RunFrames(1);
  EXPECT_EQ(Store::instance, first);
  EXPECT_EQ(engine.GetScene().Find("menu-only"), nullptr);
  engine.GetScenes().LoadScene("Menu");  // brings a second store
  engine.RunFrames(2);
  EXPECT_EQ(Store::instance, first);
  EXPECT_EQ(engine.GetScene().FindObjectsOfType<Store>().size(), 1u);
  EXPECT_EQ(Store::started, 1) << "the duplicate's Start did nothing";
}

TEST_F(AppSingletonTest, DestroyedItLetsTheNameGoForTheNextOne) {
  engine.GetScenes().LoadSceneNow("Menu");
  Store* first = Store::instance;
  ASSERT_NE(first, nullptr);
  engine.GetScene().Destroy(first->GetGameObject());
  // Destruction waits for the end of the frame, so the claim is released only after this.
  engine.RunFrames(1);
  EXPECT_EQ(Store::instance, nullptr);
  Store& next = engine.GetScene().CreateObject("store again").AddComponent<Store>();
  EXPECT_EQ(Store::instance, &next);
  engine.GetScene().Destroy(next.GetGameObject());
  engine.RunFrames(1);
  EXPECT_EQ(Store::instance, nullptr);
}

}  // namespace
