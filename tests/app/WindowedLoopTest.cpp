/*
 * Checks how a run of the game ends, with and without a window. One test names a missing video
 * driver and expects an exit code and a helpful message; the other plays three headless frames and
 * reads the saved picture back. Both set environment variables of the whole test process, so the
 * first puts its variable back before checking anything.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <SDL2/SDL.h>
#include <stb/stb_image.h>

#include "app/Game.h"
#include "app/WindowedLoop.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"
#include "support/GameFixture.h"

namespace {

TEST(WindowedLoop, WithoutAVideoDeviceItFailsWithACleanExitCode) {
  // No display here; naming a driver that does not exist makes that certain on any machine.
  const char* saved = std::getenv("SDL_VIDEODRIVER");
  // Copied at once, because the pointer from getenv may no longer be valid after setenv changes
  // the variable.
  const std::string restore = saved ? saved : "";
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  engine::Engine engine;
  engine::AudioMixer mixer;
  engine::NullAudioDevice audio(mixer);
  testing::internal::CaptureStderr();
  const int code = app::RunWindowed(engine, audio, app::CommandLine{});
  const std::string message = testing::internal::GetCapturedStderr();
  // A variable that was not set is removed again, since an empty value is not the same as none.
  if (saved) setenv("SDL_VIDEODRIVER", restore.c_str(), 1);
  else unsetenv("SDL_VIDEODRIVER");
  EXPECT_EQ(code, 4);
  EXPECT_NE(message.find("cannot open its window"), std::string::npos) << message;
  EXPECT_NE(message.find("--headless"), std::string::npos) << message;
}

TEST(Screenshot, HeadlessRunWritesThePictureOfTheLastFrame) {
  TempDir dir;
  app::CommandLine options;
  options.headless = true;
  options.frames = 3;
  options.scene = "Splorna";
  options.dataDir = (dir.Path() / "data").string();
  options.screenshot = (dir.Path() / "shot.png").string();
  // The last argument, 0, keeps a resource folder that is already set in the environment.
  setenv("SPLORNA_RESOURCES", ResourceRoot().string().c_str(), 0);
  {
    app::Game game(options, "splorna");
    ASSERT_EQ(game.Run(), 0);
  }
  int w = 0, h = 0, channels = 0;
  // Asking for 4 channels gives four bytes per pixel whatever the file holds, so pixel (5, 5)
  // starts at byte (5 * 1280 + 5) * 4 = 25620.
  unsigned char* pixels = stbi_load(options.screenshot.c_str(), &w, &h, &channels, 4);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 720);
  // The sky at the top: light blue.
  const unsigned char* top = pixels + (5 * w + 5) * 4;
  EXPECT_GT(top[2], 200);
  EXPECT_GT(top[2], top[0]);
  stbi_image_free(pixels);
}

}  // namespace
