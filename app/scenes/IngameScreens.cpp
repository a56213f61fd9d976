#include "app/scenes/IngameScreens.h"

#include <string>

#include "app/scenes/ShellScreens.h"
#include "app/scenes/UiBuilder.h"
#include "lang/IngameUILang.h"
#include "lang/MultiLanguage.h"
#include "progress/GameConfig.h"
#include "diving/RunBonus.h"
#include "modes/IngameUI.h"
#include "modes/SaveMeUI.h"
#include "modes/UIDoneJump.h"
#include "modes/UIPrepare.h"
#include "modes/UIReplay.h"
#include "lang/MultiLanguage.h"

namespace app {
namespace {

using namespace ui;
using Builder = UiBuilder;

constexpr int kMaxStagePips = 8;  // more than any site has stages

// Panel depths: the run strip and the hints under the banner, the result screen over everything.
constexpr int kStripDepth = 10, kPrepareDepth = 11, kBannerDepth = 20, kSaveMeDepth = 40, kResultDepth = 50;

// The head-up display keeps to the sky. The diver faces the sea from the left fifth of the screen, its tower
// (every board it will stand on, with their chairs) above and below it there, and the landing cone floats on
// the water along the bottom; so nothing sits in the left corners nor along the foot. The round's card stands
// beside the pause button at the top centre, and the right edge holds a column: the run's coins, the balance
// (the shell's, `kBalanceTop`) and, while the diver stands, the jump's card.
constexpr float kGap = 16.f;
constexpr glm::vec2 kRoundCardSize{236.f, 92.f};
constexpr float kPauseHalfWidth = 42.f;  // the shell's pause button, pinned at the top centre
constexpr glm::vec2 kCoinCardSize{230.f, 72.f};
constexpr glm::vec2 kStatsCardSize{380.f, 150.f};
constexpr float kStatsCardTop = kBalanceTop + kBalanceCardSize.y + kGap;  // below the balance
// The site's name shows for a second in the open sky mid-screen, under the jump's card and over the hints.
constexpr glm::vec2 kMapNameBox{900.f, 80.f};
constexpr float kMapNameY = -30.f;
// The hints and verdicts are at most this wide, so a pulse or a pop-in still leaves them inside the narrowest
// canvas (the reference width: every window shows at least that).
constexpr float kHintWidth = 1100.f;
// The tuck hint's box under the round's card and the pause button, between the card's left edge and the balance:
// with its pulse it stays inside the strip the camera keeps clear.
constexpr float kTuckHintWidth = 560.f, kTuckHintHeight = 60.f, kTuckHintTop = 124.f;

void AddRunStrip(Builder& b, GameObject& root, IngameUI& ui, UIPrepare& prepare) {
  GameObject& strip = b.PanelObject("RunStrip", root, kStripDepth);
  const glm::vec2 roundAt{-kPauseHalfWidth - kGap - kRoundCardSize.x * 0.5f, -kMargin - kRoundCardSize.y * 0.5f};
  GameObject& round = b.Card("RoundCard", strip, {0.5f, 1.f}, roundAt, kRoundCardSize);
  auto& title = b.Outlined("LabelMapRound", round, {-100.f, 14.f}, 34.f, kWhite, 3.f, UiAlign::Start);
  title.SetOverflow(engine::Label::Overflow::Shrink);  // "ROUND 12" and longer words stay on the card
  title.SetSize({200.f, 44.f});
  prepare.LabelMapRound = &title;
  const float pipStep = 26.f;
  for (int i = 0; i < kMaxStagePips; ++i) {
    auto& pip = b.Rect("StagePip" + std::to_string(i), round, {-92.f + i * pipStep, -24.f}, {18.f, 18.f},
                       ui.pipAhead, 9.f);
    ui.stagePips.push_back(&pip);
  }
  GameObject& coins = b.CornerCard("CoinCard", strip, {1.f, 1.f}, kCoinCardSize);
  b.Coin(coins, {-78.f, 0.f}, 44.f);
  ui.LabelRunCoins = &b.Outlined("LabelRunCoins", coins, {92.f, 0.f}, 38.f, kWhite, 3.f, UiAlign::End);
}

void AddPrepare(Builder& b, GameObject& root, IngameUI& ui, IngameUILang& lang) {
  GameObject& panel = b.PanelObject("PanelPrepare", root, kPrepareDepth);
  auto& prepare = panel.AddComponent<UIPrepare>();
  ui.PanelPrepare = &prepare;
  panel.SetActive(false);  // the first standing diver shows it

  auto& name = b.Outlined("LabelMapName", panel, {0.f, 0.f}, 64.f, kWhite, 5.f);
  name.SetOverflow(engine::Label::Overflow::Shrink);
  name.SetSize(kMapNameBox);
  name.SetAnchor(UiAnchor::Pin(UiAnchor::Target::Canvas, {0.5f, 0.5f}, {0.f, kMapNameY}));
  prepare.LabelMapName = &name;

  // Captions on the left edge, values on the right; the flips' row ends with the coins they will pay, the
  // coin and the flips before them following however many digits the numbers have.
  GameObject& card = b.CornerCard("StatsCard", panel, {1.f, 1.f}, kStatsCardSize, {0.f, kMargin - kStatsCardTop});
  constexpr float left = -170.f, right = 170.f;
  lang.lbTuckName = &b.Outlined("LabelTuckName", card, {left, 46.f}, 30.f, kSun, 3.f, UiAlign::Start);
  prepare.LabelJumpMeter = &b.Outlined("LabelJumpMeter", card, {right, 46.f}, 26.f, kWhite, 2.f, UiAlign::End);
  lang.lbJumps = &b.Text("CaptionJumps", card, {left, 2.f}, 24.f, kWhite, UiAlign::Start);
  prepare.LabelJumpCount = &b.Outlined("LabelJumpCount", card, {right, 2.f}, 28.f, kWhite, 2.f, UiAlign::End);
  lang.lbTotalFlips = &b.Text("CaptionTotalFlips", card, {left, -40.f}, 24.f, kWhite, UiAlign::Start);
  auto& flipCoins = b.Outlined("LabelFlipCoin", card, {right, -40.f}, 28.f, kSun, 2.f, UiAlign::End);
  prepare.LabelFlipCoin = &flipCoins;
  prepare.LabelFlipCount = &b.TextBefore("LabelFlipCount", b.CoinBefore(flipCoins, 26.f), 28.f, kWhite, 2.f, 12.f);

  GameObject& help = b.Object("HelpFirstTime", panel, {0.f, -170.f});
  auto& helpText = b.Outlined("LabelHelpJump", help, {0.f, 0.f}, 40.f, kWhite, 3.f);
  helpText.SetOverflow(engine::Label::Overflow::Shrink);
  helpText.SetSize({kHintWidth, 60.f});
  lang.lbHelpJump = &helpText;
  b.Pulse(help, 1.08f, Builder::PulseClock::Game);
  help.SetActive(false);
  prepare.HelpFirstTime = &help;
}

// The tuck hint shows in flight, when the diver crosses the whole height of the screen on its way down and the
// cone floats on the water along the foot: it sits under the round's card and the pause button, inside the top
// strip the camera keeps the diver out of (CameraFollow's kStripFromCentre, kStripDepth).
void AddTuckHint(Builder& b, GameObject& root, IngameUI& ui, IngameUILang& lang) {
  GameObject& panel = b.PanelObject("HelpTuckFirstTime", root, kPrepareDepth);
  GameObject& hint = b.Object("Hint", panel);
  auto& text = b.Outlined("LabelHelpTuck", hint, {0.f, 0.f}, 44.f, kSun, 4.f);
  text.SetOverflow(engine::Label::Overflow::Shrink);
  text.SetSize({kTuckHintWidth, kTuckHintHeight});
  text.SetAnchor(UiAnchor::Pin(UiAnchor::Target::Canvas, {0.5f, 1.f}, {0.f, -kTuckHintTop - kTuckHintHeight * 0.5f}));
  lang.lbHelpTuck = &text;
  b.Pulse(text.GetGameObject(), 1.08f, Builder::PulseClock::Game);
  panel.SetActive(false);
  ui.HelpTuckFirstTime = &panel;
}

// Child 0 the icon, child 1 the title, the title's child 0 the second line: the controller finds them so.
void AddBanner(Builder& b, GameObject& root, IngameUI& ui) {
  GameObject& banner = b.PanelObject("TextDoneJump", root, kBannerDepth);
  // Low enough that the icon above the title stays clear of the pause button pinned at the top centre.
  banner.GetTransform().SetLocalPosition({0.f, 90.f, 0.f});
  auto& icon = b.Object("VerdictIcon", banner, {0.f, 100.f}).AddComponent<engine::Sprite>();
  icon.SetSpriteName("v");
  icon.SetNativeSize();
  auto& title = b.Outlined("Title", banner, {0.f, 0.f}, 92.f, IngameUI::kWinColor, 7.f);
  // The longest verdicts shrink to fit, with room for the pop-in's overshoot.
  title.SetOverflow(engine::Label::Overflow::Shrink);
  title.SetSize({kHintWidth * 0.85f, 120.f});
  auto& second = b.Outlined("SecondLine", title.GetGameObject(), {0.f, -74.f}, 38.f, kWhite, 3.f);
  second.SetOverflow(engine::Label::Overflow::Shrink);
  second.SetSize({kHintWidth * 0.85f, 52.f});
  second.GetGameObject().SetActive(false);

  auto& pop = banner.AddComponent<engine::TweenScale>();
  pop.SetFrom(glm::vec3(0.45f));
  pop.SetTo(glm::vec3(1.f));
  pop.SetDuration(0.35f);
  pop.SetEase(engine::Ease::OutBack);
  auto& fade = banner.AddComponent<engine::TweenAlpha>();
  fade.SetFrom(0.f);
  fade.SetTo(1.f);
  fade.SetDuration(0.12f);  // short: mid-fade, the outline shows through the letters
  banner.SetActive(false);
  ui.TextDoneJump = &banner;
}

void AddResultRow(Builder& b, GameObject& card, float y, engine::Ref<engine::Label>& caption,
                  engine::Ref<engine::Label>& value, engine::Ref<engine::Label>* best) {
  caption = &b.Text("Caption", card, {-220.f, y}, 30.f, kMuted, UiAlign::Start);
  value = &b.Outlined("Value", card, {best ? 60.f : 220.f, y}, 44.f, kInk, 0.f, UiAlign::End);
  if (best) *best = &b.Text("Best", card, {220.f, y}, 26.f, kMuted, UiAlign::End);
}

// A small red tag hanging off the card's edge beside a value that beat the stored record.
GameObject& AddRecordMark(Builder& b, GameObject& card, float y, engine::Ref<engine::Label>& text) {
  GameObject& mark = b.Object("NewRecord", card, {-282.f, y});
  b.Rect("Stamp", mark, {0.f, 0.f}, {92.f, 50.f}, kCoral, 12.f);
  auto& label = b.Text("Text", mark, {0.f, 0.f}, 17.f, kWhite);
  label.SetMaxLines(2);
  text = &label;
  mark.SetActive(false);
  return mark;
}

// The result card's companions stand beside it, inside the reference width every window shows.
constexpr float kSideCardX = 440.f;
constexpr glm::vec2 kSideCardSize{280.f, 330.f};

// The video reward: its base, the multiplier's bar (the pointer sliding over zones named by their multiplier,
// the higher ones narrower and warmer) and the button that plays the video.
void AddVideoReward(Builder& b, GameObject& panel, UIDoneJump& result, IngameUILang& lang) {
  GameObject& card = b.Rect("VideoCard", panel, {kSideCardX, 10.f}, kSideCardSize, kCard, 30.f).GetGameObject();
  b.Rect("HeaderFoot", card, {0.f, 120.f}, {kSideCardSize.x, 30.f}, kOrange);
  b.Rect("Header", card, {0.f, 140.f}, {kSideCardSize.x, 50.f}, kOrange, 30.f);
  result.LabelCoinsForVideo = &b.Outlined("LabelCoinsForVideo", card, {20.f, 140.f}, 34.f, kWhite, 3.f);
  b.CoinBefore(*result.LabelCoinsForVideo, 30.f, 10.f);
  GameObject& bar = b.Object("RunBonus", card, {0.f, 40.f});
  auto& bonus = bar.AddComponent<RunBonus>();
  struct Zone {
    const char* name;
    float width;
    engine::UiColor color;
  };
  const Zone zones[] = {{"2", 58.f, kSea}, {"3", 50.f, kLeaf}, {"5", 44.f, kOrange}, {"3", 50.f, kLeaf}, {"2", 58.f, kSea}};
  float x = -130.f;
  for (const Zone& z : zones) {
    auto& zone = b.Rect(z.name, bar, {x + z.width * 0.5f, 0.f}, {1.f, 44.f}, z.color);
    zone.GetGameObject().GetTransform().SetLocalScale({z.width, 1.f, 1.f});
    b.Outlined("Mark", bar, {x + z.width * 0.5f, 0.f}, 22.f, kWhite, 2.f).SetText(std::string("x") + z.name);
    bonus.zones.push_back(&zone.GetGameObject());
    x += z.width;
  }
  GameObject& pointer = b.Object("Pointer", bar, {-130.f, 0.f});
  b.Rect("Needle", pointer, {0.f, 0.f}, {8.f, 64.f}, kInk, 4.f);
  bonus.pointer = &pointer;
  bonus.runSeconds = 0.9f;
  bonus.textBonusCoin = &b.Outlined("LabelBonus", card, {0.f, -30.f}, 44.f, kSun, 4.f);
  auto& button = b.Button("ViewVideoButton", card, {0.f, -110.f}, {220.f, 84.f}, kLeaf, [target = engine::Ref<UIDoneJump>(&result)] {
    if (target) target->ViewVideo();
  });
  b.Picture("Icon", button.GetGameObject(), {-62.f, 0.f}, "icon-video", {48.f, 48.f});
  lang.lbViewVideo = &b.Outlined("Caption", button.GetGameObject(), {26.f, 0.f}, 36.f, kWhite, 3.f);
  b.Pulse(button.GetGameObject());
  result.ViewVideoButton = &button.GetGameObject();
  result.runBonus = &bonus;
}

// Another stickman (the list opens while the new run starts) and the two-player mode.
void AddOtherChoices(Builder& b, GameObject& panel, UIDoneJump& result) {
  GameObject& card = b.Rect("ChoiceCard", panel, {-kSideCardX, 10.f}, kSideCardSize, kCard, 30.f).GetGameObject();
  engine::Ref<UIDoneJump> target(&result);
  auto& stickman = b.Button("ButtonNewStickman", card, {0.f, 70.f}, {220.f, 110.f}, kSea, [target] {
    if (target) target->SelectNewStickman();
  });
  auto& caption = b.Outlined("Caption", stickman.GetGameObject(), {0.f, 0.f}, 30.f, kWhite, 2.f);
  caption.SetText(MultiLanguage::Text(MultiLanguage::INGAME_SELECT_STICKMAN, GameConfig::instance ? GameConfig::instance->GetLanguage() : 0));
  caption.SetMaxLines(2);
  caption.SetOverflow(engine::Label::Overflow::Shrink);
  caption.SetSize({200.f, 96.f});
  auto& twoPlayers = b.Button("ButtonOtherMode", card, {0.f, -80.f}, {220.f, 110.f}, kOrange, [target] {
    if (target) target->Play2PMode();
  });
  result.LabelOtherMode = &b.Outlined("Caption", twoPlayers.GetGameObject(), {0.f, 0.f}, 34.f, kWhite, 3.f);
}

void AddResult(Builder& b, GameObject& root, IngameUI& ui, IngameUILang& lang) {
  GameObject& panel = b.PanelObject("PanelDoneJump", root, kResultDepth);
  auto& result = panel.AddComponent<UIDoneJump>();
  result.ingameUI = &ui;
  ui.PanelDoneJump = &result;

  // The dimmed sky takes the touches around the card, so none reaches the diver below.
  auto& dim = b.Rect("Dim", panel, {0.f, 0.f}, {1280.f, 720.f}, kDim);
  dim.SetAnchor(UiAnchor::Stretch(UiAnchor::Target::Canvas));
  dim.GetGameObject().AddComponent<engine::TouchArea>();

  GameObject& card = b.Rect("Card", panel, {0.f, 10.f}, {540.f, 470.f}, kCard, 30.f).GetGameObject();
  // The header's square foot goes first, so the rounded band drawn over it hides the foot's upper edge.
  b.Rect("HeaderFoot", card, {0.f, 160.f}, {540.f, 30.f}, kSea);
  b.Rect("Header", card, {0.f, 190.f}, {540.f, 90.f}, kSea, 30.f);
  result.LabelMapName = &b.Outlined("LabelMapName", card, {0.f, 192.f}, 42.f, kWhite, 3.f);
  AddResultRow(b, card, 100.f, lang.lbJumpsDone, result.LabelNumJump, &result.LabelBestJump);
  AddResultRow(b, card, 40.f, lang.lbTotalFlipsDone, result.LabelNumFlip, &result.LabelBestFlip);
  b.Rect("Rule", card, {0.f, 5.f}, {460.f, 3.f}, {0.f, 0.f, 0.f, 0.08f});
  AddResultRow(b, card, -30.f, lang.lbCollected, result.LabelCoinsCollected, nullptr);
  AddResultRow(b, card, -88.f, lang.lbFromFlips, result.LabelCoinsFlip, nullptr);
  // The coins stand before their "+ N", however many digits N has.
  b.CoinBefore(*result.LabelCoinsCollected, 34.f, 12.f);
  b.CoinBefore(*result.LabelCoinsFlip, 34.f, 12.f);
  result.RJump = &AddRecordMark(b, card, 100.f, lang.lbNewRecord1);
  result.RFlips = &AddRecordMark(b, card, 40.f, lang.lbNewRecord2);

  auto& face = b.Rect("ButtonReplay", card, {0.f, -175.f}, {280.f, 84.f}, kLeaf, 42.f);
  lang.lbContinue = &b.Outlined("Caption", face.GetGameObject(), {0.f, 0.f}, 40.f, kWhite, 3.f);
  face.GetGameObject().AddComponent<engine::TouchArea>();
  auto& button = face.GetGameObject().AddComponent<engine::Button>();
  button.SetHoverScale(1.04f);
  engine::Ref<UIDoneJump> target(&result);
  button.OnClick().Add([target] {
    if (target) target->Replay();
  });
  // Beside the replay: back to this mode's map list, and to the main menu.
  engine::Ref<IngameUI> screens(&ui);
  auto& maps = b.Button("ButtonMaps", card, {-205.f, -175.f}, {84.f, 84.f}, kSea, [target] {
    if (target) target->ShowListMap();
  });
  b.Picture("Icon", maps.GetGameObject(), {0.f, 0.f}, "icon-more", {50.f, 50.f});
  auto& menu = b.Button("ButtonMenu", card, {205.f, -175.f}, {84.f, 84.f}, kOrange, [target] {
    if (target) target->BackToMenu();
  });
  b.Picture("Icon", menu.GetGameObject(), {0.f, 0.f}, "icon-back", {50.f, 50.f});
  AddVideoReward(b, panel, result, lang);
  AddOtherChoices(b, panel, result);
  panel.SetActive(false);
}

// The second chance: a card with the offer, its video button and the bar of the seconds left. The component
// stays on an object that is always on and shows or hides the panel, so its countdown is its own.
void AddSaveMe(Builder& b, GameObject& root, IngameUI& ui, IngameUILang& lang) {
  GameObject& holder = b.Object("SaveMeUI", root);
  auto& saveMe = holder.AddComponent<SaveMeUI>();
  saveMe.savemetime = IngameUI::kSaveMeSeconds;
  ui.SaveMeUI = &saveMe;
  GameObject& panel = b.PanelObject("PanelSaveMe", root, kSaveMeDepth);
  saveMe.panel = &panel;
  // The dimmed sky takes the touches around the card: a tap beside the button neither jumps nor passes on.
  auto& dim = b.Rect("Dim", panel, {0.f, 0.f}, {1280.f, 720.f}, kDim);
  dim.SetAnchor(UiAnchor::Stretch(UiAnchor::Target::Canvas));
  dim.GetGameObject().AddComponent<engine::TouchArea>();
  GameObject& card = b.Rect("Card", panel, {0.f, 10.f}, {480.f, 330.f}, kCard, 30.f).GetGameObject();
  b.Rect("HeaderFoot", card, {0.f, 95.f}, {480.f, 30.f}, kCoral);
  b.Rect("Header", card, {0.f, 125.f}, {480.f, 80.f}, kCoral, 30.f);
  lang.lbtitleSaveme = &b.Outlined("Title", card, {0.f, 127.f}, 46.f, kWhite, 3.f);
  engine::Ref<SaveMeUI> target(&saveMe);
  auto& button = b.Button("ButtonSaveMe", card, {0.f, 10.f}, {300.f, 96.f}, kLeaf, [target] {
    if (target) target->SaveMe();
  });
  b.Picture("Icon", button.GetGameObject(), {-95.f, 0.f}, "icon-video", {56.f, 56.f});
  lang.lbsavemeVideo = &b.Outlined("Caption", button.GetGameObject(), {30.f, 0.f}, 42.f, kWhite, 3.f);
  b.Pulse(Builder::Whole(button));
  // The seconds left: a bar that empties from the right.
  b.Rect("BarBack", card, {0.f, -105.f}, {400.f, 30.f}, {0.f, 0.f, 0.f, 0.12f}, 15.f);
  auto& bar = b.Rect("Bar", card, {0.f, -105.f}, {400.f, 30.f}, kOrange, 15.f);
  bar.SetFillMethod(engine::UiFillMethod::Horizontal);
  saveMe.sprthanhchay = &bar;
  panel.SetActive(false);
}

// The replay: its button on the verdict banner, and its own panel over the play: the speed (tap: the next one),
// pause, close, a timeline the finger drags along, and the three lines of the entry while the replay holds at
// the first contact.
void AddReplay(Builder& b, GameObject& root, IngameUI& ui) {
  GameObject& panel = b.PanelObject("PanelReplay", root, kBannerDepth + 1);
  auto& replay = root.AddComponent<UIReplay>();
  ui.Replay = &replay;
  replay.Panel = &panel;
  const engine::Ref<UIReplay> target(&replay);

  auto& offer = b.Button("ButtonReplayJump", *ui.TextDoneJump, {0.f, -150.f}, {240.f, 72.f}, kSea, [target] {
    if (target) target->OpenOffered();
  });
  b.Outlined("Caption", offer.GetGameObject(), {0.f, 0.f}, 34.f, kWhite, 3.f)
      .SetText(MultiLanguage::Text(MultiLanguage::MENU_REPLAY, 0));
  replay.ButtonOffer = &Builder::Whole(offer);
  replay.Banner = ui.TextDoneJump;
  Builder::Whole(offer).SetActive(false);

  GameObject& bottom = b.Object("Controls", panel, {0.f, -300.f});
  auto& speed = b.Button("ButtonSpeed", bottom, {-520.f, 0.f}, {120.f, 72.f}, kSea, [target] {
    if (target) target->CycleSpeed();
  });
  replay.LabelSpeed = &b.Outlined("Caption", speed.GetGameObject(), {0.f, 0.f}, 32.f, kWhite, 3.f);
  auto& pause = b.Button("ButtonPause", bottom, {-380.f, 0.f}, {100.f, 72.f}, kOrange, [target] {
    if (target) target->TogglePause();
  });
  b.Outlined("Caption", pause.GetGameObject(), {0.f, 0.f}, 32.f, kWhite, 3.f).SetText("||");
  auto& close = b.Button("ButtonClose", bottom, {520.f, 0.f}, {100.f, 72.f}, kCoral, [target] {
    if (target) target->Close();
  });
  b.Outlined("Caption", close.GetGameObject(), {0.f, 0.f}, 32.f, kWhite, 3.f).SetText("X");
  auto& bar = b.Rect("Timeline", bottom, {60.f, 0.f}, {760.f, 14.f}, {1.f, 1.f, 1.f, 0.7f}, 7.f);
  replay.Timeline = &bar;
  // The finger's area is taller than the bar, so a drag need not stay on a thin line.
  auto& grip = b.Rect("Grip", bar.GetGameObject(), {0.f, 0.f}, {760.f, 72.f}, {0.f, 0.f, 0.f, 0.f});
  auto& touch = grip.GetGameObject().AddComponent<engine::TouchArea>();
  touch.OnPress().Add([target](const engine::UiTouch& t) {
    if (target) target->ScrubAt(t.position);
  });
  touch.OnDrag().Add([target](const engine::UiTouch& t) {
    if (target) target->ScrubAt(t.position);
  });
  replay.Knob = &b.Rect("Knob", bar.GetGameObject(), {0.f, 0.f}, {30.f, 30.f}, kSun, 15.f).GetGameObject();

  GameObject& explained = b.Object("Entry", panel, {0.f, 90.f});  // under the run strip and the coins
  b.Rect("Back", explained, {0.f, 0.f}, {1000.f, 170.f}, kDim, 24.f);
  replay.LabelTilt = &b.Outlined("Tilt", explained, {0.f, 50.f}, 42.f, kSun, 3.f);
  replay.LabelPart = &b.Outlined("Part", explained, {0.f, 0.f}, 36.f, kWhite, 3.f);
  auto& grade = b.Outlined("Grade", explained, {0.f, -52.f}, 36.f, kWhite, 3.f);
  grade.SetOverflow(engine::Label::Overflow::Shrink);
  grade.SetSize({960.f, 48.f});
  replay.LabelGrade = &grade;
  replay.Explanation = &explained;
  explained.SetActive(false);
  panel.SetActive(false);
}

}  // namespace

void AddIngameScreens(GameObject& root, IngameUI& ui, IngameUILang& lang) {
  Builder b{root.GetScene()};
  AddPrepare(b, root, ui, lang);
  AddRunStrip(b, root, ui, *ui.PanelPrepare);
  AddTuckHint(b, root, ui, lang);
  AddBanner(b, root, ui);
  AddSaveMe(b, root, ui, lang);
  AddResult(b, root, ui, lang);
  AddReplay(b, root, ui);
}

}  // namespace app
