/*
 * Runs the main menu: it starts the game modes, applies the sound, music and replay settings,
 * checks the daily bonus, counts rewarded videos and changes the background. Awake subscribes to
 * the map list, then PrepareMenu caches GameConfig and GameData in gConfig and gData, which the
 * other methods rely on. MenuLoadStage ties menu and list together: 0 is the menu itself, 1 and 2
 * the list for one or two players. A chosen map travels from the list's onMapChosen through Play
 * to StartMode, which loads the scene.
 */
#include "shell/MenuUI.h"

#include <chrono>
#include <string>

#include "engine/core/Core.h"
#include "engine/prefs/Prefs.h"
#include "kit/DeviceClock.h"
#include "lang/MenuUILang.h"
#include "monetization/BridgeController.h"
#include "progress/GameConfig.h"
#include "progress/GameData.h"
#include "shell/CrossPromotionManager.h"
#include "shell/DailyBonusUI.h"
#include "shell/MapUI.h"
#include "shell/PlayTweensOnEnable.h"
#include "shell/VideoPlayAddCoins.h"
#include "sound/SoundManager.h"

namespace {

// The device's calendar date: the daily bonus follows the device clock, not the online time (a clock set back
// only delays the next bonus). Tests move the clock through the engine's DeviceClock service.
DailyBonusUI::Date Today(engine::Engine& engine) {
  const auto* service = engine.GetService<Mossgate::DeviceClock>();
  const Mossgate::DeviceClock& clock = service ? *service : Mossgate::DeviceClock::System();
  const auto now = clock.Now();
  // The offset is added before the time is cut to whole days, so the date changes at local
  // midnight: 23:30 UTC with an offset of 60 minutes is already the next day.
  const auto local = std::chrono::local_seconds(now.time_since_epoch()) + std::chrono::minutes(clock.UtcOffsetMinutes(now));
  const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(local)};
  return {static_cast<int>(day.year()), static_cast<int>(static_cast<unsigned>(day.month())),
          static_cast<int>(static_cast<unsigned>(day.day()))};
}

std::string DateText(int year, int month, int day) {
  // Ten characters and the terminator fit for a four-digit year, as in "07/03/2024"; snprintf cuts
  // off anything longer than the buffer.
  char text[16];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", day, month, year);
  return text;
}

}  // namespace

void MenuUI::Awake() {
  if (MapUI) ListenTo(*MapUI);  // before the menu opens the list after a run
  PrepareMenu();
}

void MenuUI::ListenTo(::MapUI& list) {
  // The listeners capture a Ref instead of this, so an event raised after the menu is gone does
  // nothing.
  const engine::Ref<MenuUI> menu(this);
  list.onShown.Add([menu] {
    if (menu) menu->HideMenuScreen();
  });
  list.onMapChosen.Add([menu](int id) {
    if (menu) menu->Play(id);
  });
  list.onBackToMode.Add([menu](int loadType) {
    if (!menu) return;
    if (loadType == TwoPlayers) menu->Play2P();
    else menu->Play1P();
  });
  list.onClosed.Add([menu] {
    if (menu) menu->ShowMenuScreen();
  });
}

// The order matters: a return from a run opens the map list before the music starts, and the daily bonus
// opens last, over whatever screen is showing.
void MenuUI::PrepareMenu() {
  auto* store = GetEngine().GetService<engine::PreferenceStore>();
  if (store && store->GetInt("firstLogin", 0) == 0) store->SetInt("firstLogin", 1);
  if (BridgeController::instance) BridgeController::instance->isLoadGameSuccess = true;
  // Cached before the calls below, since OpenStage, RefreshWatchVideo, ApplySound, ApplyMusic and
  // CheckDailyBonus return at once on an empty reference.
  gConfig = GameConfig::instance;
  gData = GameData::instance;
  if (gConfig) SetShown(soundSpr, !gConfig->GetisSound());
  if (menuLang && gConfig) menuLang->ShowLabel(gConfig->GetLanguage());
  OpenStage();
  if (SoundManager::instance) SoundManager::instance->OnBGMusic();
  RefreshWatchVideo();
  ApplySound();
  // Has to follow the OnBGMusic call above, which does not look at the setting here: with music
  // off, this call stops it again.
  ApplyMusic();
  if (gConfig) {
    gConfig->SetisReplay(gConfig->GetisReplay());
    SetShown(replaySpr, !gConfig->GetisReplay());
  }
  CheckDailyBonus();
}

