#pragma once
// Authoring aid: turns the pose an author has given a ragdoll (by rotating its parts) into a trick catalog row
// in the log, then resets the parts. The game never uses it.
#include "engine/core/Core.h"

class Stickman;

class PoseGenerator : public engine::Component {
 public:
  int id = 0;
  Stickman* stickman = nullptr;
  bool isBackWards = false;
  float rotSpeedMultiply = 0.f;
  float coinBonusTuck = 0.f;
  float rotSide = 1.f;

  void GeneratePose();
};
