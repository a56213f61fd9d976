#pragma once
// What the screen layouts are made of, as a scene editor's widget palette would offer them: the game's
// colours, objects, panels, rectangles, texts, coins, corner cards and buttons, all placed on the UI canvas.
#include <functional>
#include <string>

#include "engine/core/Core.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Ui.h"

namespace app {

namespace ui {
using engine::GameObject;
using engine::UiAlign;
using engine::UiAnchor;
using engine::UiColor;

constexpr UiColor kWhite{1.f, 1.f, 1.f, 1.f};
constexpr UiColor kInk{0.07f, 0.12f, 0.24f, 1.f};
constexpr UiColor kShade{0.05f, 0.10f, 0.22f, 0.55f};
constexpr UiColor kCard{0.97f, 0.98f, 1.f, 1.f};  // opaque: its alpha would multiply into the rows
constexpr UiColor kMuted{0.38f, 0.45f, 0.58f, 1.f};
constexpr UiColor kSun{1.f, 0.80f, 0.16f, 1.f};
constexpr UiColor kGold{0.78f, 0.54f, 0.04f, 1.f};
constexpr UiColor kLeaf{0.20f, 0.72f, 0.30f, 1.f};
constexpr UiColor kCoral{0.95f, 0.30f, 0.25f, 1.f};
constexpr UiColor kSea{0.13f, 0.47f, 0.78f, 1.f};
constexpr UiColor kDeep{0.09f, 0.27f, 0.52f, 1.f};
constexpr UiColor kOrange{1.f, 0.55f, 0.12f, 1.f};
constexpr UiColor kDim{0.f, 0.f, 0.f, 0.45f};

constexpr float kMargin = 24.f;
}  // namespace ui

struct UiBuilder {
  engine::Scene& scene;

