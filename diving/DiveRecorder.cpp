/*
 * Turns the diver's state changes, judgement and physics steps into one JumpRecord. PREPARE clears
 * the record and starts recording, FREE stops it, and the judgement starts a countdown in steps.
 * FixedUpdate stores the poses and ends the countdown, so a jump that is never judged does not
 * become complete.
 */
#include "diving/DiveRecorder.h"

#include "diving/Stickman.h"
#include "diving/StickmanPart.h"

#include <cmath>

void DiveRecorder::Watch(Stickman& diver, std::shared_ptr<JumpRecord> record) {
  // Drops the listeners on the diver watched before, which would otherwise go on writing into the
  // new record.
  Unwatch();
  diver_ = &diver;
  record_ = std::move(record);
  stateListener_ =
      diver.onStateChanged.Add([this](StickmanState previous, StickmanState next) { OnStateChanged(previous, next); });
  judgedListener_ =
      diver.onJudged.Add([this](int code, const std::string& firstPart, glm::vec3) { OnJudged(code, firstPart); });
}

void DiveRecorder::Unwatch() {
  if (Stickman* diver = diver_.Get()) {
    diver->onStateChanged.Remove(stateListener_);
    diver->onJudged.Remove(judgedListener_);
  }
  diver_.Reset();
}

void DiveRecorder::OnDestroy() { Unwatch(); }

void DiveRecorder::Note(JumpRecord::EventKind kind, int value, glm::vec3 where) {
  if (!isRecording_ || !record_) return;
  JumpRecord::Event e;
  // The count of steps recorded so far is the number of the next one, so an event noted before
  // this step's poses are added shares their number.
  e.step = record_->GetRecordedSteps();
  e.kind = kind;
  e.value = value;
  e.where = where;
  record_->AddEvent(e);
}

void DiveRecorder::OnStateChanged(int previous, int next) {
  Stickman* diver = diver_.Get();
  if (!diver || !record_) return;
  const glm::vec3 torso = diver->Body ? diver->Body->GetTransform().GetPosition() : glm::vec3(0.f);
  if (next == PREPARE) {
    // A new jump: the previous record (complete or not) gives way.
    record_->Clear();
    isRecording_ = true;
    isComplete_ = false;
    isJudged_ = false;
    return;
  }
  if (next == FREE) {
    isRecording_ = false;
    return;
  }
  if (previous == PREPARE && next == FLYING) Note(JumpRecord::EventKind::TAKE_OFF, 0, torso);
  if (next == TUCKING) Note(JumpRecord::EventKind::TUCK_ON, 0, torso);
  if (previous == TUCKING && next == FLYING) Note(JumpRecord::EventKind::TUCK_OFF, 0, torso);
}

// Gives the part's place in GetParts, the same index its pose has in a step: "Head" gives 1, an
// unknown or empty name -1.
int DiveRecorder::PartIndex(const std::string& name) const {
  Stickman* diver = diver_.Get();
  if (!diver || name.empty()) return -1;
  const auto parts = diver->GetParts();
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (parts[i] && parts[i]->GetGameObject().GetName() == name) return static_cast<int>(i);
  return -1;
}

void DiveRecorder::OnJudged(int code, const std::string& firstPart) {
  Stickman* diver = diver_.Get();
  // isJudged_ stays set until the next PREPARE, so a later judgement cannot move the start of the
  // countdown.
  if (!isRecording_ || !diver || isJudged_) return;
  isJudged_ = true;
  judgedAt_ = record_->GetRecordedSteps();
  const glm::vec3 torso = diver->Body ? diver->Body->GetTransform().GetPosition() : glm::vec3(0.f);
  JumpRecord::Event contact;
  contact.step = judgedAt_;
  contact.kind = JumpRecord::EventKind::FIRST_CONTACT;
  contact.value = PartIndex(firstPart);
  contact.where = torso;
  record_->AddEvent(contact);
  JumpRecord::Event judged = contact;
  judged.kind = JumpRecord::EventKind::JUDGED;
  judged.value = code;
  judged.amount = diver->Body ? diver->Body->GetTransform().GetRight().y : 0.f;
  record_->AddEvent(judged);
}

void DiveRecorder::FixedUpdate() {
  Stickman* diver = diver_.Get();
  if (!isRecording_ || !diver || !record_) return;
  JumpRecord::StepPoses poses;
  const auto parts = diver->GetParts();
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (!parts[i]) continue;  // a template without the part: the identity pose, never drawn
    const engine::Transform& t = parts[i]->GetTransform();
    poses[i] = {t.GetPosition(), t.GetRotation()};
  }
  record_->AddStep(poses);
  // With judgedAt_ at 200 and 50 steps to wait, steps 200 to 249 are stored and the count of 250
  // completes the record.
  if (isJudged_ && record_->GetRecordedSteps() - judgedAt_ >= StepsAfterJudgement()) {
    isRecording_ = false;
    isComplete_ = true;
    onComplete.Invoke();
  }
}

// Rounded because the float step is not exact: 1.0 / 0.02 gives 50. A step length of zero cannot
// be divided by and waits one step.
std::uint32_t DiveRecorder::StepsAfterJudgement() const {
  const float step = GetEngine().GetTime().GetFixedDeltaTime();
  return step > 0.f ? static_cast<std::uint32_t>(std::lround(kSecondsAfterJudgement / step)) : 1u;
}
