#pragma once
// A coin in the air on the path of the coming jump: a body part that flies through it picks it up.
#include "engine/core/Component.h"

class FlyingCoin : public engine::Component {
 public:
  void OnTriggerEnter(const engine::Collision& collision) override;
};