void MenuUI::OpenStage() {
  if (!gConfig) return;
  // A reference, so correcting a bad value also corrects it in GameConfig, where the map list and
  // Play read it.
  int& stage = gConfig->MenuLoadStage;
  if (stage < 0 || stage > 2) {
    engine::Log::Warning("MenuUI: menu stage " + std::to_string(stage) + " is out of range; opening the main menu");
    stage = 0;
  }
  // With stage 1 or 2 but no map list, nothing opens and the title is not read either.
  if (stage == 2 && MapUI) MapUI->ShowMapUI2P();
  else if (stage == 1 && MapUI) MapUI->ShowMapUI1P();
  else if (stage == 0 && SoundManager::instance) SoundManager::instance->ReadTitle();
}

void MenuUI::RefreshWatchVideo() {
  if (!gData) return;
  auto record = GameData::ParseDateCount(gData->GetDayWatchVideo());  // a damaged one reads as the default
  const DailyBonusUI::Date today = Today(GetEngine());
  // The date moves to today while the count carries over: 3 videos recorded yesterday are still 3
  // today. A record that cannot be parsed starts from 0.
  gData->SetDayWatchVideo(GameData::FormatDateCount({today.day, today.month, today.year, record ? record->count : 0}));
}

// Brings the marker and the sound manager in line with the stored setting. The marker stands for
// "off", so it is shown when sound is disabled; musicSpr and replaySpr work the same way.
void MenuUI::ApplySound() {
  if (!gConfig) return;
  const bool on = gConfig->GetisSound();
  gConfig->SetisSound(on);
  SetShown(soundSpr, !on);
  if (!on && SoundManager::instance) SoundManager::instance->OffSounds();
  engine::Log::Info(on ? "sound on" : "sound off");
}

void MenuUI::ApplyMusic() {
  if (!gConfig) return;
  const bool on = gConfig->GetisMusic();
  gConfig->SetisMusic(on);
  SetShown(musicSpr, !on);
  if (SoundManager::instance) {
    if (on) SoundManager::instance->OnBGMusic();
    else SoundManager::instance->OffBGMusic();
  }
  engine::Log::Info(on ? "Music on" : "Music off");
}

void MenuUI::CheckDailyBonus() {
  if (!gData) return;
  // A missing or damaged record is replaced by a fixed past day with count 0, so CheckBonus has a
  // date to compare with today.
  const GameData::DateCount stored =
      GameData::ParseDateCount(gData->GetCurrentDailyBonus()).value_or(GameData::DateCount{19, 5, 2017, 0});
  const DailyBonusUI::Date today = Today(GetEngine());
  engine::Log::Info("now: " + DateText(today.year, today.month, today.day));
  engine::Log::Info("prevBonus: " + DateText(stored.year, stored.month, stored.day));
  const auto due = DailyBonusUI::CheckBonus(stored, today);
  if (!due) return;
  if (dbonusUI) dbonusUI->Show(due->index);
  // The record advances as the bonus is offered, so the next check compares against this new state
  // and not the old one.
  gData->SetCurrentDailyBonus(GameData::FormatDateCount(due->next));
}

void MenuUI::Play(int id) {
  if (SoundManager::instance) SoundManager::instance->ButtonPlayer();
  GameData* data = gData.Get();
  const int maps = data && data->listMap ? static_cast<int>(data->listMap->size()) : 0;
  // Without GameData maps is 0, so the range test refuses the id before data is dereferenced. The
  // same test covers the listMap access, and a locked map is turned away even if a row offered it.
  if (id < 0 || id >= maps || !data->CheckHasMap(id)) {
    engine::Log::Warning("MenuUI: map " + std::to_string(id) + " cannot be played (no such map, or locked)");
    return;
  }
  if (gConfig) gConfig->SetcurrentMapID(id);
  data->PrevLoad = MenuGame;
  // Stage 0 starts no mode: the map is remembered, but no scene is loaded.
  const int stage = gConfig ? gConfig->MenuLoadStage : 0;
  if (stage == 2) Play2P();
  else if (stage == 1) Play1P();
}

void MenuUI::StartMode(int loadType, const char* scene) {
  // Checked before anything is touched, so a second press during a fade leaves the music, the time
  // scale and LoadType as the first one set them.
  if (engine::SceneFader::IsChanging(GetEngine())) {
    engine::Log::Warning(std::string("MenuUI: already changing scene; ") + scene + " not started");
    return;
  }
  if (SoundManager::instance) SoundManager::instance->OffBGMusic();
  GetEngine().GetTime().SetTimeScale(1.f);
  // Stored before the load is requested, so the mode is in place when the new scene starts.
  if (gData) gData->LoadType = loadType;
  engine::SceneFader::Load(GetEngine(), scene);
}

void MenuUI::Play1P() { StartMode(OnePlayer, "Splorna"); }
void MenuUI::Play2P() { StartMode(TwoPlayers, "Splorna2P"); }

