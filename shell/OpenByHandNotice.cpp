/*
 * Builds a hidden band with a label on a child view, then polls the count of unopened pages and
 * shows the latest address when that count changes. Start takes the current count as the baseline
 * and Update moves it along with each change. Hiding switches off the child view and not this
 * component's own object, so the polling goes on while nothing is shown.
 */
#include "shell/OpenByHandNotice.h"

#include "lang/MultiLanguage.h"
#include "monetization/BridgeController.h"
#include "monetization/CommunityController.h"
#include "progress/GameConfig.h"

namespace {
constexpr engine::UiColor kBand{0.05f, 0.10f, 0.22f, 0.92f};
constexpr engine::UiColor kText{1.f, 1.f, 1.f, 1.f};
constexpr glm::vec2 kBandSize{1180.f, 64.f};
constexpr float kFootMargin = 150.f;  // above the menu's corner buttons

const CommunityController* Community() {
  return BridgeController::instance ? BridgeController::instance->Communnity : nullptr;
}
}  // namespace

bool OpenByHandNotice::IsShowing() const {
  const engine::GameObject* view = view_.Get();
  return view && view->IsActiveSelf();
}

// Without a bridge or its community part the count reads as 0.
int OpenByHandNotice::UnopenedCount() const {
  const auto* community = Community();
  return community ? community->GetUnopenedCount() : 0;
}

void OpenByHandNotice::Awake() {
  auto& scene = GetEngine().GetScene();
  engine::GameObject& view = scene.CreateObject("OpenByHandNoticeView", &GetTransform());
  view.AddComponent<engine::Panel>().SetDepth(kDepth);
  auto& band = view.AddComponent<engine::Widget>();
  band.SetSize(kBandSize);
  // Half the band's height is added to the margin, 150 + 32 = 182, which keeps the margin free
  // below the band.
  band.SetAnchor(
      engine::UiAnchor::Pin(engine::UiAnchor::Target::Canvas, {0.5f, 0.f}, {0.f, kFootMargin + kBandSize.y * 0.5f}));
  auto& shade = scene.CreateObject("Band", &view.GetTransform()).AddComponent<engine::ColorRect>();
  shade.SetSize(kBandSize);
  shade.SetColor(kBand);
  shade.SetCornerRadius(12.f);
  auto& label = scene.CreateObject("Text", &view.GetTransform()).AddComponent<engine::Label>();
  label.SetFontSize(28.f);
  label.SetColor(kText);
  label.SetSize(kBandSize - glm::vec2(24.f, 8.f));
  label.SetOverflow(engine::Label::Overflow::Shrink);  // a long address still fits,
  label.SetWrap(true);                                 // on two lines before the letters get small
  label_ = &label;
  view_ = &view;
  view.SetActive(false);
}

// What happened before this scene was told in the scene it happened in.
void OpenByHandNotice::Start() { seen_ = UnopenedCount(); }

// The old line's time is settled before the count is compared, so a page that fails in the very
// frame the line runs out is still shown for a full 12 seconds.
void OpenByHandNotice::Update() {
  if (IsShowing()) {
    shownFor_ += GetEngine().GetTime().GetUnscaledDeltaTime();
    if (shownFor_ >= kShowSeconds) view_->SetActive(false);
  }
  const int count = UnopenedCount();
  if (count == seen_) return;
  seen_ = count;
  const int language = GameConfig::instance ? GameConfig::instance->GetLanguage() : 0;
  shownText_ = MultiLanguage::Format(MultiLanguage::Text(MultiLanguage::LINK_OPEN_BY_HAND, language),
                                     Community()->GetUnopenedAddress());
  // A change while the line is up replaces the text and starts its time afresh.
  shownFor_ = 0.f;
  if (engine::Label* label = label_.Get()) label->SetText(shownText_);
  if (engine::GameObject* view = view_.Get()) view->SetActive(true);
}
