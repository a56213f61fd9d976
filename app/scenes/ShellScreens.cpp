#include "app/scenes/ShellScreens.h"

#include <string>

#include "app/scenes/UiBuilder.h"
#include "diving/AuthoringOptions.h"
#include "engine/core/Core.h"
#include "lang/MultiLanguage.h"
#include "modes/IngameUI.h"
#include "modes/UIDoneJump.h"
#include "monetization/BridgeController.h"
#include "progress/GameConfig.h"
#include "shell/BackKey.h"
#include "shell/KeyFinger.h"
#include "shell/KeyboardNavigation.h"
#include "shell/PauseGameUI.h"
#include "shell/PlayerCoinShow.h"
#include "shell/RateUsPanel.h"

namespace app {
namespace {

using namespace ui;

// Falls back to language 0 when no GameConfig exists yet.
int Language() { return GameConfig::instance ? GameConfig::instance->GetLanguage() : 0; }
// The text is looked up once, while a screen is being built; nothing in these functions refreshes
// a label if the language changes afterwards.
std::string Words(const MultiLanguage::Table& table) { return MultiLanguage::Text(table, Language()); }

// A dimmed screen behind a dialog: it takes the touches around the card, so none reaches the play area.
void AddDim(UiBuilder& b, GameObject& panel) {
  // The 1280 by 720 size is only a starting value: the stretch anchor below ties the rectangle to
  // the canvas, so it also covers other screen shapes.
  auto& dim = b.Rect("Dim", panel, {0.f, 0.f}, {1280.f, 720.f}, kDim);
  dim.SetAnchor(UiAnchor::Stretch(UiAnchor::Target::Canvas));
  dim.GetGameObject().AddComponent<engine::TouchArea>();
}

// Positions are relative to the card's centre, so the top edge lies at half its height. For a
// height of 420, top is 210: the header spans 130 to 210 and HeaderFoot 135 to 165, overlapping
// its lower part. Content placed by the callers has to stay below the header.
GameObject& AddCard(UiBuilder& b, GameObject& panel, glm::vec2 size, const std::string& title, UiColor header) {
  GameObject& card = b.Rect("Card", panel, {0.f, 0.f}, size, kCard, 30.f).GetGameObject();
  const float top = size.y * 0.5f;
  b.Rect("HeaderFoot", card, {0.f, top - 60.f}, {size.x, 30.f}, header);
  b.Rect("Header", card, {0.f, top - 40.f}, {size.x, 80.f}, header, 30.f);
  b.Outlined("Title", card, {0.f, top - 40.f}, 40.f, kWhite, 3.f).SetText(title);
  return card;
}

engine::Label& Caption(UiBuilder& b, engine::Button& button, const std::string& text, float size = 34.f) {
  auto& label = b.Outlined("Caption", button.GetGameObject(), {0.f, 0.f}, size, kWhite, 3.f);
  label.SetText(text);
  return label;
}

// Grows the card from 0.6 to full size in a quarter of a second; OutBack overshoots full size
// slightly before settling. Pass keep when a controller needs a handle on the tween.
void PopIn(GameObject& card, engine::Ref<engine::TweenScale>* keep = nullptr) {
  auto& pop = card.AddComponent<engine::TweenScale>();
  pop.SetFrom(glm::vec3(0.6f));
  pop.SetTo(glm::vec3(1.f));
  pop.SetDuration(0.25f);
  pop.SetEase(engine::Ease::OutBack);
  if (keep) *keep = &pop;
}

}  // namespace

void AddRateUsPanel(engine::Engine& engine) {
  if (RateUsPanel::instance) return;  // kept from an earlier scene, with its screen
  engine::Scene& scene = engine.GetScene();
  GameObject& root = scene.CreateObject("RateUsPanel");
  auto& panel = root.AddComponent<RateUsPanel>();
  if (auto* authoring = engine.GetService<AuthoringOptions>()) panel.isKeyShortcut = authoring->isJointDumpKey;
  // On a desktop the review request opens the game's store page in the browser.
  panel.requestReview = [] {
    if (BridgeController::instance) BridgeController::instance->links.RateGame();
  };
  UiBuilder b{scene};
  GameObject& group = b.PanelObject("Group", root, kRateUsDepth);
  AddDim(b, group);
  GameObject& card = AddCard(b, group, {620.f, 420.f}, Words(MultiLanguage::RATE_TITLE), kOrange);
  PopIn(card, &panel.tweener);
  b.Text("Text", card, {0.f, 90.f}, 28.f, kMuted).SetText(Words(MultiLanguage::RATE_TEXT));
  // Each star stands on its place, drawn before it: an unlit star is all but transparent, so the place shows
  // where it is. The places are a row of their own, not the stars' children (a star's alpha would multiply into
  // them) nor their siblings (a star's rating is its position among its siblings).
  GameObject& places = b.Object("StarPlaces", card, {0.f, 10.f});
  GameObject& row = b.Object("Stars", card, {0.f, 10.f});
  engine::Ref<RateUsPanel> target(&panel);
  for (int i = 0; i < 5; ++i) {
    const glm::vec2 place{-200.f + i * 100.f, 0.f};
    b.Picture("StarPlace" + std::to_string(i), places, place, "icon-star-place", {88.f, 88.f});
    auto& star = b.Picture("Star" + std::to_string(i), row, place, "icon-star", {88.f, 88.f});
    star.GetGameObject().AddComponent<engine::TouchArea>();
    auto& button = star.GetGameObject().AddComponent<engine::Button>();
    engine::Transform* at = &star.GetGameObject().GetTransform();
    button.OnClick().Add([target, at] {
      if (target) target->_SelectStar(at);
    });
    panel.stars[i] = &star;
  }
  panel.sprHand = &b.Picture("Hand", card, {170.f, -40.f}, "icon-hand", {72.f, 72.f});
  b.Pulse(panel.sprHand->GetGameObject(), 1.15f);
  auto& rate = b.Button("ButtonRate", card, {0.f, -100.f}, {240.f, 76.f}, kLeaf, [target] {
    if (target) target->Rate();
  });
  Caption(b, rate, Words(MultiLanguage::RATE_BUTTON));
  panel.sprButtonRate = UiBuilder::Whole(rate).GetComponent<engine::Widget>();
  panel.boxButtonRate = rate.GetTouchArea();
  auto& never = b.Button("ButtonNever", card, {-200.f, -170.f}, {170.f, 56.f}, kMuted, [target] {
    if (target) target->Never();
  });
  Caption(b, never, Words(MultiLanguage::RATE_NEVER), 26.f);
  auto& later = b.Button("ButtonLater", card, {200.f, -170.f}, {170.f, 56.f}, kSea, [target] {
    if (target) target->HideRate();
  });
  Caption(b, later, Words(MultiLanguage::RATE_LATER), 26.f);
  group.SetActive(false);
  panel.group = &group;
}

void AddBalanceCard(GameObject& root, float belowTop) {
  UiBuilder b{root.GetScene()};
  GameObject& panel = b.PanelObject("Balance", root, kPauseDepth - 2);
  const glm::vec2 size = kBalanceCardSize;
  GameObject& card = b.Pinned("BalanceCard", panel, {1.f, 1.f}, {-kMargin - size.x * 0.5f, -belowTop - size.y * 0.5f}, size);
  b.Rect("Shade", card, {0.f, 0.f}, size, kShade, 18.f);
  b.CoinPile(card, {-75.f, 3.f}, 40.f);
  auto& show = card.AddComponent<PlayerCoinShow>();
  auto& label = b.Outlined("LabelPlayerCoin", card, {95.f, 0.f}, 34.f, kSun, 3.f, UiAlign::End);
  // From the coin pile to the card's edge: a nine-digit balance shrinks to fit instead of running over the pile.
  label.SetSize({140.f, 52.f});
  label.SetOverflow(engine::Label::Overflow::Shrink);
  show.LabelPlayerCoin = &label;
}

void AddConfirmExit(GameObject& root, IngameUI& ui) {
  UiBuilder b{root.GetScene()};
  GameObject& panel = b.PanelObject("PanelConfirmExit", root, kConfirmExitDepth);
  AddDim(b, panel);
  // Its button leads to the menu, and its words say so: the game itself is quit from the menu.
  GameObject& card = AddCard(b, panel, {600.f, 340.f}, Words(MultiLanguage::MENU_TOMENU), kCoral);
  PopIn(card);
  b.Text("Content", card, {0.f, 40.f}, 30.f, kInk).SetText(Words(MultiLanguage::INGAME_CONTENT_TO_MENU));
  engine::Ref<IngameUI> target(&ui);
  auto& exit = b.Button("ButtonExit", card, {-130.f, -90.f}, {220.f, 76.f}, kCoral, [target] {
    if (target) target->ButtonExit();
  });
  Caption(b, exit, Words(MultiLanguage::MENU_TOMENU));
  auto& stay = b.Button("ButtonContinue", card, {130.f, -90.f}, {220.f, 76.f}, kLeaf, [target] {
    if (target) target->HideConfirmExit();
  });
  Caption(b, stay, Words(MultiLanguage::INGAME_CONTINUE));
  panel.SetActive(false);
  ui.PanelConfirmExit = &panel;
}

// The button and the dialog are separate panels under one object, so PauseGameUI can switch each
// without the other. The two callbacks let it hide and show the play area's touches without
// knowing the round controller.
PauseGameUI& AddPauseScreen(GameObject& root, IngameUI& ui, std::function<void()> hideTouch,
                            std::function<void()> showTouch) {
  UiBuilder b{root.GetScene()};
  GameObject& go = b.Object("PauseGameUI", root);
  auto& pause = go.AddComponent<PauseGameUI>();
  pause.hideTouch = std::move(hideTouch);
  pause.showTouch = std::move(showTouch);
  engine::Ref<PauseGameUI> target(&pause);
  engine::Ref<IngameUI> ingame(&ui);

  GameObject& buttonPanel = b.PanelObject("ButtonPause", go, kPauseDepth - 1);
  // Pinned to the top middle: with its centre 66 below the edge and a height of 84, the button
  // covers 24 to 108 below the top.
  GameObject& spot = b.Pinned("Spot", buttonPanel, {0.5f, 1.f}, {0.f, -66.f});
  auto& button = b.Button("Pause", spot, {0.f, 0.f}, {84.f, 84.f}, kSea, [target] {
    if (target) target->Show();
  });
  b.Picture("Icon", button.GetGameObject(), {0.f, 0.f}, "icon-pause", {52.f, 52.f});
  pause.ButtonPause = &buttonPanel;

  GameObject& popUp = b.PanelObject("PopUp", go, kPauseDepth);
  AddDim(b, popUp);
  // Narrow enough to stand clear of the jump's card at the top right on a 16:9 screen and wider (on narrower
  // screens the dim behind it has to do).
  GameObject& card = AddCard(b, popUp, kPauseCardSize, Words(MultiLanguage::MENU_PAUSETITLE), kSea);
  PopIn(card);
  auto& resume = b.Button("ButtonResume", card, {0.f, 30.f}, {320.f, 84.f}, kLeaf, [target] {
    if (target) target->Hide();
  });
  Caption(b, resume, Words(MultiLanguage::MENU_RESUME), 38.f);
  // Leaving needs the exit question first, which belongs to IngameUI; this handler itself does not
  // close the pause dialog.
  auto& toMenu = b.Button("ButtonToMenu", card, {0.f, -90.f}, {320.f, 84.f}, kOrange, [ingame] {
    if (ingame) ingame->ShowConfirmExit(-1);
  });
  Caption(b, toMenu, Words(MultiLanguage::MENU_TOMENU), 38.f);
  popUp.SetActive(false);
  pause.PopUp = &popUp;
  return pause;
}

void AddGameplayKeys(engine::Engine& engine, IngameUI& ui, PauseGameUI& pause, std::function<void()> press,
                     std::function<void()> release, std::function<bool()> isFingerAllowed) {
  GameObject& go = engine.GetScene().CreateObject("Keys");
  auto& back = go.AddComponent<BackKey>();
  engine::Ref<IngameUI> ingame(&ui);
  engine::Ref<PauseGameUI> paused(&pause);
  auto isResultShown = [ingame] { return ingame && ingame->PanelDoneJump && ingame->PanelDoneJump->IsShown(); };
  // A run's result card has nothing to pause: no pause button over it, and the back key asks before leaving
  // as it does while paused.
  pause.isPauseOffered = [isResultShown] { return !isResultShown(); };
  back.steps = {
      {"rate-us", [] { return RateUsPanel::instance && RateUsPanel::instance->IsShown(); },
       [] { RateUsPanel::instance->HideRate(); }},
      {"confirm-exit", [ingame] { return ingame && ingame->IsConfirmExitShown(); },
       [ingame] { ingame->HideConfirmExit(); }},
      // A desktop player closes the pause with the key that opened it; leaving is TO MENU on the card.
      {"resume", [paused] { return paused && paused->IsShown(); }, [paused] { paused->Hide(); }},
      {"result", isResultShown,
       [ingame] {
         if (ingame) ingame->AskConfirmExit(0);
       }},
      {"pause", [paused] { return static_cast<bool>(paused); }, [paused] { paused->Show(); }},
  };
  // The keys reach the buttons only while a dialog or the result card is up; otherwise Space and Enter are
  // the finger.
  go.AddComponent<KeyboardNavigation>().isActive = [ingame, paused, isResultShown] {
    return (paused && paused->IsShown()) || (ingame && ingame->IsConfirmExitShown()) ||
           (RateUsPanel::instance && RateUsPanel::instance->IsShown()) || isResultShown();
  };
  auto& finger = go.AddComponent<KeyFinger>();
  finger.press = std::move(press);
  finger.release = std::move(release);
  finger.isAllowed = [paused, isResultShown, allowed = std::move(isFingerAllowed)] {
    return paused && !paused->IsShown() && !isResultShown() && (!allowed || allowed());
  };
  if (auto* authoring = engine.GetService<AuthoringOptions>()) finger.useSpace = !authoring->isJointDumpKey;
}

}  // namespace app
