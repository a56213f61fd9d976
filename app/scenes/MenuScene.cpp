// The menu scene "MenuGame": the title over cross-fading views of the diving sites, the play buttons, the
// coin counter, the switches and settings, the map list with its shop, and the daily bonus; MenuUI runs it.
#include <string>

#include "app/scenes/AppObjects.h"
#include "app/scenes/ChoiceScreens.h"
#include "app/scenes/PromotionScreens.h"
#include "app/scenes/SceneBuilders.h"
#include "app/scenes/ShellScreens.h"
#include "app/scenes/UiBuilder.h"
#include "engine/core/Core.h"
#include "engine/resources/Resources.h"
#include "lang/MenuUILang.h"
#include "lang/MultiLanguage.h"
#include "monetization/CMP.h"
#include "progress/GameConfig.h"
#include "shell/BackKey.h"
#include "shell/DailyBonusUI.h"
#include "shell/ItemDaily.h"
#include "shell/KeyboardNavigation.h"
#include "shell/MapItem.h"
#include "shell/MapUI.h"
#include "shell/MenuUI.h"
#include "shell/PlayTweensOnEnable.h"
#include "shell/PlayerCoinShow.h"
#include "shell/RandomRewardUI.h"
#include "shell/RateUsPanel.h"
#include "shell/RefusedPurchase.h"
#include "shell/SelectionList.h"

namespace app {
namespace {

using namespace ui;

// Panels stack by these numbers, the background lowest and the bonus on top. The map list takes
// two levels, since MapList puts its chrome at kMapListDepth + 1, so 6 is in use as well as 5. The
// random reward takes its depth from RandomRewardUI instead.
constexpr int kBackgroundDepth = -10, kMenuDepth = 0, kMapListDepth = 5, kSettingsDepth = 20, kBonusDepth = 30;
constexpr float kBackgroundSeconds = 7.f;  // between two changes of the background
// Keep this below kBackgroundSeconds, so that one fade is over before the next change is due: a
// fade that starts with the change leaves 7 - 1.6 = 5.4 seconds of still picture.
constexpr float kBackgroundFade = 1.6f;
// The sites the menu's background shows, each a view of the whole site as its map icon draws it.
const char* const kBackgroundSites[] = {"0", "3", "5", "7", "9"};

// Falls back to language slot 0 when there is no GameConfig. The slot is read on each call, so a
// text set through Words keeps the language of the moment it was built.
int Language() { return GameConfig::instance ? GameConfig::instance->GetLanguage() : 0; }
std::string Words(const MultiLanguage::Table& table) { return MultiLanguage::Text(table, Language()); }

// Builds the menu's screens and hands each widget the logic needs to MenuUI, MenuUILang or the
// screen's own component. It is a local of BuildMenuScene and gone before the first click, so a
// handler must capture Refs or plain values by copy, never this.
struct MenuBuilder {
  UiBuilder b;
  MenuUI& menu;
  // Not passed by BuildMenuScene, which gives only b and menu; this initializer fills it from
  // menu, so it must stay declared after menu.
  engine::Ref<MenuUI> target{&menu};

  // Runs a handler of the menu if it is still there when the button is clicked.
  std::function<void()> Call(void (MenuUI::*handler)()) {
    return [t = target, handler] {
      if (t) (t.Get()->*handler)();
    };
  }

  // The play buttons open the map list of their mode.
  std::function<void()> OpenList(int players) {
    // Stores the Ref and the number, and looks up MapUI only at the click, so the list may be
    // assigned after the button is made. A number other than 2 opens the one-player list.
    return [t = target, players] {
      if (!t || !t->MapUI) return;
      if (players == 2) t->MapUI->ShowMapUI2P();
      else t->MapUI->ShowMapUI1P();
    };
  }

