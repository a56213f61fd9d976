#pragma once
// The controller of the menu scene "MenuGame". It prepares the menu as the scene opens (first login, labels,
// sound and music switches, the return straight into the map list after a run, the menu music, the video
// record, the daily bonus check), starts the one- and two-player scenes, and serves the menu's controls: the
// sound, music and replay switches, the settings panel, more games, quit and the background cross-fade. It owns
// the map list (MapUI) and listens to it.
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "shell/NoVideoMark.h"

class GameConfig;
class GameData;
class MenuUILang;
class MapUI;
class DailyBonusUI;
class PlayTweensOnEnable;

class MenuUI : public engine::Component {
 public:
  engine::Ref<engine::Widget> soundSpr, musicSpr, replaySpr;  // shown while the switch is off
  engine::Ref<GameConfig> gConfig;
  engine::Ref<GameData> gData;
  engine::Ref<MenuUILang> menuLang;
  engine::Ref<::MapUI> MapUI;
  engine::Ref<DailyBonusUI> dbonusUI;
  engine::Ref<engine::Sprite> BG_layer1, BG_layer2;
  engine::Ref<engine::TweenAlpha> twaBG2;  // fades BG_layer2 (the picture shown so far) away over BG_layer1
  std::vector<std::string> BG;             // the background pictures (sprite names)
  int indexBG = -1;
  engine::Ref<engine::GameObject> objSettings;
  engine::Ref<PlayTweensOnEnable> playTweenSetting;
  engine::Ref<engine::GameObject> objMenu;  // the main menu screen, hidden while the map list shows
  engine::Ref<engine::TouchArea> videoButton;  // the video reward button
  engine::Ref<engine::Widget> videoSpr;        // the whole button, dimmed while no video is ready
  engine::Ref<NoVideoMark> noVideoMark;  // says no video is available, in place of a dead button
  static constexpr float kNoVideoAlpha = 0.45f;

  void Awake() override;
  void LateUpdate() override;

  void Play(int id);
  void Play1P();
  void Play2P();
  void _click_SetSound();
  void _click_SetMusic();
  void ReplayButton();
  void _click_Setting();
  void _click_CloseSetting();
  void WatchVideo();
  void MoreGames();  // the maker's page of other games, an address of the community links' settings
  void Exit();
  void RandomBG();

  // Hears the map list: its opening hides the menu screen, its plays start a site, its back buttons go back.
  void ListenTo(::MapUI& list);

  void ShowMenuScreen();
  void HideMenuScreen();
  bool IsSettingsShown() const;

 private:
  void PrepareMenu();
  void OpenStage();
  void RefreshWatchVideo();
  void ApplySound();
  void ApplyMusic();
  void CheckDailyBonus();
  void StartMode(int loadType, const char* scene);
  static void SetShown(const engine::Ref<engine::Widget>& marker, bool shown);
};
