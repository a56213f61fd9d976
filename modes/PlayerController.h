#pragma once
// One seat of the two-player mode: the player's diver, counters and next platform. It listens to the diver it
// owns: the diver's half flips go into tempFlips, its judgement into the counters, the verdict to the round
// (which raises it for the shared mark), the round's splash and the next platform, and a new diver follows
// 0.5 s later. It sits with the round controllers because it works for the two-player round
// (GameplayController2P).
#include <glm/glm.hpp>
#include <memory>

#include "diving/JumpRecord.h"
#include "diving/StickmanState.h"
#include "engine/core/Core.h"

class GameplayController2P;
class Stickman;

class PlayerController : public engine::Component {
 public:
  static constexpr float kRespawnDelay = 0.5f;  // s from the judgement to the next diver

  engine::Ref<GameplayController2P> gController;  // the two-player round; GameplayController2P.instance if unset
  engine::Ref<::Stickman> ControlStickman;
  // The seat's jumps, recorded as the one-player round records its own: one record, reused jump after jump.
  std::shared_ptr<JumpRecord> jumpRecord;
  int CurrentStage = 0;
  int JumpCount = 0;
  float FlipCount = 0.f;  // in halves of flips, successful jumps only
  float tempFlips = 0.f;  // flips of the current jump, counted by the diver
  int JumpSuccessful = 0;

  // Takes a diver as this seat's own and listens to it (its flips, its states, its judgement).
  void ListenTo(::Stickman& diver);
  // What a judged jump does to the seat and the round: cue, splash, counters, the player's mark, the next
  // platform, and a new diver 0.5 s later.
  void OnDiverJudged(int code, glm::vec3 torso);
  void OnDiverStateChanged(StickmanState previous, StickmanState next);

  // Raised 0.5 s after a judged jump (SpawnAndCamera): the moment the seat's next diver takes its platform
  // (CurrentStage) and the shared camera is aimed again. The two-player round listens and places the diver.
  engine::Event<PlayerController&> onRespawnDue;

  // The seat's touch half: a press crouches or tucks the seat's diver, a release jumps or untucks it
  // (DiverControl); a seat without a diver does nothing.
  void OnPressDownScreen();
  void OnPressUpScreen();

  // Schedules SpawnAndCamera by name 0.5 s later.
  void InvokeSpawnStickMan();
  void SpawnAndCamera();

 private:
  GameplayController2P* Round();
};
