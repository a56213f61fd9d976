#pragma once
// One seat of the two-player mode: the player's diver, touch half, name, stickman and trick, counters and next
// platform. It listens to the diver it owns: the diver's half flips go into tempFlips, its judgement into the
// counters, and a new diver follows 0.5 s later on the platform the round assigned. It knows nothing of the
// round above it: the round gives it the site, the stickmen and the store (GameplayController2P::TakeSeat) and
// hears its verdicts, presses and respawns as events.
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <memory>

#include "diving/JumpRecord.h"
#include "diving/StickmanPrefab.h"
#include "diving/StickmanState.h"
#include "engine/core/Core.h"
#include "modes/SeatVerdict.h"

class CameraFollow;
class GameData;
class Map;
class Stickman;

class PlayerController : public engine::Component {
 public:
  static constexpr float kRespawnDelay = 0.5f;  // s from the judgement to the next diver

  // Given by the round: the store (the trick rows), the stickmen's templates, the site, the cone, the camera.
  engine::Ref<GameData> gData;
  std::vector<StickmanPrefab> PrefabsStickman;
  engine::Ref<Map> currentMap;
  engine::Transform* conePlace = nullptr;
  engine::Ref<CameraFollow> camera;
  engine::Ref<engine::GameObject> touchCanvas;  // this seat's half of the screen
  engine::Ref<::Stickman> ControlStickman;
  // The seat's jumps, recorded as the one-player round records its own: one record, reused jump after jump.
  std::shared_ptr<JumpRecord> jumpRecord;
  std::string stickName;
  int CurrentLevel = 0;  // not advanced in the two-player contest
  int CurrentStage = 0;  // the platform of the seat's next diver
  int currentTuckID = 0;
  int currentStickID = 0;
  int JumpCount = 0;
  float FlipCount = 0.f;  // in halves of flips, successful jumps only
  int CoinsCollected = 0;
  float tempFlips = 0.f;  // flips of the current jump, counted by the diver
  int JumpSuccessful = 0;

  // The counters back to 0 for a new contest (tempFlips stays: the next diver clears it).
  void Reset();
  // Replaces the seat's diver by a new one of its stickman with its trick, standing on CurrentStage.
  void SpawnNewStickman();
  void LoadPlayerTuck(int id);

  // Takes a diver as this seat's own and listens to it (its flips, its states, its judgement).
  void ListenTo(::Stickman& diver);
  // What a judged jump does to the seat and the round: cue, splash, counters, the player's mark, the next
  // platform, and a new diver 0.5 s later.
  void OnDiverJudged(int code, glm::vec3 torso);
  void OnDiverStateChanged(StickmanState previous, StickmanState next);

  // Raised with each judged jump, after the counters: the round splashes, shows the mark and sets CurrentStage.
  engine::Event<PlayerController&, const SeatVerdict&, int, glm::vec3> onJumpJudged;  // seat, verdict, code, torso
  engine::Event<PlayerController&> onPressed;  // a finger down the seat took
  // Raised 0.5 s after a judged jump (SpawnAndCamera), once the seat's next diver stands on its platform.
  engine::Event<PlayerController&> onRespawnDue;

  // The seat's touch half, key or controller button: a press crouches or tucks the seat's diver, a release jumps
  // or untucks it (DiverControl); a seat without a diver does nothing. A press held through the end of a contest
  // is let go there (ReleaseHeld), so a release that comes later acts on nothing.
  void OnPressDownScreen();
  void OnPressUpScreen();
  void ReleaseHeld() { held_ = false; }
  bool IsHeld() const { return held_; }

  // The touch half shown takes presses; hidden (before and after a contest, paused) it takes none.
  void ShowTouchCanvas();
  void HideTouchCanvas();

  // Schedules SpawnAndCamera by name 0.5 s later.
  void InvokeSpawnStickMan();
  void SpawnAndCamera();

 private:
  bool held_ = false;
  bool accepting_ = true;
};
