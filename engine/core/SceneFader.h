#pragma once
// Fades the screen to black over a duration, then loads a scene by name. Runs on real time, so it works
// while the game is paused (time scale 0). The renderer draws a black overlay with GetAlpha().
#include <string>

#include "engine/core/Component.h"

namespace engine {

class Engine;

class SceneFader : public Component {
 public:
  static constexpr float kDefaultDuration = 0.5f;

  // Starts a change through the scene's fader (one is added, kept across scenes, when there is none). A name no
  // scene has, or a change asked for while another fades out or waits to load, logs one line and changes
  // nothing, so a double tap never loads two scenes or half of one. True when the change was started.
  static bool Load(Engine& engine, const std::string& sceneName, float duration = kDefaultDuration);
  // True while a change fades out or a load waits for the end of the frame.
  static bool IsChanging(Engine& engine);

  void FadeAndLoad(const std::string& sceneName, float duration = kDefaultDuration);
  float GetAlpha() const { return alpha_; }
  bool IsFading() const { return fading_; }

  void Update() override;

 private:
  std::string target_;
  float duration_ = kDefaultDuration;
  float elapsed_ = 0.f;
  float alpha_ = 0.f;
  bool fading_ = false;
};

}  // namespace engine
