/*
 * Builds a hidden band with a text label, then polls the preference store and shows the band when
 * a different problem is reported. Update runs two separate timers, one for hiding the band and
 * one for the next Check.
 */
#include "shell/SaveProblemNotice.h"

#include "engine/core/Core.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Ui.h"

namespace {
constexpr engine::UiColor kBand{0.55f, 0.08f, 0.06f, 0.88f};
constexpr engine::UiColor kText{1.f, 1.f, 1.f, 1.f};
constexpr glm::vec2 kBandSize{1100.f, 56.f};
constexpr float kTopMargin = 12.f;
}  // namespace

std::string SaveProblemNotice::Format(const std::string& problem) {
  return "Progress is not being saved: " + problem + ".";
}

bool SaveProblemNotice::IsShowing() const {
  const engine::GameObject* view = view_.Get();
  return view && view->IsActiveSelf();
}

void SaveProblemNotice::Awake() {
  auto& scene = GetEngine().GetScene();
  // The view is a child, so hiding it leaves this component's Update running and later problems
  // are still found.
  engine::GameObject& view = scene.CreateObject("SaveProblemNoticeView", &GetTransform());
  view.AddComponent<engine::Panel>().SetDepth(kDepth);
  auto& band = view.AddComponent<engine::Widget>();
  band.SetSize(kBandSize);
  // The offset is 12 + 56 / 2 = 40 down from the top centre: the margin plus half the band's
  // height.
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
  label.SetOverflow(engine::Label::Overflow::Shrink);  // a long reason still fits on the band
  label_ = &label;
  view_ = &view;
  view.SetActive(false);
}

void SaveProblemNotice::Start() { Check(); }

void SaveProblemNotice::Update() {
  // Unscaled time keeps both timers going while the game is paused at time scale 0.
  const float dt = GetEngine().GetTime().GetUnscaledDeltaTime();
  if (IsShowing()) {
    shownFor_ += dt;
    if (shownFor_ >= kShowSeconds) view_->SetActive(false);
  }
  sinceCheck_ += dt;
  if (sinceCheck_ >= kCheckSeconds) Check();
}

void SaveProblemNotice::Check() {
  sinceCheck_ = 0.f;
  const auto* store = GetEngine().GetService<engine::PreferenceStore>();
  // Just the latest problem is remembered, and it stays remembered after the band hides, so an
  // unchanged one does not return each second.
  if (!store || store->GetProblem().empty() || store->GetProblem() == shownProblem_) return;
  Show(store->GetProblem());
}

void SaveProblemNotice::Show(const std::string& problem) {
  shownProblem_ = problem;
  // A problem that replaces one still on screen gets the full display time.
  shownFor_ = 0.f;
  const std::string line = Format(problem);
  engine::Log::Warning("SaveProblemNotice: shown \"" + line + "\"");
  if (engine::Label* label = label_.Get()) label->SetText(line);
  if (engine::GameObject* view = view_.Get()) view->SetActive(true);
}
