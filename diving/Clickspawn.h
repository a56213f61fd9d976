#pragma once
// A test toy: every press of the primary mouse button drops a brick of random length under the pointer, 10
// units in front of the main camera; each brick lives 1.4 s.
#include "engine/core/Core.h"

class Clickspawn : public engine::Component {
 public:
  static constexpr float kDepth = 10.f;         // in front of the camera
  static constexpr float kLifeSeconds = 1.4f;
  static constexpr float kMassPerArea = 5.f;    // mass = scale X x scale Y x 5

  engine::Prefab Brick;

  void Update() override;
};
