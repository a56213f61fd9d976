/*
 * Plays a recorded jump back on the diver's own body: player_ keeps the place in the record, and
 * its poses are written into a DrawnPose on each part. Open sets up player_, diver_ and drawn_,
 * Update advances and redraws, and Close clears them again; the controls do nothing while player_
 * is empty. Offer only stores a verdict and shows its button, so playback waits for OpenOffered,
 * which the R key also reaches.
 */
#include "modes/UIReplay.h"

#include "diving/DrawnPose.h"
#include "diving/Stickman.h"
#include "diving/StickmanPart.h"
#include "engine/ui/Ui.h"
#include "progress/GameConfig.h"

void UIReplay::Open(std::shared_ptr<const JumpRecord> record, Stickman& diver, int language) {
  if (!record || record->GetStepCount() == 0) return;
  // Clears the poses still set on the earlier diver's parts, and raises onClosed before the new
  // onOpened.
  if (IsOpen()) Close();
  player_.emplace(record);
  diver_ = &diver;
  const auto parts = diver.GetParts();
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (!parts[i]) continue;
    engine::GameObject& object = parts[i]->GetGameObject();
    DrawnPose* drawn = object.GetComponent<DrawnPose>();
    // A component left from an earlier replay is used again, so reopening does not add a second
    // one to the part.
    drawn_[i] = drawn ? drawn : &object.AddComponent<DrawnPose>();
  }
  explanation_.reset();
  if (auto judged = player_->GetJudgement()) {
    const auto contact = player_->GetFirstContact();
    // Worked out once for the whole replay; -1 tells Explain that the record has no first contact.
    explanation_ = EntryExplanation::Explain(judged->value, judged->amount, contact ? contact->value : -1, language);
  }
  PoseDiver();
  if (Panel) Panel->SetActive(true);
  if (Banner) Banner->SetActive(false);
  ShowControls();
  onOpened.Invoke();
}

void UIReplay::Offer(const JumpVerdict& verdict) {
  // A verdict without an offer also wipes the one before it, so the R key cannot open an older
  // jump.
  offered_ = verdict.isReplayOffered ? verdict : JumpVerdict{};
  if (ButtonOffer) ButtonOffer->SetActive(IsOffered());
}

void UIReplay::Withdraw() {
  offered_ = {};
  if (ButtonOffer) ButtonOffer->SetActive(false);
  Close();
}

void UIReplay::OpenOffered() {
  Stickman* diver = offered_.diver.Get();
  if (!offered_.record || !diver) return;
  const int language = GameConfig::instance ? GameConfig::instance->GetLanguage() : 0;
  Open(offered_.record, *diver, language);
}

void UIReplay::Close() {
  // Withdraw and OnDestroy call this without asking whether a replay is open, and onClosed must
  // then stay silent.
  if (!IsOpen()) return;
  player_.reset();
  for (auto& drawn : drawn_) {
    if (DrawnPose* d = drawn.Get()) {
      d->pose.reset();
      d->isHighlighted = false;
    }
    drawn.Reset();
  }
  diver_.Reset();
  if (Panel) Panel->SetActive(false);
  onClosed.Invoke();
}

void UIReplay::OnDestroy() { Close(); }

void UIReplay::CycleSpeed() {
  if (player_) player_->CycleSpeed();
}

void UIReplay::TogglePause() {
  if (player_) player_->TogglePause();
}

void UIReplay::Scrub(double fraction) {
  if (!player_) return;
  player_->Scrub(fraction);
  PoseDiver();
}

void UIReplay::ScrubAt(glm::vec2 canvasPoint) {
  const engine::Widget* bar = Timeline.Get();
  if (!bar) return;
  const engine::UiBounds bounds = bar->GetBounds();
  const float width = bounds.max.x - bounds.min.x;
  // A bar with no width would make the division below meaningless.
  if (width <= 0.f) return;
  // On a bar from 100 to 300, a touch at 150 gives the fraction 0.25.
  Scrub((canvasPoint.x - bounds.min.x) / width);
}

std::string UIReplay::SpeedText() const {
  if (!player_) return {};
  const float speed = player_->GetSpeed();
  if (speed >= 1.f) return "1x";
  // Adding a half before the cut rounds to the nearest whole: a speed of 0.25 gives 4.5, cut to 4,
  // and reads 1/4x.
  return "1/" + std::to_string(static_cast<int>(1.f / speed + 0.5f)) + "x";
}

std::optional<EntryExplanation> UIReplay::GetExplanation() const {
  if (!player_ || !player_->IsHoldingEntry()) return std::nullopt;
  return explanation_;
}

void UIReplay::Update() {
  // Read before the test of player_, because the key must also work while no replay is open.
  if (GetEngine().GetInput().GetKeyDown(engine::Key::R)) {
    if (IsOpen()) Close();
    else OpenOffered();
  }
  if (!player_) return;
  // Gone with its diver (the scene moved on): nothing left to show it on.
  if (!diver_) {
    Close();
    return;
  }
  // Real time: a paused or slowed game does not slow the replay's own speed.
  player_->Advance(GetEngine().GetTime().GetUnscaledDeltaTime());
  PoseDiver();
  ShowControls();
}

void UIReplay::ShowControls() {
  if (!player_) return;
  if (engine::Label* speed = LabelSpeed.Get()) speed->SetText(player_->IsPaused() ? "||" : SpeedText());
  if (engine::GameObject* knob = Knob.Get(); knob && Timeline) {
    const float width = Timeline->GetSize().x;
    // Half is taken off because the offset runs both ways from the middle: on a bar 200 wide, the
    // fraction 0.25 gives -50 and 0.75 gives 50.
    knob->GetTransform().SetLocalPosition({(static_cast<float>(player_->GetFraction()) - 0.5f) * width, 0.f, 0.f});
  }
  const auto explained = GetExplanation();
  if (engine::GameObject* panel = Explanation.Get()) panel->SetActive(explained.has_value());
  if (!explained) return;
  if (engine::Label* l = LabelTilt.Get()) l->SetText(explained->tilt);
  if (engine::Label* l = LabelPart.Get()) l->SetText(explained->firstPart);
  if (engine::Label* l = LabelGrade.Get()) l->SetText(explained->gradeLine);
}

void UIReplay::PoseDiver() {
  if (!player_) return;
  // While held at the entry, the part that touched first stands out.
  const auto contact = player_->IsHoldingEntry() ? player_->GetFirstContact() : std::nullopt;
  for (std::size_t i = 0; i < drawn_.size(); ++i)
    if (DrawnPose* d = drawn_[i].Get()) {
      d->pose = player_->GetPose(i);
      // Written on every pass, so the highlight goes out again once the replay leaves the entry.
      d->isHighlighted = contact && contact->value == static_cast<int>(i);
    }
}
