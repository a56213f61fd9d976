/*
 * Keeps the latest poses in a ring and the events in a plain list that refuses more once full.
 * Events carry absolute step numbers, so reading one subtracts the steps the ring has overwritten.
 */
#include "diving/JumpRecord.h"

void JumpRecord::Clear() {
  first_ = 0;
  count_ = 0;
  recorded_ = 0;
  eventCount_ = 0;
}

void JumpRecord::AddStep(const StepPoses& poses) {
  if (count_ < MAX_STEPS) {
    steps_[(first_ + count_) % MAX_STEPS] = poses;
    ++count_;
  } else {
    steps_[first_] = poses;
    first_ = (first_ + 1) % MAX_STEPS;
  }
  ++recorded_;
}

bool JumpRecord::AddEvent(Event event) {
  if (eventCount_ == MAX_EVENTS) return false;
  events_[eventCount_++] = event;
  return true;
}

const JumpRecord::StepPoses& JumpRecord::GetStep(std::size_t index) const {
  // Callers stay inside the kept steps; a stray index reads the newest rather than past the storage.
  if (index >= count_) index = count_ ? count_ - 1 : 0;
  return steps_[(first_ + index) % MAX_STEPS];
}

std::optional<JumpRecord::Event> JumpRecord::GetEvent(std::size_t index) const {
  // After 600 steps the ring has dropped 60: an event of step 59 is skipped, one of step 100 is
  // returned as step 40. The index counts only the events that remain.
  const std::uint32_t dropped = recorded_ - static_cast<std::uint32_t>(count_);
  std::size_t seen = 0;
  for (std::size_t i = 0; i < eventCount_; ++i) {
    if (events_[i].step < dropped) continue;
    if (seen++ != index) continue;
    Event e = events_[i];
    e.step -= dropped;
    return e;
  }
  return std::nullopt;
}

std::optional<JumpRecord::Event> JumpRecord::FindEvent(EventKind kind) const {
  for (std::size_t i = 0;; ++i) {
    auto e = GetEvent(i);
    if (!e) return std::nullopt;
    if (e->kind == kind) return e;
  }
}
