#pragma once
// Buoyancy of a floating prop: pushed up in proportion to its depth below the surface, held just under it
// when it reaches the top.
#include "diving/World.h"
#include "engine/core/Core.h"
#include "engine/physics/Physics.h"

class FloatingObject : public engine::Component {
 public:
  float force = 40.f;  // upward force per unit of depth
  engine::Rigidbody* rBody = nullptr;
  float waterSurfacePos = World::WATER_SURFACE_Y;

  void Start() override;
  void OnTriggerStay(const engine::Collision& collision) override;
};