  engine::Button& IconButton(const std::string& name, GameObject& parent, glm::vec2 at, UiColor color,
                             const std::string& icon, std::function<void()> onClick, float size = 88.f) {
    // The icon takes 62% of the button's side: about 55 units on the default 88, about 40 on the
    // 64-unit close button. It is a child of the button and so moves and hides with it.
    auto& button = b.Button(name, parent, at, {size, size}, color, std::move(onClick));
    b.Picture("Icon", button.GetGameObject(), {0.f, 0.f}, icon, glm::vec2(size * 0.62f));
    return button;
  }
  // An "off" mark over a switch's icon, shown while the switch is off.
  engine::Widget& OffMark(engine::Button& button) {
    // At 70 units the mark fits both the 88-unit menu switches and the 72-unit switch of the
    // settings row. It starts hidden, and the caller must pass it on to the menu, which has no
    // other handle on it.
    auto& mark = b.Picture("Off", button.GetGameObject(), {0.f, 0.f}, "icon-off", {70.f, 70.f});
    mark.GetGameObject().SetActive(false);
    return mark;
  }
  // Built twice, on the main screen and on the map list's chrome, each time with its own
  // PlayerCoinShow, so neither counter depends on the other screen being open.
  void CoinCounter(GameObject& parent) {
    GameObject& card = b.CornerCard("CoinCard", parent, {1.f, 1.f}, {230.f, 76.f});
    b.Coin(card, {-78.f, 0.f}, 48.f);
    auto& show = card.AddComponent<PlayerCoinShow>();
    auto& label = b.Outlined("LabelPlayerCoin", card, {92.f, 0.f}, 40.f, kWhite, 3.f, UiAlign::End);
    // From the coin to the card's edge: a nine-digit balance shrinks to fit instead of running over the coin.
    label.SetSize({138.f, 60.f});
    // The text ends at x = 92 and may reach 138 units to the left, to x = -46, which is just right
    // of the coin centred at -78. A larger coin or a wider label needs these numbers worked out
    // again.
    label.SetOverflow(engine::Label::Overflow::Shrink);
    show.LabelPlayerCoin = &label;
  }

  void Background(GameObject& root) {
    GameObject& panel = b.PanelObject("Background", root, kBackgroundDepth);
    auto layer = [&](const char* name) -> engine::Sprite& {
      auto& s = b.Picture(name, panel, {0.f, 0.f}, kBackgroundSites[0], {1280.f, 720.f});
      s.SetAnchor(UiAnchor::Stretch(UiAnchor::Target::Canvas));
      return s;
    };
    // Both layers fill the canvas and start with the first site. Layer 2 is made second and so
    // lies over layer 1; only it has a fade, from 1 to 0, so a change shows as layer 2 clearing
    // away to uncover layer 1. Swapping the two would hide the effect.
    menu.BG_layer1 = &layer("BG_layer1");
    menu.BG_layer2 = &layer("BG_layer2");
    auto& fade = menu.BG_layer2->GetGameObject().AddComponent<engine::TweenAlpha>();
    fade.SetFrom(1.f);
    fade.SetTo(0.f);
    fade.SetDuration(kBackgroundFade);
    fade.SetEase(engine::Ease::InOutSine);
    // Off until a change of background needs it; left on, it would run as the scene opens. The
    // menu reaches it through twaBG2.
    fade.SetEnabled(false);
    menu.twaBG2 = &fade;
    for (const char* site : kBackgroundSites) menu.BG.push_back(site);
    // A soft band behind the title and one along the foot, so the texts read on any site.
    auto& top = b.Rect("TopShade", panel, {0.f, 0.f}, {4000.f, 280.f}, {0.02f, 0.08f, 0.2f, 0.28f});
    // The pin holds the band's centre, so the offset is half its height: 280 high and 140 below
    // the top edge covers exactly the top 280 units. The foot band does the same with 150 and 75.
    // The width of 4000 covers screens much wider than 1280.
    top.SetAnchor(UiAnchor::Pin(UiAnchor::Target::Canvas, {0.5f, 1.f}, {0.f, -140.f}));
    auto& foot = b.Rect("FootShade", panel, {0.f, 0.f}, {4000.f, 150.f}, {0.02f, 0.08f, 0.2f, 0.3f});
    foot.SetAnchor(UiAnchor::Pin(UiAnchor::Target::Canvas, {0.5f, 0.f}, {0.f, 75.f}));
  }

