#pragma once
// One seat of the two-player mode. Minimal for now: the counters the diver's judgement writes and the respawn
// call; the two-player round issue completes it.
#include "engine/core/Component.h"

class PlayerController : public engine::Component {
 public:
  int CurrentStage = 0;
  int JumpCount = 0;
  float FlipCount = 0.f;  // in halves of flips, successful jumps only
  float tempFlips = 0.f;  // flips of the current jump, counted by the diver
  int JumpSuccessful = 0;

  // Schedules SpawnAndCamera by name 0.5 s later.
  void InvokeSpawnStickMan();
  void SpawnAndCamera();
};
