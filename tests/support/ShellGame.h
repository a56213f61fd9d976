#pragma once
// The whole game as a player starts it (app::Game, headless, its own data folder) driven only through the
// engine's input: taps on widgets found by name, keys, and frames. The device clock is a test clock, so the
// daily bonus can be moved from day to day.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/InputScript.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/Widget.h"
#include "kit/DeviceClock.h"

class TestClock : public Mossgate::DeviceClock {
 public:
  std::chrono::sys_seconds now = std::chrono::sys_days{std::chrono::year{2026} / 3 / 10} + std::chrono::hours(12);
  std::chrono::sys_seconds Now() const override { return now; }
  int UtcOffsetMinutes(std::chrono::sys_seconds) const override { return 0; }
  void NextDay() { now += std::chrono::hours(24); }
};

class ShellGame {
 public:
  static constexpr int kFps = 60;

  // afterServices runs once the game has its services (its store among them), before the first scene. The
  // game has no ads unless configure (which may change any option) asks for the house ads.
  ShellGame(const std::filesystem::path& dataDir, TestClock& clock, std::string firstScene = "Loading",
            const std::function<void()>& afterServices = {},
            const std::function<void(app::CommandLine&)>& configure = {}) {
    app::CommandLine options;
    options.headless = true;
    options.ads = "none";
    options.dataDir = dataDir.string();
    options.seed = 7;
    if (configure) configure(options);
    game_ = std::make_unique<app::Game>(options, "splorna");
    if (afterServices) afterServices();
    Engine().SetService<Mossgate::DeviceClock>(&clock);
    Engine().GetScenes().LoadSceneNow(firstScene);
  }

  engine::Engine& Engine() { return game_->GetEngine(); }
  double Now() { return Engine().GetTime().GetRealtimeSinceStartup(); }
  void Frames(int n) { Engine().RunFrames(n, &script_); }
  void Seconds(double s) { Frames(static_cast<int>(s * Engine().GetTime().GetTargetFrameRate() + 0.5)); }
  engine::InputScript& Script() { return script_; }

  // Frames until the condition holds; false after maxSeconds of game frames.
  bool RunUntil(const std::function<bool()>& done, double maxSeconds) {
    for (int f = 0; f < maxSeconds * 90; ++f) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  bool RunUntilScene(const std::string& name, double maxSeconds = 20.0) {
    return RunUntil([&] { return Engine().GetScenes().GetActiveSceneName() == name; }, maxSeconds);
  }

  // A tap (finger down, up a few frames later) on the centre of the first active object of that name.
  bool Tap(const std::string& objectName) {
    engine::GameObject* go = Engine().GetScene().Find(objectName);
    auto* widget = go ? go->GetComponent<engine::Widget>() : nullptr;
    auto* canvas = Engine().GetService<engine::UiCanvas>();
    if (!widget || !canvas) return false;
    TapScreen(canvas->CanvasToScreen(widget->GetBounds().GetCenter()));
    return true;
  }
  void TapScreen(glm::vec2 pixel) {
    const double t = Now();
    script_.TouchDown(t + 0.001, pixel);
    script_.TouchUp(t + 0.05, pixel);
    Seconds(0.12);
  }
  void PressKey(engine::Key key) {
    const double t = Now();
    script_.KeyDown(t + 0.001, key);
    script_.KeyUp(t + 0.03, key);
    Seconds(0.08);
  }

  // From the start to the menu: the consent step answered, then the loader's bar.
  bool ReachMenu() {
    if (!RunUntil([&] { return Engine().GetScene().Find("ButtonConfirm") || IsMenu(); }, 3.0)) return false;
    if (!IsMenu()) Tap("ButtonConfirm");
    return RunUntilScene("MenuGame");
  }
  bool IsMenu() { return Engine().GetScenes().GetActiveSceneName() == "MenuGame"; }

 private:
  std::unique_ptr<app::Game> game_;
  engine::InputScript script_;
};
