#pragma once
// A development overlay: the smoothed frame time and frame rate in red along the lower part of the screen.
// It asks for 60 frames a second, so a scene that carries it runs at 60 instead of the one-player 90
// (whichever asks last wins): keep it out of the player's builds.
#include <string>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

class FPSDisplay : public engine::Component {
 public:
  static constexpr int kTargetFrameRate = 60;
  static constexpr float kSmoothing = 0.1f;  // share of each new frame time taken into the average

  float deltaTime = 0.f;  // seconds

  // "16.7 ms (60 fps)"; before any frame has been measured, "0.0 ms (0 fps)".
  static std::string Format(float deltaTime);
  engine::Label* GetLabel() const { return label_.Get(); }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Place();

  engine::Ref<engine::Label> label_;
};
