#pragma once
// What a buy button does when the player cannot pay: the price shakes for a moment, a dull tap sounds, and a
// note under it says how many coins are missing ("need 150 more"), so a refused tap never looks like a dead
// button. Sits on the price's object; the note hides again a moment after the shake.
#include <cstdint>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

class RefusedPurchase : public engine::Component {
 public:
  static constexpr float kShakeSeconds = 0.4f;
  static constexpr float kShakeWidth = 10.f;  // canvas units either side
  static constexpr float kShakesPerSecond = 12.f;
  static constexpr float kNoteSeconds = 2.f;  // how long the missing amount stays readable

  engine::Ref<engine::Label> note;  // "need N more"; hidden until a purchase is refused

  // Starts the shake, the sound and the note for `missing` coins (nothing for a missing amount of 0 or less).
  void Play(int64_t missing);
  bool IsShaking() const { return shaking_; }
  float ShakeOffset() const { return offset_; }
  int PlayCount() const { return plays_; }

  void Update() override;

 private:
  void Place(float offset);
  bool shaking_ = false;
  float elapsed_ = 0.f;
  float offset_ = 0.f;
  int plays_ = 0;
  glm::vec3 home_{0.f};
};
