#pragma once
// A motorbike the diver stands on: a flat take-off starts it, and it rides off away from the sea at 10 units a
// second with its engine sound; entering FREE puts it back, stopped and silent.
#include "diving/InteracObjects.h"

class MotorBike : public InteracObjects {
 public:
  static constexpr float kSpeed = 10.f;  // units/s toward -X

  bool isMove = false;

  void Reset() override;
  void Update() override;
  void OnCollisionExit(const engine::Collision& collision) override;
};
