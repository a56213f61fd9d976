/*
 * Playback is one fractional position in the record: Advance moves it by real time, Scrub sets it,
 * and the pose getters read the record there. The record's length is asked for on each use, while
 * the first contact is looked up once, at construction.
 */
#include "modes/ReplayPlayer.h"

#include <algorithm>
#include <cmath>

// A null record becomes an empty one, so the other methods can use record_ without a null test.
ReplayPlayer::ReplayPlayer(std::shared_ptr<const JumpRecord> record, int stepsPerSecond)
    : record_(record ? std::move(record) : std::make_shared<JumpRecord>()),
      stepsPerSecond_(std::max(1, stepsPerSecond)) {
  if (auto contact = GetFirstContact()) entryStep_ = contact->step;
}

double ReplayPlayer::LastStep() const {
  // An empty record must not reach count - 1, which would wrap round as an unsigned value.
  const std::size_t count = record_->GetStepCount();
  return count ? static_cast<double>(count - 1) : 0.0;
}

bool ReplayPlayer::IsAtEnd() const { return step_ >= LastStep(); }

double ReplayPlayer::GetFraction() const {
  const double last = LastStep();
  return last > 0.0 ? step_ / last : 0.0;
}

void ReplayPlayer::SetSpeed(float speed) {
  std::size_t best = 0;
  // The strict comparison gives a tie to the slower speed: 0.375 picks 0.25, not 0.5.
  for (std::size_t i = 1; i < SPEEDS.size(); ++i)
    if (std::fabs(SPEEDS[i] - speed) < std::fabs(SPEEDS[best] - speed)) best = i;
  speedIndex_ = best;
}

void ReplayPlayer::CycleSpeed() { speedIndex_ = (speedIndex_ + 1) % SPEEDS.size(); }

void ReplayPlayer::Scrub(double fraction) {
  // A NaN would pass through the clamp and stick in step_.
  if (!std::isfinite(fraction)) fraction = 0.0;
  step_ = std::clamp(fraction, 0.0, 1.0) * LastStep();
  holdLeft_ = 0.0;
  if (entryStep_ && step_ < static_cast<double>(*entryStep_)) isEntryHeld_ = false;
  else isEntryHeld_ = true;  // scrubbed past it: the player has chosen where to look
}

void ReplayPlayer::Advance(double realSeconds) {
  // Written as a negation so that NaN is turned away along with zero and negative times.
  if (isPaused_ || !(realSeconds > 0.0)) return;
  // The hold is paid first and only the remainder moves the picture: 0.5 s with 0.2 s held plays
  // 0.3 s.
  if (holdLeft_ > 0.0) {
    const double used = std::min(holdLeft_, realSeconds);
    holdLeft_ -= used;
    realSeconds -= used;
    if (realSeconds <= 0.0) return;
  }
  double next = step_ + realSeconds * stepsPerSecond_ * GetSpeed();
  // Frame times of 1/90 s land on whole steps up to rounding: snap them there, so whole steps show exactly
  // what was recorded.
  const double whole = std::round(next);
  if (std::fabs(next - whole) < 1e-6) next = whole;
  // A large step cannot jump over the contact: it stops exactly there, and the rest of that
  // frame's time is dropped.
  if (entryStep_ && !isEntryHeld_ && step_ < *entryStep_ && next >= *entryStep_) {
    next = *entryStep_;
    isEntryHeld_ = true;
    holdLeft_ = ENTRY_HOLD_SECONDS;
  }
  step_ = std::min(next, LastStep());
}

engine::Pose ReplayPlayer::GetPose(std::size_t part) const {
  if (part >= JumpRecord::PART_COUNT || record_->GetStepCount() == 0) return {};
  const double below = std::floor(step_);
  const auto index = static_cast<std::size_t>(below);
  const engine::Pose& a = record_->GetStep(index)[part];
  const float t = static_cast<float>(step_ - below);
  // The last step has no successor to blend with. Elsewhere, place 7.25 blends a quarter of the
  // way from step 7 to step 8.
  if (t <= 0.f || index + 1 >= record_->GetStepCount()) return a;
  return engine::Pose::Lerp(a, record_->GetStep(index + 1)[part], t);
}

JumpRecord::StepPoses ReplayPlayer::GetPoses() const {
  JumpRecord::StepPoses poses;
  for (std::size_t i = 0; i < poses.size(); ++i) poses[i] = GetPose(i);
  return poses;
}
