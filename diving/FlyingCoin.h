#pragma once
// A coin in the air on the path of the coming jump: a body part that flies through it picks it up.
#include "engine/core/Core.h"

class FlyingCoin : public engine::Component {
 public:
  // Raised once, when a body part picks the coin up (the round counts it).
  engine::Event<> onPickedUp;

  void OnTriggerEnter(const engine::Collision& collision) override;
};