  // Must run before the promotion and the choosing list are added, because both are built on the
  // objMenu set here. Captions handed to lang get no text here; the title and tagline are filled
  // at once.
  void MainScreen(GameObject& root, MenuUILang& lang) {
    GameObject& screen = b.PanelObject("MenuScreen", root, kMenuDepth);
    menu.objMenu = &screen;
    GameObject& title = b.Object("Title", screen, {0.f, 215.f});
    // Narrow enough to stay clear of the video button in the top-left corner at 16:9. It holds still (no
    // pulse), so the menu between its background changes costs next to nothing to show.
    b.Outlined("Name", title, {0.f, 0.f}, 124.f, kWhite, 9.f).SetText(Words(MultiLanguage::MENU_TITLE));
    b.Outlined("Tagline", title, {0.f, -82.f}, 34.f, kSun, 3.f).SetText(Words(MultiLanguage::MENU_TAGLINE));

    auto& one = b.Button("Button1P", screen, {0.f, -10.f}, {440.f, 112.f}, kLeaf, OpenList(1));
    b.Picture("Icon", one.GetGameObject(), {-160.f, 4.f}, "simple", {72.f, 90.f});
    lang.lb1Play = &b.Outlined("Caption", one.GetGameObject(), {30.f, 0.f}, 50.f, kWhite, 4.f);
    auto& two = b.Button("Button2P", screen, {0.f, -150.f}, {440.f, 96.f}, kSea, OpenList(2));
    b.Picture("Icon", two.GetGameObject(), {-178.f, 4.f}, "fat", {56.f, 70.f});
    b.Picture("Icon2", two.GetGameObject(), {-120.f, 4.f}, "female", {56.f, 70.f});
    lang.lb2Play = &b.Outlined("Caption", two.GetGameObject(), {40.f, 0.f}, 42.f, kWhite, 3.f);

    // The group is pinned to the bottom-left corner and its buttons are placed relative to it, so
    // they keep to the corner at any screen shape. Steps of 110 with 88-unit buttons leave gaps of
    // 22. The Extras group mirrors this from the right corner, with negative steps.
    GameObject& left = b.Pinned("Switches", screen, {0.f, 0.f}, {80.f, 80.f});
    auto& sound = IconButton("ButtonSound", left, {0.f, 0.f}, kOrange, "icon-sound", Call(&MenuUI::_click_SetSound));
    menu.soundSpr = &OffMark(sound);
    auto& music = IconButton("ButtonMusic", left, {110.f, 0.f}, kOrange, "icon-music", Call(&MenuUI::_click_SetMusic));
    menu.musicSpr = &OffMark(music);
    IconButton("ButtonSettings", left, {220.f, 0.f}, kDeep, "icon-settings", Call(&MenuUI::_click_Setting));

    // The button is centred 150 from the left and 62 below the top, so it covers 25 to 275 across
    // and 20 to 104 down. The title's size depends on this, so check both when either changes.
    GameObject& corner = b.Pinned("VideoSpot", screen, {0.f, 1.f}, {150.f, -62.f});
    auto& video = b.Button("ButtonVideo", corner, {0.f, 0.f}, {250.f, 84.f}, kOrange, Call(&MenuUI::WatchVideo));
    b.Picture("Icon", video.GetGameObject(), {-80.f, 0.f}, "icon-video", {56.f, 56.f});
    lang.lbRandomReward = &b.Outlined("Caption", video.GetGameObject(), {30.f, 0.f}, 32.f, kWhite, 3.f);
    // The menu gets three handles on one button: its touch area, the widget of the whole button,
    // and the note that says no video is available.
    menu.videoButton = video.GetTouchArea();
    menu.videoSpr = UiBuilder::Whole(video).GetComponent<engine::Widget>();
    menu.noVideoMark = &NoVideoMark(video.GetGameObject());

    GameObject& right = b.Pinned("Extras", screen, {1.f, 0.f}, {-80.f, 80.f});
    IconButton("ButtonQuit", right, {0.f, 0.f}, kCoral, "icon-quit", Call(&MenuUI::Exit));
    IconButton("ButtonMoreGames", right, {-110.f, 0.f}, kDeep, "icon-more", Call(&MenuUI::MoreGames));
    CoinCounter(screen);
  }

  // Over a reward button while no video is available: says so, instead of a button that takes a dead press.
  ::NoVideoMark& NoVideoMark(GameObject& button) {
    auto& words = b.Outlined("NoVideo", button, {0.f, 0.f}, 30.f, kWhite, 2.f);
    words.SetText(Words(MultiLanguage::MENU_NO_VIDEO));
    words.GetGameObject().SetActive(false);
    // The leading :: is required: inside this struct the plain name means this method, not the
    // component type. The component sits on the label's own object, which has just been hidden.
    return words.GetGameObject().AddComponent<::NoVideoMark>();
  }

