#pragma once
// Buoyancy of a diver's head after the jump: pushes the head up hard while it is under water and the jump is
// over, and stops the whole body once the head breaks the surface, so the diver bobs and floats.
#include "engine/core/Core.h"

class StickmanPart;

class StickmanHeadFloat : public engine::Component {
 public:
  float force = 4000.f;  // upward force-mode force on the submerged head
  StickmanPart* thisStickManPart = nullptr;

  void Start() override;
  void OnTriggerStay(const engine::Collision& collision) override;
  void OnTriggerExit(const engine::Collision& collision) override;
};
