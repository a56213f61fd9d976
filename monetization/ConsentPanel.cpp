/*
 * Builds the consent card in code and holds the player's choice until it is confirmed. Open
 * creates the widgets on first use, copies the preset into choice_, has Refresh write both
 * captions from it and activates the root. The toggles change choice_ alone, and Confirm hides the
 * root and sends the choice through onAnswered. Nothing is written to the preferences here; that
 * is left to the listener.
 */
#include "monetization/ConsentPanel.h"

#include <string>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

namespace {

using engine::GameObject;
using engine::UiColor;

constexpr UiColor kBackdrop{0.f, 0.f, 0.f, 0.6f};
constexpr UiColor kCard{0.10f, 0.20f, 0.32f, 0.97f};
constexpr UiColor kWhite{1.f, 1.f, 1.f, 1.f};
constexpr UiColor kMuted{0.80f, 0.86f, 0.92f, 1.f};
constexpr UiColor kSwitch{0.18f, 0.36f, 0.55f, 1.f};
constexpr UiColor kConfirm{0.30f, 0.72f, 0.35f, 1.f};

// The position is local to the parent, so whatever hangs from the card is placed relative to the
// card and moves with it.
GameObject& Child(GameObject& parent, const std::string& name, glm::vec2 at) {
  GameObject& go = parent.GetScene().CreateObject(name, &parent.GetTransform());
  go.GetTransform().SetLocalPosition({at, 0.f});
  return go;
}

engine::ColorRect& Rect(GameObject& parent, const std::string& name, glm::vec2 at, glm::vec2 size, UiColor color,
                        float radius) {
  auto& rect = Child(parent, name, at).AddComponent<engine::ColorRect>();
  rect.SetSize(size);
  rect.SetColor(color);
  rect.SetCornerRadius(radius);
  return rect;
}

engine::Label& Text(GameObject& parent, const std::string& name, glm::vec2 at, float size, UiColor color,
                    const std::string& text) {
  auto& label = Child(parent, name, at).AddComponent<engine::Label>();
  label.SetFontSize(size);
  label.SetColor(color);
  label.SetText(text);
  return label;
}

// A rounded button with a caption; returns the caption so switches can rewrite it.
engine::Label& AddButton(GameObject& parent, const std::string& name, glm::vec2 at, glm::vec2 size, UiColor color,
                         std::function<void()> onClick) {
  // Half the height as the corner radius makes the ends fully round: a switch 70 high gets 35, the
  // confirm button at 80 gets 40.
  auto& face = Rect(parent, name, at, size, color, size.y * 0.5f);
  face.GetGameObject().AddComponent<engine::TouchArea>();
  auto& button = face.GetGameObject().AddComponent<engine::Button>();
  button.SetHoverScale(1.03f);
  button.OnClick().Add(std::move(onClick));
  // The caption starts empty: Refresh fills it for the switches, and Build sets the confirm
  // button's text itself.
  return Text(face.GetGameObject(), "Caption", {0.f, 0.f}, 30.f, kWhite, "");
}

// For example, "Personalised ads" with false gives "Personalised ads: OFF".
std::string SwitchText(const char* what, bool on) { return std::string(what) + (on ? ": ON" : ": OFF"); }

}  // namespace

void ConsentPanel::Build() {
  GameObject& self = GetGameObject();
  root_ = &Child(self, "ConsentPanelRoot", {0.f, 0.f});
  root_->AddComponent<engine::Panel>().SetDepth(kDepth);
  // The backdrop takes every touch the card does not, so no screen below reacts while the panel asks.
  auto& backdrop = Rect(*root_, "Backdrop", {0.f, 0.f}, {1280.f, 720.f}, kBackdrop, 0.f);
  // Anchored to stretch with the canvas, so the cover does not rest on the 1280 by 720 size alone.
  backdrop.SetAnchor(engine::UiAnchor::Stretch(engine::UiAnchor::Target::Canvas));
  backdrop.GetGameObject().AddComponent<engine::TouchArea>();

  GameObject& card = Rect(*root_, "Card", {0.f, 0.f}, {760.f, 520.f}, kCard, 28.f).GetGameObject();
  Text(card, "Title", {0.f, 205.f}, 44.f, kWhite, "Your privacy");
  Text(card, "Line1", {0.f, 140.f}, 24.f, kMuted, "Splorna can show ads chosen for you and send");
  Text(card, "Line2", {0.f, 108.f}, 24.f, kMuted, "anonymous play events to help improve the game.");
  Text(card, "Line3", {0.f, 76.f}, 24.f, kMuted, "You can change this later in the settings.");
  // The callbacks hold this reference and test it before use, so a click that arrives after the
  // panel is gone does nothing.
  engine::Ref<ConsentPanel> self_ref(this);
  adsLabel_ = &AddButton(card, "SwitchAds", {0.f, 10.f}, {560.f, 70.f}, kSwitch, [self_ref] {
    if (self_ref) self_ref->ToggleAds();
  });
  analyticsLabel_ = &AddButton(card, "SwitchAnalytics", {0.f, -80.f}, {560.f, 70.f}, kSwitch, [self_ref] {
    if (self_ref) self_ref->ToggleAnalytics();
  });
  // This caption stays the same, so unlike the two switch labels it is not kept in a field.
  AddButton(card, "ButtonConfirm", {0.f, -190.f}, {300.f, 80.f}, kConfirm, [self_ref] {
    if (self_ref) self_ref->Confirm();
  }).SetText("OK");
}

void ConsentPanel::Open(const ConsentAnswer& preset) {
  // root_ doubles as the "already built" mark: a second build would add another set of widgets and
  // callbacks.
  if (!root_) Build();
  // Drops whatever was toggled but not confirmed before, so the switches start from the given
  // preset.
  choice_ = preset;
  Refresh();
  root_->SetActive(true);
}

bool ConsentPanel::IsOpen() const { return root_ && root_->IsActiveSelf(); }

void ConsentPanel::Refresh() {
  // The toggles are public and can run before Build has made the labels. The choice then changes
  // without a caption to rewrite, and the next Open overwrites it.
  if (adsLabel_) adsLabel_->SetText(SwitchText("Personalised ads", choice_.personalisedAds));
  if (analyticsLabel_) analyticsLabel_->SetText(SwitchText("Share usage data", choice_.analyticsUpload));
}

void ConsentPanel::ToggleAds() {
  choice_.personalisedAds = !choice_.personalisedAds;
  Refresh();
}

void ConsentPanel::ToggleAnalytics() {
  choice_.analyticsUpload = !choice_.analyticsUpload;
  Refresh();
}

void ConsentPanel::Confirm() {
  // A second press, or a call before the first Open, sends no answer.
  if (!IsOpen()) return;
  // Hidden before the event is raised, so listeners already see IsOpen as false, and one that
  // opens the panel again does not have it hidden afterwards.
  root_->SetActive(false);
  onAnswered.Invoke(choice_);
}