  // Returns the card, not the panel. Callers reach the panel as the card's parent, so the card
  // must stay its direct child. The dialog is left active, and each caller hides the panel once
  // its contents are attached.
  GameObject& Dialog(GameObject& root, const std::string& name, int depth, glm::vec2 size, const std::string& title,
                     UiColor header) {
    GameObject& panel = b.PanelObject(name, root, depth);
    auto& dim = b.Rect("Dim", panel, {0.f, 0.f}, {1280.f, 720.f}, kDim);
    dim.SetAnchor(UiAnchor::Stretch(UiAnchor::Target::Canvas));
    // A touch area with no handler, as large as the canvas: it catches presses beside the card, so
    // that they do not reach the buttons of the screen below.
    dim.GetGameObject().AddComponent<engine::TouchArea>();
    GameObject& card = b.Rect("Card", panel, {0.f, 0.f}, size, kCard, 30.f).GetGameObject();
    // The header hangs from the card's upper edge. For the settings card, 420 high, top is 210:
    // the header covers 130 to 210, the title sits at 170, and the square-cornered foot from 135
    // to 165 fills in the rounding at the header's lower corners.
    const float top = size.y * 0.5f;
    b.Rect("HeaderFoot", card, {0.f, top - 60.f}, {size.x, 30.f}, header);
    b.Rect("Header", card, {0.f, top - 40.f}, {size.x, 80.f}, header, 30.f);
    b.Outlined("Title", card, {0.f, top - 40.f}, 42.f, kWhite, 3.f).SetText(title);
    return card;
  }

  void SettingRow(GameObject& card, float y, const std::string& caption, const std::string& icon,
                  void (MenuUI::*handler)(), engine::Ref<engine::Widget>* mark) {
    b.Text("Caption", card, {-200.f, y}, 32.f, kInk, UiAlign::Start).SetText(caption);
    auto& button = IconButton("Switch", card, {170.f, y}, kOrange, icon, Call(handler), 72.f);
    // A null mark means a row without an off mark, and then none is built. Otherwise the caller's
    // Ref, such as menu.replaySpr, is pointed at the new mark.
    if (mark) *mark = &OffMark(button);
  }

  // The consent answer of the first start can be changed here, in the same panel (over every screen).
  void PrivacyButton(GameObject& card) {
    // This CMP serves only the button below, so its own consent step is switched off right after
    // it is added. It is created without a parent rather than under the settings panel, so it
    // stays active while that panel is hidden.
    auto& consent = b.scene.CreateObject("ConsentSettings").AddComponent<CMP>();
    consent.runConsentStep = false;
    engine::Ref<CMP> target(&consent);
    // Its own row at the card's foot, with the card's margin below it (foot included) like the rows above.
    auto& button = b.Button("ButtonPrivacy", card, {0.f, -140.f}, {300.f, 56.f}, kDeep, [target] {
      if (target) target->ShowConsentPanel();
    });
    b.Text("Caption", button.GetGameObject(), {0.f, 0.f}, 26.f, kWhite).SetText("Privacy choices");
  }

