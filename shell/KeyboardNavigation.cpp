/*
 * Lets the keyboard walk the scene's buttons and press the focused one, with a two-part ring drawn
 * around it. Each frame Update handles the keys, drops a focus that is no longer a candidate, then
 * redraws the ring. GetCandidates rebuilds the button list on every call, so no list goes stale
 * when panels open or close; only the focus is kept between frames.
 */
#include "shell/KeyboardNavigation.h"

#include <algorithm>
#include <climits>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

namespace {
// A button with no target or no panel counts as depth 0.
int DepthOf(const engine::Button& button) {
  engine::Widget* face = button.GetTarget();
  engine::Panel* panel = face ? face->FindPanel() : nullptr;
  return panel ? panel->GetDepth() : 0;
}
}  // namespace

void KeyboardNavigation::Awake() {
  engine::Scene& scene = GetGameObject().GetScene();
  engine::GameObject& go = scene.CreateObject("FocusRing", &GetGameObject().GetTransform());
  go.AddComponent<engine::Panel>().SetDepth(kRingDepth);
  auto frame = [&](const char* name, engine::UiColor color, float width) -> engine::ColorRect& {
    auto& rect = scene.CreateObject(name, &go.GetTransform()).AddComponent<engine::ColorRect>();
    rect.SetColor(color);
    rect.SetBorderWidth(width);
    return rect;
  };
  edge_ = &frame("FocusEdge", kRingEdgeColor, kRingWidth + kRingEdge);  // under the bright frame, a bit wider
  frame_ = &frame("FocusFrame", kRingColor, kRingWidth);
  ring_ = &go;
  go.SetActive(false);
}

std::vector<engine::Button*> KeyboardNavigation::GetCandidates() const {
  std::vector<engine::Button*> all;
  int top = INT_MIN;
  for (engine::Button* button : GetGameObject().GetScene().FindObjectsOfType<engine::Button>()) {
    if (!button->IsInteractable() || !button->GetTarget() || button->GetTarget()->GetFinalAlpha() <= 0.02f) continue;
    all.push_back(button);
    top = std::max(top, DepthOf(*button));
  }
  // The top layer: its panel and the one just under it (a list under its own header and arrows).
  std::vector<engine::Button*> layer;
  // With depths 100, 99 and 5, top is 100 and the button at 5 is left out, so focus cannot reach
  // behind a dialog.
  for (engine::Button* button : all)
    if (DepthOf(*button) >= top - 1) layer.push_back(button);
  std::stable_sort(layer.begin(), layer.end(), [](engine::Button* a, engine::Button* b) {
    const glm::vec2 pa = a->GetTarget()->GetBounds().GetCenter(), pb = b->GetTarget()->GetBounds().GetCenter();
    if (std::abs(pa.y - pb.y) > 20.f) return pa.y > pb.y;
    return pa.x < pb.x;
  });
  return layer;
}

void KeyboardNavigation::Move(int step) {
  const std::vector<engine::Button*> buttons = GetCandidates();
  if (buttons.empty()) {
    focused_ = nullptr;
    return;
  }
  auto at = std::find(buttons.begin(), buttons.end(), focused_.Get());
  // With nothing focused, a forward step starts from -1 and lands on the first button; a backward
  // step starts from 0 and wraps to the last.
  int index = at == buttons.end() ? (step > 0 ? -1 : 0) : static_cast<int>(at - buttons.begin());
  const int count = static_cast<int>(buttons.size());
  // The remainder of a negative number is negative in C++, hence the added count: with 4 buttons,
  // -1 becomes 3.
  index = ((index + step) % count + count) % count;
  focused_ = buttons[index];
}

void KeyboardNavigation::Click() {
  engine::Button* button = focused_.Get();
  // The scene may have changed since the focus was set, so a button now hidden or covered by a
  // higher panel must not fire.
  const auto buttons = GetCandidates();
  if (!button || std::find(buttons.begin(), buttons.end(), button) == buttons.end()) return;
  button->OnClick().Invoke();
}

void KeyboardNavigation::Update() {
  const engine::Input& input = GetEngine().GetInput();
  const bool active = !isActive || isActive();
  if (active) {
    using engine::Key;
    if (input.GetKeyDown(Key::Tab) || input.GetKeyDown(Key::Down) || input.GetKeyDown(Key::Right)) Move(1);
    if (input.GetKeyDown(Key::Up) || input.GetKeyDown(Key::Left)) Move(-1);
    if (input.GetKeyDown(Key::Return)) Click();
  }
  // The focus leaves a button that went away (a dialog closed, a row hidden).
  const auto buttons = active ? GetCandidates() : std::vector<engine::Button*>{};
  // While inactive the list is empty, so this also clears the focus and the ring goes away.
  if (focused_ && std::find(buttons.begin(), buttons.end(), focused_.Get()) == buttons.end()) focused_ = nullptr;
  ShowRing();
}

void KeyboardNavigation::ShowRing() {
  engine::GameObject* ring = ring_.Get();
  if (!ring) return;
  engine::Button* button = focused_.Get();
  ring->SetActive(button != nullptr);
  if (!button) return;
  // Update has just dropped any focus outside GetCandidates, which keeps only buttons with a
  // target, so GetTarget is not null here.
  const engine::UiBounds bounds = button->GetTarget()->GetBounds();
  ring->GetTransform().SetPosition({bounds.GetCenter(), 0.f});
  // Both frames follow the face's outline (pill, circle or card) at a distance.
  const float faceRadius = std::min(bounds.GetSize().x, bounds.GetSize().y) * 0.5f;
  // Size grows by reach on both sides and the radius by the same reach: a 200 x 60 face with reach
  // 10 gives 220 x 80 and radius 40.
  auto place = [&](engine::ColorRect* rect, float reach) {
    if (!rect) return;
    rect->SetSize(bounds.GetSize() + glm::vec2(2.f * reach));
    rect->SetCornerRadius(faceRadius + reach);
  };
  place(edge_.Get(), kRingGap + kRingWidth + kRingEdge);
  place(frame_.Get(), kRingGap + kRingWidth);
}
