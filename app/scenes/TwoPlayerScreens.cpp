/*
 * Builds three hidden panels under one root and wires them both ways to their controllers. Each
 * builder adds the controller component to its panel, registers it in IngameUI, then stores
 * pointers to labels, fields and icons in the controller, so later code can fill them without
 * searching the scene. Clicks and typed text travel back through callbacks that hold a Ref and
 * test it first, so an empty Ref makes the event do nothing. Code that reads the IngameUI fields,
 * such as the scene's hook on the result panel, has to run after these builders.
 */
#include "app/scenes/TwoPlayerScreens.h"

#include <string>

#include "app/scenes/UiBuilder.h"
#include "modes/IngameUI.h"
#include "modes/MenuSelect2PUI.h"
#include "modes/UIDoneJump2P.h"
#include "modes/UIPlaying2P.h"

namespace app {
namespace {

using namespace ui;
using Builder = UiBuilder;

// The selection and result lie over the playing overlay, and all three stay below kPauseDepth
// (80), so the pause, exit and rate-us panels can cover them.
constexpr int kOverlayDepth = 12, kSelectionDepth = 40, kResultDepth = 50;
constexpr float kColumnX = 330.f;  // each player's column this far from the middle, on its own half
// Centred 330 out, a card 440 wide spans 110 to 550 on its side, which leaves a strip 220 wide in
// the middle for the 170 wide time and play buttons.
constexpr glm::vec2 kColumnSize{440.f, 470.f};
// Which finger, key and controller belong to whom, shown under each column.
constexpr const char* kSeatHints[2] = {"LEFT HALF  -  LEFT SHIFT / Z  -  PAD 1",
                                       "RIGHT HALF  -  RIGHT SHIFT / M  -  PAD 2"};

// Returns the panel, not the dim rectangle: content hung under the rectangle would have its alpha
// multiplied by the dim's 0.45. The stretch anchor ties the rectangle to the canvas rather than to
// the 1280 by 720 layout size.
GameObject& Dimmed(Builder& b, GameObject& root, const char* name, int depth) {
  GameObject& panel = b.PanelObject(name, root, depth);
  auto& dim = b.Rect("Dim", panel, {0.f, 0.f}, {1280.f, 720.f}, kDim);
  dim.SetAnchor(UiAnchor::Stretch(UiAnchor::Target::Canvas));
  dim.GetGameObject().AddComponent<engine::TouchArea>();  // no touch reaches the divers below
  return panel;
}

// The player must be 0 or 1, since it indexes the screen's per-player arrays and the seat hints as
// well as choosing the side.
void AddSelectionColumn(Builder& b, GameObject& panel, MenuSelect2PUI& screen, int player) {
  const float side = player == 0 ? -1.f : 1.f;
  GameObject& card =
      b.Rect("Player" + std::to_string(player + 1), panel, {side * kColumnX, 20.f}, kColumnSize, kCard, 28.f)
          .GetGameObject();
  b.Rect("Header", card, {0.f, 195.f}, {kColumnSize.x, 80.f}, player == 0 ? kSea : kCoral, 28.f);
  auto& box = b.Rect("NameBox", card, {0.f, 195.f}, {360.f, 58.f}, kWhite, 14.f);
  auto& name = b.Text("Name", box.GetGameObject(), {0.f, 0.f}, 32.f, kInk);
  box.GetGameObject().AddComponent<engine::TouchArea>();
  auto& field = box.GetGameObject().AddComponent<engine::InputField>();
  field.SetLabel(&name);
  screen.nameFields[player] = &field;
  engine::Ref<MenuSelect2PUI> target(&screen);
  field.OnChange().Add([target, player](const std::string& text) {
    if (target) target->OnChangeName(player, text);
  });
  // Submitting goes to the same handler as each change, so OnChangeName can receive the same text
  // twice.
  field.OnSubmit().Add([target, player](const std::string& text) {
    if (target) target->OnChangeName(player, text);
  });
  // Both columns begin with icon 0; the stored pointer lets the screen replace the picture later.
  auto& icon = b.Picture("Icon", card, {0.f, 70.f}, MenuSelect2PUI::IconOf(0), {120.f, 120.f});
  screen.icons[player] = &icon;
  auto& stick = b.Button("ButtonStickman", card, {0.f, -45.f}, {360.f, 70.f}, kSea, [target, player] {
    if (target) target->ChangeStickman(player);
  });
  screen.stickNames[player] = &b.Outlined("Caption", stick.GetGameObject(), {0.f, 0.f}, 32.f, kWhite, 3.f);
  auto& tuck = b.Button("ButtonTuck", card, {0.f, -135.f}, {360.f, 70.f}, kDeep, [target, player] {
    if (target) target->ChangeTuck(player);
  });
  screen.tuckNames[player] = &b.Outlined("Caption", tuck.GetGameObject(), {0.f, 0.f}, 32.f, kWhite, 3.f);
  b.Text("Controls", card, {0.f, -205.f}, 18.f, kMuted).SetText(kSeatHints[player]);
}

// The controller has to exist before the columns are built, because they write their widgets into
// it and bind their callbacks to it.
void AddSelection(Builder& b, GameObject& root, IngameUI& ui) {
  GameObject& panel = Dimmed(b, root, "MenuSelect2PUI", kSelectionDepth);
  auto& screen = panel.AddComponent<MenuSelect2PUI>();
  screen.ingameUI = &ui;
  ui.Select2P = &screen;
  for (int player = 0; player < 2; ++player) AddSelectionColumn(b, panel, screen, player);
  engine::Ref<MenuSelect2PUI> target(&screen);
  auto& time = b.Button("ButtonTime", panel, {0.f, 120.f}, {170.f, 80.f}, kOrange, [target] {
    if (target) target->ChangeDuration();
  });
  screen.lbTime = &b.Outlined("Caption", time.GetGameObject(), {0.f, 0.f}, 38.f, kWhite, 3.f);
  auto& play = b.Button("ButtonPlay", panel, {0.f, 0.f}, {170.f, 96.f}, kLeaf, [target] {
    if (target) target->Play2P();
  });
  b.Outlined("Caption", play.GetGameObject(), {0.f, 0.f}, 40.f, kWhite, 3.f).SetText("PLAY");
  auto& maps = b.Button("ButtonMaps", panel, {0.f, -120.f}, {96.f, 84.f}, kSea, [target] {
    if (target) target->ShowMap2P();
  });
  b.Picture("Icon", maps.GetGameObject(), {0.f, 0.f}, "icon-more", {50.f, 50.f});
  panel.SetActive(false);
}

// Uses a plain panel instead of Dimmed, since a touch area across the whole canvas would keep
// fingers from the players' halves during play.
void AddOverlay(Builder& b, GameObject& root, IngameUI& ui) {
  GameObject& panel = b.PanelObject("UIPlaying2P", root, kOverlayDepth);
  auto& overlay = panel.AddComponent<UIPlaying2P>();
  ui.UI2P = &overlay;
  // Beside the shell's pause button at the top centre.
  GameObject& clock = b.Card("TimeCard", panel, {0.5f, 1.f}, {140.f, -kMargin - 46.f}, {150.f, 92.f});
  overlay.lbTimeRun = &b.Outlined("lbTimeRun", clock, {0.f, 0.f}, 60.f, kWhite, 4.f);

  // ResultOK and ResultFail sit on the same spot, so showing one means hiding the other.
  GameObject& ok = b.Object("ResultOK", panel, {0.f, 150.f});
  b.Rect("Back", ok, {0.f, 0.f}, {420.f, 110.f}, {0.09f, 0.55f, 0.2f, 0.85f}, 24.f);
  b.Text("FlipsCaption", ok, {-100.f, 26.f}, 24.f, kWhite).SetText("FLIPS");
  b.Text("EntryCaption", ok, {100.f, 26.f}, 24.f, kWhite).SetText("ENTRY");
  overlay.lbFlips = &b.Outlined("lbFlips", ok, {-100.f, -16.f}, 46.f, kWhite, 3.f);
  overlay.lbEntry = &b.Outlined("lbEntry", ok, {100.f, -16.f}, 46.f, kWhite, 3.f);
  overlay.ResultOK = &ok;
  GameObject& fail = b.Object("ResultFail", panel, {0.f, 150.f});
  b.Rect("Back", fail, {0.f, 0.f}, {300.f, 100.f}, {0.8f, 0.1f, 0.1f, 0.85f}, 24.f);
  b.Outlined("Text", fail, {0.f, 0.f}, 50.f, kWhite, 3.f).SetText("FAIL!");
  overlay.ResultFail = &fail;

  GameObject& tutorial = b.Object("Tutorial", panel, {0.f, -60.f});
  for (int player = 0; player < 2; ++player) {
    const float side = player == 0 ? -1.f : 1.f;
    // 320 is a quarter of the 1280 layout width, so each plate is centred on its player's half and
    // spans 80 to 560 from the middle.
    b.Rect("Half", tutorial, {side * 320.f, 0.f}, {480.f, 150.f}, kShade, 24.f);
    auto& name = b.Outlined("Name", tutorial, {side * 320.f, 30.f}, 40.f, kSun, 3.f);
    (player == 0 ? overlay.lbP1Name : overlay.lbP2Name) = &name;
    b.Text("Hint", tutorial, {side * 320.f, -30.f}, 24.f, kWhite).SetText("HOLD TO AIM, RELEASE TO JUMP, TAP TO TUCK");
  }
  overlay.Tutorial = &tutorial;
  engine::Ref<IngameUI> screens(&ui);
  auto& back = b.Button("BackButton", panel, {0.f, 0.f}, {84.f, 84.f}, kOrange, [screens] {
    if (screens) screens->AskConfirmExit(2);
  });
  // The button returned is only the face. Moving or hiding that alone would leave the darker foot
  // behind, so the parent holding both is positioned and handed to the overlay.
  GameObject& whole = Builder::Whole(back);
  whole.GetTransform().SetLocalPosition({0.f, -260.f, 0.f});
  b.Picture("Icon", back.GetGameObject(), {0.f, 0.f}, "icon-back", {50.f, 50.f});
  overlay.BackButton = &whole;
  // The tutorial is left active inside the hidden panel, so it appears with the panel unless other
  // code has hidden it.
  ok.SetActive(false);
  fail.SetActive(false);
  panel.SetActive(false);
}

void AddResultColumn(Builder& b, GameObject& panel, UIDoneJump2P& result, int player) {
  const float side = player == 0 ? -1.f : 1.f;
  GameObject& card =
      b.Rect("Player" + std::to_string(player + 1), panel, {side * 250.f, 0.f}, {400.f, 380.f}, kCard, 28.f)
          .GetGameObject();
  b.Rect("Header", card, {0.f, 150.f}, {400.f, 80.f}, player == 0 ? kSea : kCoral, 28.f);
  result.lbName[player] = &b.Outlined("Name", card, {0.f, 150.f}, 38.f, kWhite, 3.f);
  const char* captions[3] = {"FLIPS", "ENTRY", "POINTS"};
  // Pointers to the controller's own Refs let one loop fill three separate fields. Their order
  // must match the captions, or a number lands beside the wrong word.
  engine::Ref<engine::Label>* values[3] = {&result.lbFlips[player], &result.lbEntry[player], &result.lbTotal[player]};
  for (int row = 0; row < 3; ++row) {
    // Rows fall at 60, -20 and -100, below the header, whose lower edge is at 110, and inside the
    // card, which ends at -190.
    const float y = 60.f - row * 80.f;
    // The caption grows right from -160 and the value grows left from 160, so longer numbers
    // extend inward and both keep 40 from the card's edges.
    b.Text("Caption", card, {-160.f, y}, 30.f, kMuted, UiAlign::Start).SetText(captions[row]);
    *values[row] = &b.Outlined("Value", card, {160.f, y}, 44.f, row == 2 ? kGold : kInk, 0.f, UiAlign::End);
  }
}

void AddResult(Builder& b, GameObject& root, IngameUI& ui) {
  GameObject& panel = Dimmed(b, root, "UIDoneJump2P", kResultDepth);
  auto& result = panel.AddComponent<UIDoneJump2P>();
  result.ingameUI = &ui;
  ui.PanelDoneJump2P = &result;
  result.lbWinner = &b.Outlined("lbWinner", panel, {0.f, 228.f}, 50.f, kSun, 4.f);  // under the pause button
  for (int player = 0; player < 2; ++player) AddResultColumn(b, panel, result, player);
  result.lbCollected = &b.Outlined("lbCollected", panel, {0.f, -218.f}, 36.f, kWhite, 3.f);
  // The coin's centre ends up 10 + 16 = 26 left of the text's edge. As a child of the label it
  // also shows and hides with it.
  b.CoinBefore(*result.lbCollected, 32.f, 10.f);
  engine::Ref<UIDoneJump2P> target(&result);
  auto& again = b.Button("ButtonMap2P", panel, {-120.f, -290.f}, {200.f, 80.f}, kLeaf, [target] {
    if (target) target->ShowMap2P();
  });
  b.Outlined("Caption", again.GetGameObject(), {0.f, 0.f}, 30.f, kWhite, 3.f).SetText("2 PLAYERS");
  auto& single = b.Button("ButtonPlay1P", panel, {120.f, -290.f}, {200.f, 80.f}, kSea, [target] {
    if (target) target->Play1PMode();
  });
  b.Outlined("Caption", single.GetGameObject(), {0.f, 0.f}, 30.f, kWhite, 3.f).SetText("1 PLAYER");
  panel.SetActive(false);
}

}  // namespace

// The builder lives only for this call, so callbacks must not capture it.
void AddTwoPlayerScreens(GameObject& root, IngameUI& ui) {
  Builder b{root.GetScene()};
  AddOverlay(b, root, ui);
  AddSelection(b, root, ui);
  AddResult(b, root, ui);
}

}  // namespace app
