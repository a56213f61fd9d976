#pragma once
// The rippling sea surface. Minimal for now: the splash entry point the water detectors call; the water
// surface issue completes it.
#include "engine/core/Component.h"

class Water : public engine::Component {
 public:
  // velocity: vertical velocity x mass / 40 of the body that fell in (negative pushes the surface down).
  void Splash(float xpos, float velocity);
};
