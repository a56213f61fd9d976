/*
 * Builds the list of tricks and stickmen, the bonus crate and the goal banner from scene objects,
 * and hands their labels, icons and buttons to the components that run them. AddSelectionList
 * makes the list that the other functions rely on: AddMenuChoosing wraps it with the menu's
 * callbacks and shop button, while AddChoiceButton and CloseListByBackKey take a list that must
 * already exist. The rows are prefabs, so their building code runs once for each row created, not
 * while the panel is laid out. Button handlers hold a Ref to their component and test it before
 * the call, so a press after the component is gone does nothing.
 */
#include "app/scenes/ChoiceScreens.h"

#include <string>

#include "app/StickmanFactory.h"
#include "app/scenes/ShellScreens.h"
#include "app/scenes/UiBuilder.h"
#include "diving/StickmanPrefab.h"
#include "lang/MultiLanguage.h"
#include "modes/CrateUI.h"
#include "modes/GoalUI.h"
#include "modes/IngameUI.h"
#include "progress/GameConfig.h"
#include "shell/BackKey.h"
#include "shell/MenuUI.h"
#include "shell/RefusedPurchase.h"
#include "shell/SelectionList.h"
#include "shell/StickmanItem.h"
#include "shell/TrickItem.h"

namespace app {
namespace {

using namespace ui;
using Builder = UiBuilder;

// Over the in-game screens and the result card; under the pause panel and the dialogs of the shell.
// The list covers the in-game display and the pause button (it has its own way back and its own balance).
constexpr int kListDepth = kPauseDepth + 2, kCrateDepth = 62;
constexpr UiColor kBackdrop{0.02f, 0.07f, 0.18f, 0.82f};
// The in-game screens' measures these panels line up with.
constexpr float kGap = 16.f, kPauseHalfWidth = 42.f, kStatsCardHeight = 150.f;
constexpr glm::vec2 kRowSize{900.f, 250.f};
constexpr float kListWindow = 2.f * SelectionList::kRowPitch;  // two rows in view

// Falls back to language 0 when no GameConfig exists. The callers here set the result on a label
// once, at build time, so those captions keep the language that was current then.
std::string Words(const MultiLanguage::Table& table) {
  return MultiLanguage::Text(table, GameConfig::instance ? GameConfig::instance->GetLanguage() : 0);
}

// The price with its coin, the note of a refused purchase under it, the three marks at the row's right.
template <typename Item>
void PriceAndNote(Builder& b, GameObject& row, Item& item, engine::Ref<engine::Label>& price) {
  // The refusal component sits on the price's own object, while the note is a child of the row,
  // hidden until a purchase is refused. The price is aligned by its right end at 330 + 50 = 380
  // from the row's centre, so longer numbers grow to the left and push the coin along with them.
  GameObject& spot = b.Object("PriceSpot", row, {330.f, -70.f});
  auto& label = b.Outlined("Price", spot, {50.f, 0.f}, 34.f, kSun, 3.f, UiAlign::End);
  price = &label;
  b.CoinBefore(label, 30.f, 10.f);
  auto& refused = spot.AddComponent<RefusedPurchase>();
  auto& note = b.Outlined("Need", row, {300.f, -108.f}, 24.f, kCoral, 2.f);
  note.GetGameObject().SetActive(false);
  refused.note = &note;
  item.refused = &refused;
}

// The lock and both captioned marks share the spot {330, 60}, so the item must show no more than
// one of them at a time or they overlap. None is hidden here: a new row starts with all three on.
GameObject& Mark(Builder& b, GameObject& row, const char* name, const UiColor& color, const std::string& caption) {
  GameObject& mark = b.Object(name, row, {330.f, 60.f});
  b.Rect("Face", mark, {0.f, 0.f}, {170.f, 56.f}, color, 28.f);
  b.Outlined("Caption", mark, {0.f, 0.f}, 26.f, kWhite, 2.f).SetText(caption);
  return mark;
}

// The lock of a row not owned yet: the white glyph on a dark disc, so it reads on the light card.
GameObject& LockMark(Builder& b, GameObject& row) {
  // The corner radius of 32 is half the side of 64, which turns the square into a disc.
  GameObject& mark = b.Object("Lock", row, {330.f, 60.f});
  b.Rect("Disc", mark, {0.f, 0.f}, {64.f, 64.f}, kMuted, 32.f);
  b.Picture("Icon", mark, {0.f, 0.f}, "icon-lock", {40.f, 40.f});
  return mark;
}

// Gives both kinds of choosable row the same face and touch area. Positions inside a row count
// from its centre, so x runs from -450 to 450 and y from -125 to 125.
GameObject& RowCard(Builder& b, GameObject& row) {
  auto& card = row.AddComponent<engine::ColorRect>();
  card.SetSize(kRowSize);
  card.SetColor(kCard);
  card.SetCornerRadius(28.f);
  row.AddComponent<engine::TouchArea>();
  return row;
}

// The function given to the prefab fills an empty row object and stores each part in the
// TrickItem. It sets only the mark captions; the trick's name, description and price are left for
// the item to fill in.
engine::Prefab TrickRow() {
  return {"TrickItem", [](GameObject& row) {
            Builder b{row.GetScene()};
            RowCard(b, row);
            auto& item = row.AddComponent<TrickItem>();
            engine::Ref<TrickItem> self(&item);
            auto& button = row.AddComponent<engine::Button>();
            button.OnClick().Add([self] {
              if (self) self->SelectItem();
            });
            // The name's band runs from -410 to 150 (centre -130, width 560), which keeps it clear
            // of the marks, whose left edge is at 330 - 85 = 245.
            auto& nameBg = b.Rect("NameBG", row, {-130.f, 80.f}, {560.f, 62.f}, kDeep, 20.f);
            item.tuckNameBG = &nameBg;
            item.tuckName = &b.Outlined("Name", row, {-130.f, 80.f}, 34.f, kWhite, 3.f);
            item.tuckIcon = &b.Picture("Icon", row, {-350.f, -30.f}, "", {120.f, 120.f});
            auto& desc = b.Text("Desc", row, {-270.f, -30.f}, 22.f, kInk, UiAlign::Start);
            // The text starts at -270 and wraps at 480, so it ends at 210 and leaves 170 units for
            // the coin and price that end at 380. Past four lines it shrinks rather than running
            // out of the row.
            desc.SetWrap(true);
            desc.SetSize({480.f, 130.f});
            desc.SetMaxLines(4);
            desc.SetOverflow(engine::Label::Overflow::Shrink);
            item.tuckDesc = &desc;
            PriceAndNote(b, row, item, item.tuckPrice);
            item.lockIcon = &LockMark(b, row);
            item.objBase = &Mark(b, row, "Base", kSea, "OWNED");
            item.objSelect = &Mark(b, row, "Select", kLeaf, "IN USE");
          }};
}

// Has the same frame, price and marks as a trick's row, but three rated lines take the place of
// the wrapped description. SelectItem is again what a press on the row calls.
engine::Prefab StickmanRowPrefab() {
  return {"StickmanItem", [](GameObject& row) {
            Builder b{row.GetScene()};
            RowCard(b, row);
            auto& item = row.AddComponent<StickmanItem>();
            engine::Ref<StickmanItem> self(&item);
            auto& button = row.AddComponent<engine::Button>();
            button.OnClick().Add([self] {
              if (self) self->SelectItem();
            });
            auto& nameBg = b.Rect("NameBG", row, {-130.f, 80.f}, {560.f, 62.f}, kDeep, 20.f);
            item.stickNameBG = &nameBg;
            item.stickName = &b.Outlined("Name", row, {-130.f, 80.f}, 34.f, kWhite, 3.f);
            // The picture at its own size, in a holder that fits the figure to the row.
            GameObject& holder = b.Object("IconSpot", row, {-350.f, -40.f});
            // The scale is on the holder, so the picture's own size can change with the figure and
            // still be reduced: a 120-unit picture shows 84 units wide.
            holder.GetTransform().SetLocalScale(glm::vec3(0.7f));
            item.stickIcon = &b.Picture("Icon", holder, {0.f, 0.f}, "", {120.f, 120.f});
            item.stickDesc = &b.Text("Desc", row, {-130.f, -110.f}, 18.f, kMuted);
            const float captionX = -270.f, valueX = 0.f;
            const float ys[3] = {10.f, -35.f, -80.f};
            // These arrays hold pointers to the item's own Ref fields, so the loop's assignments
            // fill the item itself. The two arrays and the heights must keep the same order: index
            // 1 pairs lbJump with Jump at y -35.
            engine::Ref<engine::Label>* captions[3] = {&item.lbDiff, &item.lbJump, &item.lbRotate};
            engine::Ref<engine::Label>* values[3] = {&item.Difficulty, &item.Jump, &item.Rotate};
            for (int i = 0; i < 3; ++i) {
              *captions[i] = &b.Text("Caption", row, {captionX, ys[i]}, 24.f, kMuted, UiAlign::Start);
              *values[i] = &b.Outlined("Rating", row, {valueX, ys[i]}, 26.f, kInk, 0.f, UiAlign::Start);
            }
            PriceAndNote(b, row, item, item.stickPrice);
            item.Lock = &LockMark(b, row);
            item.Base = &Mark(b, row, "Base", kSea, "OWNED");
            item.Select = &Mark(b, row, "Select", kLeaf, "IN USE");
          }};
}

// A heading between rows. It takes the full row size so that it fills a grid cell like the others,
// but it has no button and cannot be chosen.
engine::Prefab TitleRow() {
  return {"TitleCharacter", [](GameObject& row) {
            Builder b{row.GetScene()};
            row.AddComponent<engine::Widget>().SetSize(kRowSize);
            b.Outlined("TitleText", row, {0.f, 0.f}, 54.f, kSun, 4.f).SetText(Words(MultiLanguage::INGAME_SELECT_STICKMAN));
          }};
}

}  // namespace

// Reaches only the BackKey components that exist at the time of the call, so call it after they
// are added. The step goes in at the front, and a step inserted there later would come before it.
// Its action uses the list without a test and relies on the condition having just returned true.
void CloseListByBackKey(GameObject& root, SelectionList& list) {
  engine::Ref<SelectionList> target(&list);
  for (BackKey* back : root.GetScene().FindObjectsOfType<BackKey>(true))
    back->steps.insert(back->steps.begin(), BackKey::Step{"choosing list", [target] { return target && target->IsShown(); },
                                                          [target] { target->HideTrickList(); }});
}

SelectionList& AddMenuChoosing(GameObject& root, GameObject& menuScreen, MenuUI& menu, const engine::Resources* resources) {
  // The ratings come from the stickman templates, as in the one-player scene (no diver is built here).
  std::vector<StickmanPrefab> stickmen;
  // With no resources the loop does not run and the list gets no stickmen. A template that fails
  // to load is skipped, so a position in the vector need not equal the id: if id 1 fails, id 2
  // lands at index 1. That is why the id is stored with each entry.
  for (int id = 0; resources && id < StickmanFactory::kStickmanCount; ++id)
    if (const auto found = StickmanFactory::LoadTemplate(*resources, id))
      stickmen.push_back({id, found->difficulty, found->mass, found->acceleration, {}});
  SelectionList& list = AddSelectionList(root, stickmen);
  list.closeWithInterstitial = false;
  // Both choices only write the id to GameConfig; with no GameConfig the choice is dropped.
  list.chooseStickman = [](int id) {
    if (GameConfig::instance) GameConfig::instance->SetcurrentStickmanID(id);
  };
  list.chooseTrick = [](int id) {
    if (GameConfig::instance) GameConfig::instance->SetcurrentTuckID(id);
  };
  engine::Ref<MenuUI> target(&menu);
  // This and onClosed are a pair: the menu hidden on opening comes back only through the closing
  // callback, so a change to one needs the other.
  list.onOpened = [target] {
    if (target) target->HideMenuScreen();
  };
  list.onClosed = [target] {
    if (target) target->ShowMenuScreen();
  };
  Builder b{root.GetScene()};
  engine::Ref<SelectionList> opener(&list);
  auto& shop = b.Button("ButtonShop", menuScreen, {0.f, -262.f}, {440.f, 80.f}, kOrange, [opener] {
    if (opener) opener->LoadSticksList();
  });
  auto& caption = b.Outlined("Caption", shop.GetGameObject(), {0.f, 0.f}, 36.f, kWhite, 3.f);
  caption.SetText(Words(MultiLanguage::MENU_SHOP));
  caption.SetOverflow(engine::Label::Overflow::Shrink);
  caption.SetSize({400.f, 60.f});
  return list;
}

// The choice and open/close callbacks are left for the caller to set before the list is first
// opened. The panel is built while active and switched off as the last step.
SelectionList& AddSelectionList(GameObject& root, const std::vector<StickmanPrefab>& stickmen) {
  Builder b{root.GetScene()};
  GameObject& panel = b.PanelObject("PanelSticks", root, kListDepth);
  auto& list = panel.AddComponent<SelectionList>();
  list.PanelSticks = &panel;
  // The stretch anchor makes the dim cover the whole canvas, whatever its shape, and its touch
  // area keeps presses beside the rows from reaching the screens below.
  auto& dim = b.Rect("Dim", panel, {0.f, 0.f}, {1280.f, 720.f}, kBackdrop);
  dim.SetAnchor(UiAnchor::Stretch(UiAnchor::Target::Canvas));
  dim.GetGameObject().AddComponent<engine::TouchArea>();
  auto& title = b.Outlined("ListTitle", panel, {0.f, 0.f}, 54.f, kWhite, 4.f);
  title.SetText(Words(MultiLanguage::INGAME_SELECT_TRICK));
  title.SetAnchor(UiAnchor::Pin(UiAnchor::Target::Canvas, {0.5f, 1.f}, {0.f, -50.f}));
  list.title = &title;
  engine::Ref<SelectionList> target(&list);
  GameObject& corner = b.Pinned("BackSpot", panel, {0.f, 1.f}, {80.f, -60.f});
  auto& back = b.Button("ButtonBack", corner, {0.f, 0.f}, {84.f, 84.f}, kCoral, [target] {
    if (target) target->HideTrickList();
  });
  b.Picture("Icon", back.GetGameObject(), {0.f, 0.f}, "icon-back", {50.f, 50.f});
  AddBalanceCard(panel, kMargin);  // in the top corner, above the rows
  // The card comes with the in-game display's depth: raised over this list's backdrop.
  for (int i = 0; i < panel.GetTransform().GetChildCount(); ++i) {
    // The card is found by its name among the panel's direct children, so this must run after
    // AddBalanceCard and depends on that name staying "Balance". The order is then backdrop, rows
    // one above it, balance two above it.
    GameObject& child = panel.GetTransform().GetChild(i)->GetGameObject();
    if (child.GetName() == "Balance")
      if (auto* balance = child.GetComponent<engine::Panel>()) balance->SetDepth(kListDepth + 2);
  }

  // The rows scroll up and down in a clipped window under the title.
  GameObject& view = b.PanelObject("ScrollView", panel, kListDepth + 1);
  view.GetTransform().SetLocalPosition({0.f, -40.f, 0.f});
  auto& clip = *view.GetComponent<engine::Panel>();
  clip.SetClipping(true);
  // The clip is 20 wider than a row, which leaves 10 units free on each side, and exactly two row
  // pitches high.
  clip.SetClipSize({kRowSize.x + 20.f, kListWindow});
  auto& scroll = view.AddComponent<engine::ScrollView>();
  scroll.SetMovement(engine::ScrollView::Movement::Vertical);
  // Centre of the first row, measured from the window's centre. With a pitch P the window is 2P
  // high, so this is P - P/2 = P/2, and the first cell's upper edge meets the top of the window.
  const float topRow = kListWindow * 0.5f - SelectionList::kRowPitch * 0.5f;
  GameObject& gridObject = b.Object("Grid", view, {0.f, topRow});
  auto& grid = gridObject.AddComponent<engine::Grid>();
  grid.SetArrangement(engine::Grid::Arrangement::Vertical);
  grid.SetCellSize({kRowSize.x, SelectionList::kRowPitch});
  list.gridStickman = &grid;
  list.topRowY = topRow;
  list.trickItem = TrickRow();
  list.stickmanItem = StickmanRowPrefab();
  list.objTitleCharacter = TitleRow();
  // The values are copied into the list's own entries, so the caller's vector may go away
  // afterwards, as the local one in AddMenuChoosing does.
  for (const StickmanPrefab& s : stickmen) list.stickmen.push_back({s.stickid, s.difficulty, s.mass, s.acceleration});
  list.colors = {kDeep, kLeaf, kMuted};
  panel.SetActive(false);
  return list;
}

void AddChoiceButton(GameObject& preparePanel, SelectionList& list) {
  Builder b{preparePanel.GetScene()};
  // In the top strip, the round's card's twin on the other side of the pause button: clear of the play area,
  // so no press meant for the diver lands on it.
  constexpr glm::vec2 kSize{170.f, 92.f};
  // The pause button ends 42 right of centre; with the gap of 16 and half the width, 85, the
  // centre is at 143 and the left edge at 58. The top edge sits one margin below the top of the
  // screen.
  const glm::vec2 at{kPauseHalfWidth + kGap + kSize.x * 0.5f, -kMargin - kSize.y * 0.5f};
  GameObject& spot = b.Pinned("ChoiceSpot", preparePanel, {0.5f, 1.f}, at);
  engine::Ref<SelectionList> target(&list);
  auto& choose = b.Button("ButtonTricks", spot, {0.f, 0.f}, kSize, kOrange, [target] {
    if (target) target->LoadTricksList();
  });
  auto& caption = b.Outlined("Caption", choose.GetGameObject(), {0.f, 0.f}, 28.f, kWhite, 2.f);
  caption.SetText(Words(MultiLanguage::INGAME_SELECT_TRICK));
  caption.SetMaxLines(2);
  caption.SetOverflow(engine::Label::Overflow::Shrink);
  caption.SetSize({150.f, 80.f});
}

void AddCratePanel(GameObject& root, IngameUI& ui) {
  Builder b{root.GetScene()};
  // A card over the play screen, beside the in-game screens rather than among them.
  GameObject& panel = b.PanelObject("CrateUI", root, kCrateDepth);
  // The component goes on the root and not on the panel, so it stays active while the panel it
  // shows and hides is off.
  auto& crate = root.AddComponent<CrateUI>();
  crate.panel = &panel;
  // No dim that takes touches: the screen around the card still starts the next jump.
  GameObject& card = b.Rect("Card", panel, {0.f, 0.f}, {560.f, 400.f}, kCard, 30.f).GetGameObject();
  // A square strip behind the rounded header fills out its lower corners: the header covers 120 to
  // 200 and the strip 125 to 155.
  b.Rect("HeaderFoot", card, {0.f, 140.f}, {560.f, 30.f}, kOrange);
  b.Rect("Header", card, {0.f, 160.f}, {560.f, 80.f}, kOrange, 30.f);
  crate.labelTitle = &b.Outlined("CrateTitle", card, {0.f, 160.f}, 42.f, kWhite, 3.f);
  crate.labelNumCoin = &b.Outlined("NumCoin", card, {20.f, 60.f}, 64.f, kSun, 4.f);
  b.CoinBefore(*crate.labelNumCoin, 56.f, 14.f);
  auto& desc = b.Text("Desc", card, {0.f, -20.f}, 28.f, kInk);
  desc.SetOverflow(engine::Label::Overflow::Shrink);
  desc.SetSize({500.f, 44.f});
  crate.labelDescCoin = &desc;
  engine::Ref<CrateUI> target(&crate);
  auto& ok = b.Button("ButtonOK", card, {-130.f, -130.f}, {220.f, 80.f}, kLeaf, [target] {
    if (target) target->Hide();
  });
  b.Outlined("Caption", ok.GetGameObject(), {0.f, 0.f}, 38.f, kWhite, 3.f).SetText(Words(MultiLanguage::MENU_OK));
  auto& twice = b.Button("ButtonDouble", card, {130.f, -130.f}, {220.f, 80.f}, kOrange, [target] {
    if (target) target->ViewClipDouble();
  });
  b.Picture("Icon", twice.GetGameObject(), {-80.f, 0.f}, "icon-video", {44.f, 44.f});
  // The caption's box spans -41 to 89 inside the button, clear of the video icon that ends at -58.
  // Its text is not set here, unlike the OK caption; the crate gets the label to fill in.
  auto& caption = b.Outlined("Caption", twice.GetGameObject(), {24.f, 0.f}, 30.f, kWhite, 3.f);
  caption.SetOverflow(engine::Label::Overflow::Shrink);
  caption.SetSize({130.f, 50.f});
  crate.labelDoubleup = &caption;
  crate.viewVideoButton = &twice.GetGameObject();
  panel.SetActive(false);
  ui.CrateUI = &crate;
}

void AddGoalBanner(GameObject& preparePanel, IngameUI& ui) {
  Builder b{preparePanel.GetScene()};
  auto& goal = preparePanel.AddComponent<GoalUI>();
  // In the right column under the jump's card, shown with it while the diver stands (the play area and the
  // flight stay clear); it slides in from the left.
  constexpr glm::vec2 kSize{380.f, 104.f};
  // Adds up the column above: the balance's top and height, a gap, the jump's card and another
  // gap. The card's height of 150 is repeated here by hand, so a change to the jump's card in the
  // in-game screens must be made here too.
  const float top = kBalanceTop + kBalanceCardSize.y + kGap + kStatsCardHeight + kGap;
  GameObject& spot = b.Pinned("GoalSpot", preparePanel, {1.f, 1.f}, {-kMargin - kSize.x * 0.5f, -top - kSize.y * 0.5f});
  // The pinned spot holds the place on the screen and the card moves inside it, so the slide can
  // run in plain local offsets without fighting the anchor.
  GameObject& card = b.Object("GoalCard", spot);
  card.AddComponent<engine::Widget>().SetSize(kSize);
  b.Rect("Shade", card, {0.f, 0.f}, kSize, kShade, 18.f);
  auto& desc = b.Text("Desc", card, {-178.f, 0.f}, 22.f, kWhite, UiAlign::Start);
  desc.SetWrap(true);
  desc.SetMaxLines(3);
  desc.SetSize({250.f, 96.f});
  desc.SetOverflow(engine::Label::Overflow::Shrink);
  goal.goalDesc = &desc;
  auto& reward = b.Outlined("Reward", card, {160.f, 24.f}, 28.f, kSun, 2.f, UiAlign::End);
  goal.goalReward = &reward;
  b.CoinBefore(reward, 24.f, 6.f);
  goal.tickIcon = &b.Picture("Tick", card, {120.f, -26.f}, "v", {30.f, 30.f}).GetGameObject();
  engine::Ref<GoalUI> target(&goal);
  auto& close = b.Button("ButtonCloseGoal", card, {162.f, -28.f}, {34.f, 34.f}, kCoral, [target] {
    if (target) target->TweenBackGoal();
  });
  b.Picture("Icon", close.GetGameObject(), {0.f, 0.f}, "icon-back", {22.f, 22.f});
  // Slides from 60 units left of the resting place to {0, 0, 0} in the spot. GoalUI holds this
  // tween and its close button calls TweenBackGoal.
  auto& slide = card.AddComponent<engine::TweenPosition>();
  slide.SetFrom({-60.f, 0.f, 0.f});
  slide.SetTo({0.f, 0.f, 0.f});
  slide.SetDuration(0.35f);
  slide.SetEase(engine::Ease::OutCubic);
  goal.goaltweener = &slide;
  ui.GoalUI = &goal;
}

}  // namespace app
