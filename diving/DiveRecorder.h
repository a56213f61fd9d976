#pragma once
// Records one diver's jump into a JumpRecord: added to the diver's object by whoever plays the jump (the round,
// a seat, a test), it keeps the twelve part poses of every physics step from the crouch to a second after the
// judgement, with the diver's own moments; the round adds the moments of the props (coins, crates, the
// splash) through Note. It only reads the diver, so the jump plays exactly as it would unrecorded.
//
// The record is handed in and outlives the diver (the replay shows it after the diver is gone); one record is
// reused jump after jump, so a recorded step never allocates.
#include <cstdint>
#include <memory>
#include <string>

#include "diving/JumpRecord.h"
#include "diving/StickmanState.h"
#include "engine/core/Core.h"

class Stickman;

class DiveRecorder : public engine::Component {
 public:
  static constexpr double kSecondsAfterJudgement = 1.0;

  // Starts listening to the diver; the record is cleared at its crouch.
  void Watch(Stickman& diver, std::shared_ptr<JumpRecord> record);
  // A moment of the jump seen by someone else (a coin picked up, a crate opened, the splash); ignored when
  // nothing is being recorded.
  void Note(JumpRecord::EventKind kind, int value, glm::vec3 where);

  bool IsRecording() const { return isRecording_; }
  // The record holds a whole judged jump.
  bool IsComplete() const { return isComplete_; }
  const std::shared_ptr<JumpRecord>& GetRecord() const { return record_; }

  // Raised once, the step the record becomes complete.
  engine::Event<> onComplete;

  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  void OnStateChanged(int previous, int next);
  void OnJudged(int code, const std::string& firstPart);
  int PartIndex(const std::string& name) const;
  void Unwatch();

  engine::Ref<Stickman> diver_;
  std::shared_ptr<JumpRecord> record_;
  engine::Event<StickmanState, StickmanState>::Id stateListener_ = 0;
  engine::Event<int, const std::string&, glm::vec3>::Id judgedListener_ = 0;
  bool isRecording_ = false;
  bool isComplete_ = false;
  bool isJudged_ = false;
  std::uint32_t judgedAt_ = 0;
  std::uint32_t StepsAfterJudgement() const;
};