  void Settings(GameObject& root) {
    GameObject& card =
        Dialog(root, "Settings", kSettingsDepth, {560.f, 420.f}, Words(MultiLanguage::MENU_SETTINGS), kDeep);
    GameObject& panel = card.GetTransform().GetParent()->GetGameObject();
    // Sound and music have their switches on the menu itself; the panel holds the rest.
    SettingRow(card, 60.f, Words(MultiLanguage::MENU_REPLAY), "icon-replay", &MenuUI::ReplayButton, &menu.replaySpr);
    b.Text("Caption", card, {-200.f, -45.f}, 32.f, kInk, UiAlign::Start).SetText(Words(MultiLanguage::MENU_LANGUAGE));
    // Only the language slots that have texts are offered: today the English one.
    b.Rect("LanguageSlot", card, {130.f, -45.f}, {150.f, 56.f}, {0.9f, 0.93f, 1.f, 1.f}, 14.f);
    b.Text("LanguageName", card, {130.f, -45.f}, 28.f, kDeep).SetText(Words(MultiLanguage::MENU_LANGUAGE_NAME));
    IconButton("ButtonClose", card, {250.f, 180.f}, kCoral, "icon-back", Call(&MenuUI::_click_CloseSetting), 64.f);
    PrivacyButton(card);

    // The component holds both opening tweens, the panel's fade and the card's pop, so the dim
    // only fades while the card also grows from 0.8 to full size.
    auto& tweens = panel.AddComponent<PlayTweensOnEnable>();
    auto& fade = panel.AddComponent<engine::TweenAlpha>();
    fade.SetFrom(0.f);
    fade.SetTo(1.f);
    fade.SetDuration(0.2f);
    tweens.twas.push_back(&fade);
    auto& pop = card.AddComponent<engine::TweenScale>();
    pop.SetFrom(glm::vec3(0.8f));
    pop.SetTo(glm::vec3(1.f));
    pop.SetDuration(0.2f);
    pop.SetEase(engine::Ease::OutBack);
    tweens.twss.push_back(&pop);
    engine::Ref<PlayTweensOnEnable> closer(&tweens);
    // The end of the fade, not of the pop, reports that closing is done. Both last 0.2 seconds; a
    // longer pop could be cut short by it.
    fade.OnFinished().Add([closer] {
      if (closer) closer->OnFinishClose();
    });
    panel.SetActive(false);
    menu.objSettings = &panel;
    menu.playTweenSetting = &tweens;
  }

  // Nothing is built here: the prefab carries a function that fills a row object each time one is
  // needed. That can be long after this builder is gone, so the function captures nothing and
  // makes its own UiBuilder from the row's scene.
  engine::Prefab MapRow() {
    return {"MapItem", [](GameObject& row) {
              UiBuilder rb{row.GetScene()};
              auto& card = row.AddComponent<engine::ColorRect>();
              card.SetSize({340.f, 380.f});
              card.SetColor(kCard);
              card.SetCornerRadius(28.f);
              row.AddComponent<engine::TouchArea>();
              row.AddComponent<engine::CenterOnClick>();
              auto& item = row.AddComponent<MapItem>();
              rb.Rect("Frame", row, {0.f, 68.f}, {318.f, 204.f}, kDeep, 18.f);
              item.mapIcon = &rb.Picture("Icon", row, {0.f, 68.f}, "0", {256.f, 160.f});
              item.LabelName = &rb.Text("Name", row, {0.f, -62.f}, 32.f, kInk);
              item.LabelName->SetOverflow(engine::Label::Overflow::Shrink);
              item.LabelName->SetSize({310.f, 44.f});
              engine::Ref<MapItem> self(&item);
              auto& play = rb.Button("Select", row, {0.f, -135.f}, {230.f, 72.f}, kLeaf, [self] {
                if (self) self->SelectMap();
              });
              rb.Picture("Icon", play.GetGameObject(), {-70.f, 0.f}, "icon-play", {40.f, 40.f});
              rb.Outlined("Caption", play.GetGameObject(), {20.f, 0.f}, 34.f, kWhite, 3.f)
                  .SetText(Words(MultiLanguage::MENU_PLAY));
              item.Select = &UiBuilder::Whole(play);
              // Buy lies exactly where Select does, at (0, -135) with the same size, so only one
              // may show at a time. MapItem holds both whole buttons for that purpose.
              auto& buy = rb.Button("Buy", row, {0.f, -135.f}, {230.f, 72.f}, kOrange, [self] {
                if (self) self->BuyMap();
              });
              rb.Picture("Lock", buy.GetGameObject(), {-80.f, 0.f}, "icon-lock", {38.f, 38.f});
              rb.Coin(buy.GetGameObject(), {-36.f, 0.f}, 30.f);
              item.LabelPrice = &rb.Outlined("Price", buy.GetGameObject(), {80.f, 0.f}, 34.f, kWhite, 3.f, UiAlign::End);
              item.Buy = &UiBuilder::Whole(buy);
              // A refused purchase shakes the button and says what is missing over it.
              auto& refused = item.Buy->AddComponent<RefusedPurchase>();
              // The note is a child of the row, not of the button, so it stays still and readable
              // while the button shakes. It is hidden until a purchase is refused.
              auto& need = rb.Outlined("Need", row, {0.f, -88.f}, 26.f, kCoral, 2.f);
              need.GetGameObject().SetActive(false);
              refused.note = &need;
              item.refused = &refused;
            }};
  }

