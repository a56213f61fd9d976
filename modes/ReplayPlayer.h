#pragma once
// Plays a JumpRecord back: the poses of any moment of the record (whole steps exactly as recorded, between
// them interpolated), at 1/8, 1/4, 1/2 or full speed, paused, or scrubbed along the timeline. Played forward
// over the first contact it holds the picture there for a moment, so the entry can be explained. It reads only
// the record: nothing of the round, the run or the physics changes while it plays.
#include <array>
#include <cstddef>
#include <memory>
#include <optional>

#include "diving/JumpRecord.h"
#include "engine/core/Core.h"

class ReplayPlayer {
 public:
  static constexpr std::array<float, 4> SPEEDS = {0.125f, 0.25f, 0.5f, 1.f};
  static constexpr double ENTRY_HOLD_SECONDS = 1.5;  // real time the picture stays at the first contact

  // stepsPerSecond: the physics steps a second of the record (one a step of Time::GetFixedDeltaTime).
  explicit ReplayPlayer(std::shared_ptr<const JumpRecord> record, int stepsPerSecond = kDefaultStepsPerSecond);
  static constexpr int kDefaultStepsPerSecond = static_cast<int>(1.f / engine::Time::kFixedDeltaTime + 0.5f);

  // Moves on by this much real time at the chosen speed; stops at the end of the record.
  void Advance(double realSeconds);
  // One of SPEEDS (another value picks the nearest); CycleSpeed goes to the next, from 1x back to 1/8x.
  void SetSpeed(float speed);
  void CycleSpeed();
  float GetSpeed() const { return SPEEDS[speedIndex_]; }
  void SetPaused(bool paused) { isPaused_ = paused; }
  void TogglePause() { isPaused_ = !isPaused_; }
  bool IsPaused() const { return isPaused_; }
  // Jumps to a place on the timeline, 0 the crouch and 1 the end; a drag calls it for every move. The entry's
  // hold is given again when the play passes the contact after a scrub back before it.
  void Scrub(double fraction);
  void Restart() { Scrub(0.0); }

  double GetFraction() const;
  double GetStep() const { return step_; }  // place in the record, in steps (fractional between two)
  bool IsAtEnd() const;
  // Holding at the first contact (the explanation shows meanwhile).
  bool IsHoldingEntry() const { return holdLeft_ > 0.0; }
  bool HasPassedEntry() const { return entryStep_ && step_ >= static_cast<double>(*entryStep_); }

  const JumpRecord& GetRecord() const { return *record_; }
  std::optional<JumpRecord::Event> GetJudgement() const { return record_->FindEvent(JumpRecord::EventKind::JUDGED); }
  std::optional<JumpRecord::Event> GetFirstContact() const {
    return record_->FindEvent(JumpRecord::EventKind::FIRST_CONTACT);
  }
  // The pose of a part (Stickman::GetParts' order) at the current place.
  engine::Pose GetPose(std::size_t part) const;
  JumpRecord::StepPoses GetPoses() const;

 private:
  std::shared_ptr<const JumpRecord> record_;
  int stepsPerSecond_;
  std::size_t speedIndex_ = SPEEDS.size() - 1;
  bool isPaused_ = false;
  double step_ = 0.0;
  std::optional<std::uint32_t> entryStep_;
  bool isEntryHeld_ = false;  // the hold was given in this pass
  double holdLeft_ = 0.0;
  double LastStep() const;
};
