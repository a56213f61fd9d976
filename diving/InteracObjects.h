#pragma once
// Base of the props a diver can stand on and kick away (chair, motorbike): remembers where it stood and goes
// back there on Reset. The props issue adds the subclasses.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

class InteracObjects : public engine::Component {
 public:
  glm::vec3 originalPos{0.f};  // world position on creation
  float interactForce = 40.f;  // take-off angle (degrees from straight up) above which the prop reacts

  void Awake() override;
  virtual void Reset();
};