  void MapList(MapUI& list) {
    GameObject& screen = list.GetGameObject();
    // One level above the scrolling cards, so the arrows, the back button, the mode label and the
    // coins stay on top of them.
    GameObject& chrome = b.PanelObject("Chrome", screen, kMapListDepth + 1);
    list.LabelMode = &b.Outlined("LabelMode", chrome, {0.f, 0.f}, 64.f, kWhite, 5.f);
    list.LabelMode->SetAnchor(UiAnchor::Pin(UiAnchor::Target::Canvas, {0.5f, 1.f}, {0.f, -70.f}));
    engine::Ref<MapUI> target(&list);
    GameObject& corner = b.Pinned("BackSpot", chrome, {0.f, 1.f}, {80.f, -70.f});
    IconButton("ButtonBack", corner, {0.f, 0.f}, kCoral, "icon-back", [target] {
      if (target) target->HideMapUI();
    });
    GameObject& left = b.Pinned("PreviousSpot", chrome, {0.f, 0.5f}, {70.f, -10.f});
    IconButton("ButtonPrevious", left, {0.f, 0.f}, kDeep, "icon-previous", [target] {
      if (target) target->click_BackMapView();
    }, 80.f);
    GameObject& right = b.Pinned("NextSpot", chrome, {1.f, 0.5f}, {-70.f, -10.f});
    IconButton("ButtonNext", right, {0.f, 0.f}, kDeep, "icon-next", [target] {
      if (target) target->click_NextMapView();
    }, 80.f);
    CoinCounter(chrome);

    // The rows scroll sideways in a clipped window between the arrows.
    GameObject& view = b.PanelObject("ScrollView", screen, kMapListDepth);
    view.GetTransform().SetLocalPosition({0.f, -20.f, 0.f});
    // This is the Panel that PanelObject gave the view. Clipping applies to this panel, so the
    // chrome, in a panel of its own, is not cut at the window's edge.
    auto& clip = *view.GetComponent<engine::Panel>();
    clip.SetClipping(true);
    clip.SetClipSize({1060.f, 420.f});
    auto& scroll = view.AddComponent<engine::ScrollView>();
    scroll.SetMovement(engine::ScrollView::Movement::Horizontal);
    // The grid starts one cell left of the middle, so the first three cards centre on -360, 0 and
    // 360. With a width of 340 the outer two reach -530 and 530, the edges of the 1060-wide
    // window. Change the offset, cell width and clip size together.
    GameObject& gridObject = b.Object("Grid", view, {-360.f, 0.f});
    auto& grid = gridObject.AddComponent<engine::Grid>();
    grid.SetArrangement(engine::Grid::Arrangement::Horizontal);
    // Three 340-wide cards with their gaps fill the 1060-wide window exactly: none is cut at its edge.
    grid.SetCellSize({360.f, 400.f});
    list.Grid = &grid;
    list.mapItemTemplate = MapRow();
    screen.SetActive(false);
  }

