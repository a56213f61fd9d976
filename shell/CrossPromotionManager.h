#pragma once
// The cross-promotion presenter, one per scene that shows promotions: it puts the service's current start or
// end-game video, banner and icon (Mossgate::CrossPromotion::CrossPromotionManager) on the scene's widgets. A
// tap on a promotion opens the promoted app's store page and moves that channel on to the next app. The
// service is set up when the remote values arrive, which may be after the scene's first frame: what the first
// frame would have shown is shown then.
#include <string>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

class PromotionVideo;

class CrossPromotionManager : public engine::Component {
 public:
  static inline CrossPromotionManager* instance = nullptr;  // of this scene

  engine::Ref<engine::Sprite> sprBannerSetting;    // the banner in the settings screen
  engine::Ref<engine::Sprite> sprIconMenu;         // the promoted icon on the menu (its parent shows and hides)
  engine::Ref<PromotionVideo> videoPlayer;         // the start video; its parent is the start video panel
  engine::Ref<PromotionVideo> videoPlayerEndGame;  // the end-game video; its parent is the end-game panel

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void ShowVideo111();
  void ShowVideo();
  void _ShowVideoEndGame();
  void ShowVideoEndGame();
  void _ShowBannerInSettings();
  void ShowBanner(engine::Sprite& image);
  void ShowIcon(engine::Sprite& image);
  void _PressedCloseVideoMain();
  void _PressedCloseVideoEndGame();
  // Taps on a promotion: the store page of the channel's app, then the channel's next app.
  void _PressedVideo();
  void _PressedIcon();

 private:
  static void SetShown(engine::GameObject* object, bool shown);
  static engine::GameObject* PanelOf(PromotionVideo* player);
  void ShowVideoOn(PromotionVideo* player);
  void ShowFirstFrame();

  bool started_ = false, firstShown_ = false;
  int iconSeen_ = 0, bannerSeen_ = 0;
};
