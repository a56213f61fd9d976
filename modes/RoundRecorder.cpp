/*
 * Gives each diver a DiveRecorder that writes into the one shared record, and remembers the map,
 * stage and stickman it was watched with. When that recorder reports completion, a successful jump
 * is offered to the ghost store under those values.
 */
#include "modes/RoundRecorder.h"

#include "common/ResultCode.h"
#include "diving/DiveRecorder.h"
#include "diving/Stickman.h"
#include "engine/prefs/Prefs.h"
#include "modes/GhostFigure.h"
#include "modes/GhostStore.h"

void RoundRecorder::Awake() {
  // The one allocation of the round's recording: every jump after reuses it.
  record_ = std::make_shared<JumpRecord>();
}

void RoundRecorder::Watch(Stickman& diver, int map, int stage, int stickman) {
  // Covers a Watch that comes before Awake.
  if (!record_) record_ = std::make_shared<JumpRecord>();
  map_ = map;
  stage_ = stage;
  stickman_ = stickman;
  auto& recorder = diver.GetGameObject().AddComponent<DiveRecorder>();
  recorder.Watch(diver, record_);
  recorder_ = &recorder;
  // The recorder sits on the diver's object, not on this one, so its callback checks that this
  // component still exists.
  const engine::Ref<RoundRecorder> self(this);
  recorder.onComplete.Add([self] {
    if (self) self->OnRecordComplete();
  });
  auto* prefs = GetEngine().GetService<engine::PreferenceStore>();
  // Recording is already set up here, so switching the ghost off hides the figure but does not
  // stop new ghosts from being offered.
  if (!isGhostShown || !prefs) return;
  if (auto ghost = GhostStore(*prefs).Load(map, stage, stickman))
    diver.GetGameObject().AddComponent<GhostFigure>().Follow(diver, std::move(*ghost));
}

void RoundRecorder::Note(JumpRecord::EventKind kind, int value, glm::vec3 where) {
  if (DiveRecorder* recorder = recorder_.Get()) recorder->Note(kind, value, where);
}

void RoundRecorder::OnRecordComplete() {
  const auto judged = record_->FindEvent(JumpRecord::EventKind::JUDGED);
  auto* prefs = GetEngine().GetService<engine::PreferenceStore>();
  if (!judged || !ResultCode::IsSuccess(judged->value) || !prefs) return;
  GhostStore(*prefs).Offer(GhostDive::FromRecord(*record_, stickman_, map_, stage_, judged->value));
}
