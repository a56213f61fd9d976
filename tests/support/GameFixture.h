#pragma once
// A headless engine with a fresh preference store in a temporary folder and the game's resources, for tests of
// game components. Services are declared before the engine so they outlive it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/Resources.h"

class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("splorna-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline std::filesystem::path ResourceRoot() {
  const char* env = std::getenv("SPLORNA_RESOURCES");
  return env ? std::filesystem::path(env) : std::filesystem::path("resources");
}

class GameFixture : public ::testing::Test {
 protected:
  GameFixture()
      : prefs(std::make_unique<engine::PreferenceStore>(dir.Path() / "prefs.db")),
        resources(std::make_unique<engine::Resources>(ResourceRoot())),
        physics(std::make_unique<engine::PhysicsWorld>()),
        engine(std::make_unique<engine::Engine>()) {
    Attach();
  }
  ~GameFixture() override { ResetEngine(); }

  // Ends the engine and the scene's components. Physics leaves the engine first, while the engine still exists;
  // derived fixtures call this (not engine.reset()) so the world never reaches back into a freed engine.
  void ResetEngine() {
    if (!engine) return;
    physics->Detach();
    engine.reset();
  }

  void Attach() {
    engine->SetService<engine::PreferenceStore>(prefs.get());
    engine->SetService<engine::Resources>(resources.get());
    physics->Attach(*engine);
  }
  // A new engine over the same stored data: what the next start of the app sees.
  void Restart() {
    ResetEngine();
    prefs = std::make_unique<engine::PreferenceStore>(dir.Path() / "prefs.db");
    engine = std::make_unique<engine::Engine>();
    Attach();
  }

  TempDir dir;
  std::unique_ptr<engine::PreferenceStore> prefs;
  std::unique_ptr<engine::Resources> resources;
  std::unique_ptr<engine::PhysicsWorld> physics;
  std::unique_ptr<engine::Engine> engine;
};