  ui::GameObject& Object(const std::string& name, ui::GameObject& parent, glm::vec2 at = {0.f, 0.f}) {
    ui::GameObject& go = scene.CreateObject(name, &parent.GetTransform());
    go.GetTransform().SetLocalPosition({at, 0.f});
    return go;
  }
  ui::GameObject& PanelObject(const std::string& name, ui::GameObject& parent, int depth) {
    ui::GameObject& go = Object(name, parent);
    go.AddComponent<engine::Panel>().SetDepth(depth);
    return go;
  }
  engine::ColorRect& Rect(const std::string& name, ui::GameObject& parent, glm::vec2 at, glm::vec2 size,
                          ui::UiColor color, float radius = 0.f) {
    auto& r = Object(name, parent, at).AddComponent<engine::ColorRect>();
    r.SetSize(size);
    r.SetColor(color);
    r.SetCornerRadius(radius);
    return r;
  }
  engine::Label& Text(const std::string& name, ui::GameObject& parent, glm::vec2 at, float fontSize,
                      ui::UiColor color, ui::UiAlign align = ui::UiAlign::Center) {
    auto& l = Object(name, parent, at).AddComponent<engine::Label>();
    l.SetFontSize(fontSize);
    l.SetColor(color);
    l.SetAlignment(align);
    if (align == ui::UiAlign::Start) l.SetPivot({0.f, 0.5f});
    if (align == ui::UiAlign::End) l.SetPivot({1.f, 0.5f});
    return l;
  }
  engine::Label& Outlined(const std::string& name, ui::GameObject& parent, glm::vec2 at, float fontSize,
                          ui::UiColor color, float outline, ui::UiAlign align = ui::UiAlign::Center) {
    auto& l = Text(name, parent, at, fontSize, color, align);
    l.SetOutline(ui::kInk, outline);
    return l;
  }
  engine::Sprite& Picture(const std::string& name, ui::GameObject& parent, glm::vec2 at, const std::string& sprite,
                          glm::vec2 size) {
    auto& s = Object(name, parent, at).AddComponent<engine::Sprite>();
    s.SetSpriteName(sprite);
    s.SetSize(size);
    return s;
  }
  // A coin as the game draws it in the world: a gold rim around a sunny face.
  void Coin(ui::GameObject& parent, glm::vec2 at, float size) {
    Rect("CoinRim", parent, at, {size, size}, ui::kGold, size * 0.5f);
    Rect("CoinFace", parent, at, {size * 0.74f, size * 0.74f}, ui::kSun, size * 0.37f);
  }
  // A little pile of two coins, drawn as one picture: the balance's sign.
  void CoinPile(ui::GameObject& parent, glm::vec2 at, float size) {
    auto& pile = Object("CoinPile", parent, at).AddComponent<engine::Widget>();
    pile.SetSize({size + 10.f, size + 6.f});
    Coin(pile.GetGameObject(), {-5.f, -3.f}, size);
    Coin(pile.GetGameObject(), {5.f, 3.f}, size);
  }
  // A coin just before a text (a number) that ends where it is placed: it follows the text's left edge
  // however many digits the number has. Returns the rim, so a further text can be put before the coin.
  ui::GameObject& CoinBefore(engine::Label& text, float size, float gap = 8.f) {
    ui::GameObject& label = text.GetGameObject();
    const ui::UiAnchor beside = ui::UiAnchor::Pin(ui::UiAnchor::Target::Parent, {0.f, 0.5f}, {-gap - size * 0.5f, 0.f});
    auto& rim = Rect("CoinRim", label, {0.f, 0.f}, {size, size}, ui::kGold, size * 0.5f);
    rim.SetAnchor(beside);
    auto& face = Rect("CoinFace", label, {0.f, 0.f}, {size * 0.74f, size * 0.74f}, ui::kSun, size * 0.37f);
    face.SetAnchor(beside);
    return rim.GetGameObject();
  }
  // A text that ends just before a widget (pinned to its left edge), however wide the widget or the text.
  engine::Label& TextBefore(const std::string& name, ui::GameObject& widget, float fontSize, ui::UiColor color,
                            float outline, float gap = 8.f) {
    auto& label = Outlined(name, widget, {0.f, 0.f}, fontSize, color, outline, ui::UiAlign::End);
    label.SetAnchor(ui::UiAnchor::Pin(ui::UiAnchor::Target::Parent, {0.f, 0.5f}, {-gap, 0.f}));
    return label;
  }
  // A card pinned to a corner of the visible canvas, `shift` from its margin; its content is laid out about its
  // centre. The shade is a sibling of the content, not its parent, since a widget's alpha multiplies into
  // everything below it.
  ui::GameObject& CornerCard(const std::string& name, ui::GameObject& parent, glm::vec2 corner, glm::vec2 size,
                             glm::vec2 shift = {0.f, 0.f}) {
    const glm::vec2 inward{corner.x < 0.5f ? 1.f : -1.f, corner.y < 0.5f ? 1.f : -1.f};
    return Card(name, parent, corner, inward * (glm::vec2(ui::kMargin) + size * 0.5f) + shift, size);
  }
  // A card with its centre pinned to a point of the visible canvas (a fraction of it plus an offset).
  ui::GameObject& Card(const std::string& name, ui::GameObject& parent, glm::vec2 fraction, glm::vec2 offset,
                       glm::vec2 size) {
    auto& card = Object(name, parent).AddComponent<engine::Widget>();
    card.SetSize(size);
    card.SetAnchor(ui::UiAnchor::Pin(ui::UiAnchor::Target::Canvas, fraction, offset));
    Rect("Shade", card.GetGameObject(), {0.f, 0.f}, size, ui::kShade, 18.f);
    return card.GetGameObject();
  }
  // An empty widget pinned to a point of the visible canvas; what goes under it is laid out about that point.
  ui::GameObject& Pinned(const std::string& name, ui::GameObject& parent, glm::vec2 fraction, glm::vec2 offset,
                         glm::vec2 size = {10.f, 10.f}) {
    auto& spot = Object(name, parent).AddComponent<engine::Widget>();
    spot.SetSize(size);
    spot.SetAnchor(ui::UiAnchor::Pin(ui::UiAnchor::Target::Canvas, fraction, offset));
    return spot.GetGameObject();
  }
  // A text that breathes while it shows, so the eye finds it. A hint of the round breathes on game time, so it
  // holds still (and the paused screen with it) while the round is paused.
  enum class PulseClock { Real, Game };
  void Pulse(ui::GameObject& object, float to = 1.08f, PulseClock clock = PulseClock::Real) {
    auto& pulse = object.AddComponent<engine::TweenScale>();
    pulse.SetFrom(glm::vec3(1.f));
    pulse.SetTo(glm::vec3(to));
    pulse.SetDuration(0.6f);
    pulse.SetStyle(engine::UiTween::Style::PingPong);
    pulse.SetEase(engine::Ease::InOutSine);
    pulse.SetIgnoreTimeScale(clock == PulseClock::Real);
  }
  // A rounded button that takes clicks: an object of the given name (showing and hiding it shows and hides the
  // whole button) holding a darker foot, for the depth of a casual game's buttons, and the face, which takes the
  // touches and carries the caption and icon laid out about its centre. Returns the face's button.
  engine::Button& Button(const std::string& name, ui::GameObject& parent, glm::vec2 at, glm::vec2 size,
                         ui::UiColor color, std::function<void()> onClick) {
    const float radius = std::min(size.x, size.y) * 0.5f;
    const ui::UiColor foot{color.r * 0.62f, color.g * 0.62f, color.b * 0.62f, color.a};
    ui::GameObject& root = Object(name, parent, at);
    root.AddComponent<engine::Widget>().SetSize(size);
    Rect("Foot", root, {0.f, -6.f}, size, foot, radius);
    auto& face = Rect("Face", root, {0.f, 0.f}, size, color, radius);
    face.GetGameObject().AddComponent<engine::TouchArea>();
    auto& button = face.GetGameObject().AddComponent<engine::Button>();
    button.SetHoverScale(1.04f);
    button.OnClick().Add(std::move(onClick));
    return button;
  }
  // The object that shows and hides a button made by Button().
  static ui::GameObject& Whole(engine::Button& button) {
    return button.GetGameObject().GetTransform().GetParent()->GetGameObject();
  }
};

}  // namespace app