void MenuUI::_click_SetSound() {
  if (!gConfig) return;
  if (gConfig->GetisSound()) {
    gConfig->SetisSound(false);
    SetShown(soundSpr, true);
    if (SoundManager::instance) SoundManager::instance->OffSounds();
  } else {
    // Switching sound on just stores the setting and hides the marker, whereas switching music on
    // below also has to start the track again.
    gConfig->SetisSound(true);
    SetShown(soundSpr, false);
  }
}

void MenuUI::_click_SetMusic() {
  if (!gConfig) return;
  if (gConfig->GetisMusic()) {
    gConfig->SetisMusic(false);
    SetShown(musicSpr, true);
    if (SoundManager::instance) SoundManager::instance->OffBGMusic();
  } else {
    gConfig->SetisMusic(true);
    SetShown(musicSpr, false);
    if (SoundManager::instance) SoundManager::instance->OnBGMusic();
  }
}

void MenuUI::ReplayButton() {
  if (!gConfig) return;
  gConfig->SetisReplay(!gConfig->GetisReplay());
  SetShown(replaySpr, !gConfig->GetisReplay());
}

void MenuUI::_click_Setting() {
  if (objSettings) objSettings->SetActive(true);
  if (CrossPromotionManager::instance) CrossPromotionManager::instance->_ShowBannerInSettings();
}

void MenuUI::_click_CloseSetting() {
  // With a tween present the closing is left to it; deactivating the panel here as well would cut
  // its animation short.
  if (playTweenSetting) playTweenSetting->OnClose();
  else if (objSettings) objSettings->SetActive(false);
}

bool MenuUI::IsSettingsShown() const { return objSettings && objSettings->IsActiveInHierarchy(); }

// The reward comes only after a finished rewarded video: paying on every press would print coins.
void MenuUI::WatchVideo() {
  if (!gData || !BridgeController::instance) return;
  engine::Ref<MenuUI> self(this);
  // The video can outlast the menu, so the callback checks both the menu and its gData before it
  // writes. The record is parsed again inside, so the count builds on what is stored when the
  // video ends.
  BridgeController::instance->ShowRewarded("", [self] {
    if (!self || !self->gData) return;
    auto record = GameData::ParseDateCount(self->gData->GetDayWatchVideo());
    const int count = (record ? record->count : 0) + 1;
    const DailyBonusUI::Date today = Today(self->GetEngine());
    self->gData->SetDayWatchVideo(GameData::FormatDateCount({today.day, today.month, today.year, count}));
    if (VideoPlayAddCoins::instance) VideoPlayAddCoins::instance->PlayVideo(0);
  });
}

void MenuUI::LateUpdate() {
  // The video button is greyed out while no video is ready.
  if (auto* button = videoButton.Get()) {
    // No BridgeController counts as no video ready, which leaves the button disabled and dimmed
    // with its mark set.
    const bool ready = BridgeController::instance && BridgeController::instance->IsRewardReady();
    button->SetEnabled(ready);
    if (auto* face = videoSpr.Get()) face->SetAlpha(ready ? 1.f : kNoVideoAlpha);
    if (auto* mark = noVideoMark.Get()) mark->SetNoVideo(!ready);
  }
}

void MenuUI::MoreGames() {
  if (BridgeController::instance) BridgeController::instance->links.Moregames();
}

void MenuUI::Exit() { GetEngine().Quit(); }

void MenuUI::RandomBG() {
  const int count = static_cast<int>(BG.size());
  // indexBG is -1 until the first change, so a single picture is set once and later calls return
  // here. This also protects the loop below, which could not find a different index among one.
  if (count == 0 || (count == 1 && indexBG != -1)) return;  // no other picture to change to
  // Draws again until the index differs from the current one. On the first call every valid index
  // differs from -1, so one draw is enough.
  int next = indexBG;
  while (next == indexBG) next = GetEngine().GetRandom().Range(0, count);
  // There is no old picture on the first call, so picture 0 stands in for it on BG_layer2.
  if (indexBG == -1) indexBG = 0;
  if (auto* back = BG_layer2.Get()) back->SetSpriteName(BG[indexBG]);
  if (auto* front = BG_layer1.Get()) front->SetSpriteName(BG[next]);
  if (auto* fade = twaBG2.Get()) {
    // Rewound before playing, so a change made during a running fade starts over from 0.
    fade->SetFactor(0.f);
    fade->ResetToBeginning();
    fade->PlayForward();
  }
  indexBG = next;
}

void MenuUI::ShowMenuScreen() {
  if (objMenu) objMenu->SetActive(true);
}

void MenuUI::HideMenuScreen() {
  if (objMenu) objMenu->SetActive(false);
}

// Markers are optional: an empty Ref is skipped, so callers need no test of their own.
void MenuUI::SetShown(const engine::Ref<engine::Widget>& marker, bool shown) {
  if (marker) marker->GetGameObject().SetActive(shown);
}
