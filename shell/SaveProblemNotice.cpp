/*
 * Polls the preference store and turns its state into one line of text on a band that starts
 * hidden. Check decides what to tell: first a recovery not told yet, then a problem that differs
 * from the one shown last. Show puts the line up and restarts its time, and Update takes it down
 * again and paces the checks. The remembered problem outlives the visible line, which keeps a
 * lasting fault from being announced every second.
 */
#include "shell/SaveProblemNotice.h"

#include "engine/core/Core.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Ui.h"
#include "lang/MultiLanguage.h"
#include "progress/GameConfig.h"

namespace {
constexpr engine::UiColor kBand{0.55f, 0.08f, 0.06f, 0.88f};
constexpr engine::UiColor kText{1.f, 1.f, 1.f, 1.f};
constexpr glm::vec2 kBandSize{1100.f, 56.f};
constexpr float kTopMargin = 12.f;
}  // namespace

namespace {
// None and DiskError share the general disk error text, which also serves a value the switch does
// not list.
const MultiLanguage::Table& ReasonOf(engine::SaveProblem problem) {
  using engine::SaveProblem;
  switch (problem) {
    case SaveProblem::DiskFull: return MultiLanguage::SAVE_DISK_FULL;
    case SaveProblem::NoPermission: return MultiLanguage::SAVE_NO_PERMISSION;
    case SaveProblem::Unreadable: return MultiLanguage::SAVE_UNREADABLE;
    case SaveProblem::TooManyFiles: return MultiLanguage::SAVE_TOO_MANY_FILES;
    case SaveProblem::Locked: return MultiLanguage::SAVE_LOCKED;
    case SaveProblem::OutOfMemory: return MultiLanguage::SAVE_OUT_OF_MEMORY;
    case SaveProblem::CannotOpen: return MultiLanguage::SAVE_CANNOT_OPEN;
    case SaveProblem::None:
    case SaveProblem::DiskError: break;
  }
  return MultiLanguage::SAVE_DISK_ERROR;
}
}  // namespace

// Two lookups in the same language: the reason's text is filled into the sentence around it.
std::string SaveProblemNotice::Format(engine::SaveProblem problem, int language) {
  return MultiLanguage::Format(MultiLanguage::Text(MultiLanguage::SAVE_NOT_SAVED, language),
                               MultiLanguage::Text(ReasonOf(problem), language));
}

std::string SaveProblemNotice::FormatRecovery(const engine::StoreRecovery& recovery, int language) {
  return MultiLanguage::Format(MultiLanguage::Text(MultiLanguage::SAVE_RECOVERED, language),
                               std::to_string(recovery.recoveredValues)) +
         " " +
         MultiLanguage::Format(MultiLanguage::Text(MultiLanguage::SAVE_COPY_KEPT, language), recovery.keptAt.string());
}

bool SaveProblemNotice::IsShowing() const {
  const engine::GameObject* view = view_.Get();
  return view && view->IsActiveSelf();
}

// The view is a child object, so switching it off leaves this component's Update running.
void SaveProblemNotice::Awake() {
  auto& scene = GetEngine().GetScene();
  engine::GameObject& view = scene.CreateObject("SaveProblemNoticeView", &GetTransform());
  view.AddComponent<engine::Panel>().SetDepth(kDepth);
  auto& band = view.AddComponent<engine::Widget>();
  band.SetSize(kBandSize);
  // The offset is negative because it runs down from the top edge: 12 + 28 = 40 units.
  band.SetAnchor(engine::UiAnchor::Pin(engine::UiAnchor::Target::Canvas, {0.5f, 1.f},
                                       {0.f, -(kTopMargin + kBandSize.y * 0.5f)}));
  auto& shade = scene.CreateObject("Band", &view.GetTransform()).AddComponent<engine::ColorRect>();
  shade.SetSize(kBandSize);
  shade.SetColor(kBand);
  shade.SetCornerRadius(12.f);
  auto& label = scene.CreateObject("Text", &view.GetTransform()).AddComponent<engine::Label>();
  label.SetFontSize(30.f);
  label.SetColor(kText);
  label.SetSize(kBandSize - glm::vec2(24.f, 8.f));
  label.SetOverflow(engine::Label::Overflow::Shrink);  // a long reason still fits on the band,
  label.SetWrap(true);                                 // on two lines before the letters get small
  label_ = &label;
  view_ = &view;
  view.SetActive(false);
}

void SaveProblemNotice::Start() { Check(); }

void SaveProblemNotice::Update() {
  const float dt = GetEngine().GetTime().GetUnscaledDeltaTime();
  if (IsShowing()) {
    shownFor_ += dt;
    if (shownFor_ >= kShowSeconds) {
      view_->SetActive(false);
      // Lets Check report save problems again, which it holds back while the recovery line is up.
      isShowingRecovery_ = false;
    }
  }
  sinceCheck_ += dt;
  if (sinceCheck_ >= kCheckSeconds) Check();
}

int SaveProblemNotice::Language() const { return GameConfig::instance ? GameConfig::instance->GetLanguage() : 0; }

void SaveProblemNotice::Check() {
  // Reset before any of the early returns, so each outcome waits a full second for the next check.
  sinceCheck_ = 0.f;
  auto* store = GetEngine().GetService<engine::PreferenceStore>();
  if (!store) return;
  // The damaged file's story first, once per run, for its full time.
  if (store->GetRecovery() && !store->IsRecoveryTold()) {
    // The mark is kept in the store and not here, so another notice that asks the same store does
    // not tell the story again.
    store->MarkRecoveryTold();
    isShowingRecovery_ = true;
    Show(FormatRecovery(*store->GetRecovery(), Language()));
    return;
  }
  // Leaves the recovery line its full time. The problem is not remembered here, so one that still
  // exists is shown by the first check after that line has gone.
  if (isShowingRecovery_) return;
  const engine::SaveProblem problem = store->GetProblemKind();
  if (problem == engine::SaveProblem::None) {
    // Over (a lock that lifted): the line goes, and a later problem is shown again.
    if (shownProblem_ != engine::SaveProblem::None && IsShowing()) {
      view_->SetActive(false);
      engine::Log::Info("SaveProblemNotice: progress is being saved again");
    }
    // Forgotten even when the line had already timed out, so the same problem coming back counts
    // as new.
    shownProblem_ = engine::SaveProblem::None;
    return;
  }
  // A disk that stays full is told once for 10 seconds and then stays quiet; a change from
  // DiskFull to Locked, for example, shows a new line at once.
  if (problem == shownProblem_) return;
  shownProblem_ = problem;
  Show(Format(problem, Language()));
}

void SaveProblemNotice::Show(const std::string& line) {
  shownText_ = line;
  // A new line that replaces a visible one gets the whole show time, not the rest of the old
  // one's.
  shownFor_ = 0.f;
  engine::Log::Warning("SaveProblemNotice: shown \"" + line + "\"");
  if (engine::Label* label = label_.Get()) label->SetText(line);
  if (engine::GameObject* view = view_.Get()) view->SetActive(true);
}
