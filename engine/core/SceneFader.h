#pragma once
// Fades the screen to black over a duration, then loads a scene by name. Runs on real time, so it works
// while the game is paused (time scale 0). The renderer draws a black overlay with GetAlpha().
#include <string>

#include "engine/core/Component.h"

namespace engine {

class SceneFader : public Component {
 public:
  static constexpr float kDefaultDuration = 0.5f;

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