  void DailyBonus(GameObject& root, DailyBonusUI*& out) {
    GameObject& card = Dialog(root, "DailyBonus", kBonusDepth, {820.f, 560.f}, Words(MultiLanguage::MENU_DAILYBONUS), kOrange);
    GameObject& panel = card.GetTransform().GetParent()->GetGameObject();
    auto& bonus = panel.AddComponent<DailyBonusUI>();
    for (int i = 0; i < DailyBonusUI::kDays; ++i) {
      // Three tiles to a row, by remainder and whole-number division: i = 4 gives column 1, row 1,
      // so x = -250 + 250 = 0 and y = 100 - 190 = -90.
      const glm::vec2 at{-250.f + (i % 3) * 250.f, 100.f - (i / 3) * 190.f};
      GameObject& tile = b.Object("Day" + std::to_string(i + 1), card, at);
      tile.AddComponent<engine::Widget>().SetSize({220.f, 170.f});
      auto& item = tile.AddComponent<ItemDaily>();
      // Today's tile stands in a golden frame.
      item.nowCollect = &b.Rect("NowCollect", tile, {0.f, 0.f}, {236.f, 186.f}, kSun, 26.f).GetGameObject();
      b.Rect("Face", tile, {0.f, 0.f}, {220.f, 170.f}, {0.9f, 0.94f, 1.f, 1.f}, 20.f);
      item.labelDay = &b.Text("Day", tile, {0.f, 55.f}, 28.f, kDeep);
      b.Coin(tile, {-40.f, -10.f}, 46.f);
      item.labelPrize = &b.Outlined("Prize", tile, {60.f, -10.f}, 34.f, kSun, 2.f);
      auto& done = b.Picture("Collected", tile, {70.f, -55.f}, "v", {56.f, 56.f});
      item.collected = &done.GetGameObject();
      bonus.itemList[i] = &item;
    }
    engine::Ref<DailyBonusUI> target(&bonus);
    auto& twice = b.Button("ButtonDouble", card, {170.f, -220.f}, {280.f, 80.f}, kOrange, [target] {
      if (target) target->X2Bonus();
    });
    b.Picture("Icon", twice.GetGameObject(), {-80.f, 0.f}, "icon-video", {56.f, 56.f});
    b.Outlined("Caption", twice.GetGameObject(), {30.f, 0.f}, 38.f, kWhite, 3.f).SetText("x2");
    bonus.DoubleButton = twice.GetTouchArea();
    bonus.noVideoMark = &NoVideoMark(twice.GetGameObject());
    // Collecting goes through StartHide, the same call the back key makes, so both ways of leaving
    // the bonus share one path. Hide follows when the fade ends.
    auto& collect = b.Button("ButtonCollect", card, {-170.f, -220.f}, {280.f, 80.f}, kLeaf, [target] {
      if (target) target->StartHide();
    });
    b.Outlined("Caption", collect.GetGameObject(), {0.f, 0.f}, 38.f, kWhite, 3.f).SetText(Words(MultiLanguage::MENU_COLLECT));
    bonus.CollectButton = collect.GetTouchArea();
    auto& fade = panel.AddComponent<engine::TweenAlpha>();
    fade.SetFrom(1.f);
    fade.SetTo(0.f);
    fade.SetDuration(0.35f);
    // This fade runs from 1 to 0 and serves only the closing, unlike the settings fade, which runs
    // on opening; it therefore waits disabled until the bonus uses it through twa.
    fade.SetEnabled(false);
    fade.OnFinished().Add([target] {
      if (target) target->Hide();
    });
    bonus.twa = &fade;
    panel.SetActive(false);
    out = &bonus;
  }
};

void AddRandomReward(MenuBuilder& mb, GameObject& root, MenuUILang& lang) {
  UiBuilder& b = mb.b;
  GameObject& card = mb.Dialog(root, "RandomReward", RandomRewardUI::kHiddenDepth, {520.f, 380.f},
                               MultiLanguage::Text(MultiLanguage::MENU_REWARD, Language()), kOrange);
  GameObject& panel = card.GetTransform().GetParent()->GetGameObject();
  auto& reward = panel.AddComponent<RandomRewardUI>();
  // The reward gets its own panel as well as starting at its own kHiddenDepth, so its depth is a
  // matter for RandomRewardUI and not for the constants at the head of this file.
  reward.panel = panel.GetComponent<engine::Panel>();
  b.Coin(card, {-110.f, 20.f}, 80.f);
  // The number starts just after the coin and grows to the right, however many digits the prize has.
  reward.labelReward = &b.Outlined("LabelReward", card, {-50.f, 20.f}, 96.f, kSun, 6.f, UiAlign::Start);
  engine::Ref<RandomRewardUI> target(&reward);
  auto& ok = b.Button("ButtonOK", card, {0.f, -120.f}, {220.f, 76.f}, kLeaf, [target] {
    if (target) target->OK();
  });
  lang.lbRandomOK = &b.Outlined("Caption", ok.GetGameObject(), {0.f, 0.f}, 38.f, kWhite, 3.f);
  reward.OKButton = &UiBuilder::Whole(ok);
  panel.SetActive(false);
}

void AddMenuKeys(engine::Engine& engine, MenuUI& menu) {
  engine::GameObject& keys = engine.GetScene().CreateObject("Keys");
  keys.AddComponent<KeyboardNavigation>();
  auto& back = keys.AddComponent<BackKey>();
  engine::Ref<MenuUI> m(&menu);
  // The reward's panel is already hidden by now, so the search must include inactive objects,
  // which is what true asks for. It also means AddRandomReward has to run first.
  engine::Ref<RandomRewardUI> reward(engine.GetScene().FindObjectOfType<RandomRewardUI>(true));
  // Each step is a name, a test and an action, listed from the topmost screen down. Quit comes
  // last because its test holds as long as the menu exists; placed earlier, it would win over the
  // steps after it. The actions use their pointers without a check because the test has just made
  // it.
  back.steps = {
      {"rate-us", [] { return RateUsPanel::instance && RateUsPanel::instance->IsShown(); },
       [] { RateUsPanel::instance->HideRate(); }},
      {"daily-bonus", [m] { return m && m->dbonusUI && m->dbonusUI->IsShown() && !m->dbonusUI->IsPaid(); },
       [m] { m->dbonusUI->StartHide(); }},
      {"reward", [reward] { return reward && reward->IsShown(); },
       [reward] {
         // While the prize is rolling the press does nothing, but the step still counts as the one
         // that applies, since its test asks only whether the reward is shown. The press therefore
         // does not go on to the settings, the map list or quit.
         if (!reward->IsRolling()) reward->OK();
       }},
      {"settings", [m] { return m && m->IsSettingsShown(); }, [m] { m->_click_CloseSetting(); }},
      {"map-list", [m] { return m && m->MapUI && m->MapUI->IsShown(); }, [m] { m->MapUI->HideMapUI(); }},
      {"quit", [m] { return static_cast<bool>(m); }, [m] { m->Exit(); }},
  };
}

}  // namespace

// The order of the calls matters: the screens fill in the menu's pointers, and the promotion, the
// choosing list, the background timer and the keys then rely on them.
void BuildMenuScene(engine::Engine& engine) {
  AddAppObjects(engine);
  WantBanner(true);
  engine::Scene& scene = engine.GetScene();
  GameObject& root = scene.CreateObject("MenuUI");
  auto& lang = root.AddComponent<MenuUILang>();
  GameObject& listObject = scene.CreateObject("MapUI", &root.GetTransform());
  listObject.AddComponent<engine::Panel>().SetDepth(kMapListDepth);
  auto& list = listObject.AddComponent<MapUI>();
  // MenuUI prepares the menu on creation, so it comes after every screen it reaches.
  GameObject& controller = scene.CreateObject("MenuController", &root.GetTransform());
  auto& menu = controller.AddComponent<MenuUI>();
  menu.menuLang = &lang;
  menu.MapUI = &list;
  MenuBuilder mb{UiBuilder{scene}, menu};
  mb.Background(root);
  mb.MainScreen(root, lang);
  mb.MapList(list);
  mb.Settings(root);
  // Needs both objects, which MainScreen and Settings have just set, so it cannot move above them.
  if (menu.objMenu && menu.objSettings) AddMenuPromotion(root, *menu.objMenu, *menu.objSettings);
  DailyBonusUI* bonus = nullptr;
  mb.DailyBonus(root, bonus);
  menu.dbonusUI = bonus;
  AddRandomReward(mb, root, lang);
  // Stays null when there is no main screen to attach to, and the back-key call at the end is then
  // skipped too.
  SelectionList* choosing =
      menu.objMenu ? &AddMenuChoosing(root, *menu.objMenu, menu, engine.GetService<engine::Resources>()) : nullptr;
  engine::Ref<MenuUI> m(&menu);
  // With a delay of 0 the first change comes at once and the next ones at 7, 14 and 21 seconds.
  // Background must have run by then, since it supplies the layers, the fade and the list of
  // sites.
  menu.InvokeRepeating("RandomBG", 0.f, kBackgroundSeconds, [m] {
    if (m) m->RandomBG();
  });
  AddMenuKeys(engine, menu);
  // Comes after AddMenuKeys, which creates the BackKey and assigns its whole list of steps at
  // once; a step added before that would not be in the list.
  if (choosing) CloseListByBackKey(root, *choosing);
}

}  // namespace app
