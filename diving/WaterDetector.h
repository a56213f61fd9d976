#pragma once
// A trigger box along the water surface: a body falling in makes the surface (the Water on the parent
// object) splash, as hard as the body's downward momentum.
#include "engine/core/Core.h"

class WaterDetector : public engine::Component {
 public:
  void OnTriggerEnter(const engine::Collision& collision) override;
};
