#pragma once
// A chair on a platform that the diver stands on: a flat take-off kicks it over backwards (away from the sea);
// a steep one leaves it standing. Entering FREE puts it back, kinematic, where it stood.
#include <glm/glm.hpp>

#include "diving/InteracObjects.h"

class Chair : public InteracObjects {
 public:
  static inline const glm::vec3 kKickImpulse{-25.f, 0.f, 0.f};

  void Reset() override;
  void OnCollisionExit(const engine::Collision& collision) override;
};
