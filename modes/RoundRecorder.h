#pragma once
// A round's recording of its jumps, on the round's object: it records every diver the round spawns into one
// record reused jump after jump (for the replay), keeps the ghost of the best successful jump of each stage and
// stickman in the preference store once its record is whole, and puts the ghost of that stage and stickman
// beside the next diver. The round calls Watch for every diver before it first stands.
#include <memory>

#include "diving/JumpRecord.h"
#include "engine/core/Core.h"

class Stickman;
class DiveRecorder;

class RoundRecorder : public engine::Component {
 public:
  bool isGhostShown = true;  // the settings' ghost switch, read when a diver is spawned

  void Watch(Stickman& diver, int map, int stage, int stickman);
  // The moments the diver does not see itself (a coin picked up, a crate opened, the splash).
  void Note(JumpRecord::EventKind kind, int value, glm::vec3 where);
  // The record of the current (or last) jump; complete a second after its judgement.
  std::shared_ptr<const JumpRecord> GetRecord() const { return record_; }

  void Awake() override;

 private:
  void OnRecordComplete();

  std::shared_ptr<JumpRecord> record_;
  engine::Ref<DiveRecorder> recorder_;
  int map_ = 0, stage_ = 0, stickman_ = 0;
};
