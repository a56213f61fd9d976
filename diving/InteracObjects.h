#pragma once
// Base of the props a diver can stand on and kick away (chair, motorbike): remembers where it stood and goes
// back there on Reset, which the diver calls on every entry into FREE.
#include <glm/glm.hpp>

#include "engine/core/Core.h"

class Stickman;

class InteracObjects : public engine::Component {
 public:
  glm::vec3 originalPos{0.f};  // world position on creation
  float interactForce = 40.f;  // take-off angle (degrees from straight up) above which the prop reacts

  void Awake() override;
  virtual void Reset();

 protected:
  // The diver whose body part is the other side of a contact; null for anything else.
  static ::Stickman* DiverOf(const engine::Collision& collision);
  // A take-off steeper than interactForce (arrow within that many degrees of straight up) leaves the prop be.
  bool IsKickedBy(const ::Stickman& diver) const;
};
