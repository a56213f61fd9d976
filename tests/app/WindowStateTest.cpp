// The window's size and full screen are remembered between starts; the command line wins over them, and a
// damaged remembered value opens a fitted window instead of a strange one.
#include <gtest/gtest.h>

#include "app/WindowState.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace {

using app::WindowState;
using app::WindowStateStore;

TEST(WindowStateTest, TheLastSizeAndFullScreenComeBack) {
  engine::PreferenceStore store(":memory:");
  EXPECT_FALSE(WindowStateStore::Load(store).size);
  EXPECT_FALSE(WindowStateStore::Load(store).fullscreen);
  WindowStateStore::Save(store, {glm::ivec2(1600, 900), true});
  const WindowState back = WindowStateStore::Load(store);
  EXPECT_EQ(back.size, glm::ivec2(1600, 900));
  EXPECT_TRUE(back.fullscreen);
  WindowStateStore::Save(store, {glm::ivec2(1024, 640), false});
  EXPECT_EQ(WindowStateStore::Load(store).size, glm::ivec2(1024, 640));
  EXPECT_FALSE(WindowStateStore::Load(store).fullscreen);
}

TEST(WindowStateTest, DamagedValuesReadAsNeverRemembered) {
  for (const char* stored : {"", "big", "1600", "-1600x900", "100000x900", "1600x900junk"}) {
    engine::PreferenceStore store(":memory:");
    store.SetString(WindowStateStore::kSizeKey, stored);
    store.SetInt(WindowStateStore::kFullscreenKey, 7);
    engine::LogCapture log;
    const WindowState state = WindowStateStore::Load(store);
    EXPECT_FALSE(state.size) << stored;
    EXPECT_FALSE(state.fullscreen) << stored;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << stored;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "not a size")) << stored;
  }
}

TEST(WindowStateTest, TheCommandLineWinsOverTheRememberedState) {
  struct Case {
    std::optional<glm::ivec2> asked;
    bool askedFullscreen;
    WindowState remembered;
    glm::ivec2 size;
    bool fullscreen;
    bool fit;
  };
  const glm::ivec2 fit(0, 0);
  // Only a remembered size is shrunk to the display: the display may be smaller than the one it was left on.
  for (const Case& c : {Case{std::nullopt, false, {}, fit, false, false},
                        Case{std::nullopt, false, {glm::ivec2(1024, 576), true}, {1024, 576}, true, true},
                        Case{std::nullopt, true, {glm::ivec2(1024, 576), false}, {1024, 576}, true, true},
                        Case{glm::ivec2(800, 600), false, {glm::ivec2(1024, 576), true}, {800, 600}, false, false},
                        Case{glm::ivec2(800, 600), true, {}, {800, 600}, true, false},
                        Case{std::nullopt, true, {}, fit, true, false}}) {
    app::CommandLine options;
    options.windowSize = c.asked;
    options.fullscreen = c.askedFullscreen;
    const WindowState start = WindowStateStore::ChooseStart(options, c.remembered);
    EXPECT_EQ(start.size, c.size);
    EXPECT_EQ(start.fullscreen, c.fullscreen);
    EXPECT_EQ(start.fitToDisplay, c.fit);
  }
}

}  // namespace
