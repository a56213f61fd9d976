#pragma once
// The game as a player starts it (app::Game with all its services, headless, a fresh data folder, seed 4) on
// the one-player scene, with a ScenePlayer to put a finger on the screen.
#include <gtest/gtest.h>

#include <memory>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "support/GameFixture.h"
#include "support/SceneRunner.h"

class StartedGameFixture : public ::testing::Test {
 protected:
  StartedGameFixture() {
    app::CommandLine options;
    options.headless = true;
    options.dataDir = data.Path().string();
    options.seed = 4;
    game = std::make_unique<app::Game>(options, "splorna");
    game->GetEngine().GetScenes().LoadSceneNow("Splorna");
    player = std::make_unique<ScenePlayer>(game->GetEngine());
  }

  TempDir data;
  std::unique_ptr<app::Game> game;
  std::unique_ptr<ScenePlayer> player;
};
