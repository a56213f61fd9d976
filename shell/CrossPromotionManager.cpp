/*
 * Puts the promotion service's videos, banner and icon on the scene's widgets and passes taps back
 * to the service. Start hides the panels, then Update keeps trying the first-frame video until the
 * service is set up, and afterwards compares the service's arrival counts with the last ones seen
 * to swap in new pictures. The methods with a leading underscore handle closing, taps and the
 * guarded end-game and settings displays. A missing service or picture leads to a hidden widget or
 * no action.
 */
#include "shell/CrossPromotionManager.h"

#include "engine/core/Core.h"
#include "monetization/BridgeController.h"
#include "monetization/CommunityController.h"
#include "monetization/CrossPromotionManager.h"
#include "monetization/UrlOpener.h"
#include "shell/PromotionVideo.h"

namespace {

// Two classes share one name: the one in the Mossgate namespace is the service, the global one is
// this presenter. The pointer is fetched anew at each use and may be null.
Mossgate::CrossPromotion::CrossPromotionManager* Service() {
  return Mossgate::CrossPromotion::CrossPromotionManager::instance;
}

// A downloaded picture as a sprite of its own; empty when there is nowhere to show it.
std::string PictureSprite(engine::Engine& engine, const Mossgate::Picture& picture) {
  auto* pictures = engine.GetService<engine::SpritePictures>();
  // Callers take an empty name as "no picture" and hide the widget.
  return pictures ? pictures->Add({picture.width, picture.height, picture.rgba}) : std::string();
}

}  // namespace

void CrossPromotionManager::Awake() {
  // The first presenter stays; a later one removes its whole game object, not just this component.
  if (instance && instance != this) {
    GetEngine().GetScene().Destroy(GetGameObject());
    return;
  }
  instance = this;
}

void CrossPromotionManager::OnDestroy() {
  // A destroyed duplicate must not clear the pointer to the presenter that stays.
  if (instance == this) instance = nullptr;
}

void CrossPromotionManager::SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// The panel is the player's parent object. Null is a valid result, since SetShown ignores it.
engine::GameObject* CrossPromotionManager::PanelOf(PromotionVideo* player) {
  if (!player) return nullptr;
  auto* parent = player->GetTransform().GetParent();
  return parent ? &parent->GetGameObject() : nullptr;
}

void CrossPromotionManager::Start() {
  if (instance != this) return;
  started_ = true;
  // Hiding comes before ShowFirstFrame, which may open the start panel at once; the other order
  // would close it again.
  SetShown(PanelOf(videoPlayer.Get()), false);
  SetShown(PanelOf(videoPlayerEndGame.Get()), false);
  if (auto* icon = sprIconMenu.Get()) SetShown(&icon->GetTransform().GetParent()->GetGameObject(), false);
  ShowFirstFrame();
}

// What the first frame shows, once the service has its remote values.
void CrossPromotionManager::ShowFirstFrame() {
  auto* service = Service();
  // Zero set-up runs means the switches are not filled in yet, so the flag stays clear and the
  // next Update tries again.
  if (firstShown_ || !service || service->GetSetUpRuns() == 0) return;
  // Set even when no video follows, so the start video gets a single chance per presenter.
  firstShown_ = true;
  if (videoPlayer) ShowVideo111();
}

void CrossPromotionManager::Update() {
  if (instance != this || !started_) return;
  ShowFirstFrame();
  auto* service = Service();
  if (!service) return;
  // Pictures arrive after set-up: each new one replaces what is shown.
  if (service->GetIconArrivals() != iconSeen_) {
    // The count is noted before the switches are checked, so an arrival while the icon is switched
    // off is not shown later by itself. The seen count starts at 0, so pictures that arrived
    // before this scene opened are picked up on the first pass.
    iconSeen_ = service->GetIconArrivals();
    if (auto* icon = sprIconMenu.Get(); icon && service->EnableCrossPromotion && service->EnableIconOnMenu)
      ShowIcon(*icon);
  }
  if (service->GetBannerArrivals() != bannerSeen_) {
    bannerSeen_ = service->GetBannerArrivals();
    // A hidden banner is left hidden; _ShowBannerInSettings takes the current picture when it
    // opens.
    if (auto* banner = sprBannerSetting.Get(); banner && banner->GetGameObject().IsActiveSelf()) ShowBanner(*banner);
  }
}

void CrossPromotionManager::ShowVideo111() {
  auto* service = Service();
  if (!service || !service->EnableCrossPromotion) {
    SetShown(PanelOf(videoPlayer.Get()), false);
    return;
  }
  // With only the start video switched off, the panel stays as it was, which is hidden after
  // Start.
  if (service->EnableVideoOnStart) ShowVideo();
}

void CrossPromotionManager::ShowVideo() { ShowVideoOn(videoPlayer.Get()); }
void CrossPromotionManager::ShowVideoEndGame() { ShowVideoOn(videoPlayerEndGame.Get()); }

// Checks no switches itself: ShowVideo111 and _ShowVideoEndGame do that first, while direct
// callers of ShowVideo and ShowVideoEndGame skip them.
void CrossPromotionManager::ShowVideoOn(PromotionVideo* player) {
  auto* service = Service();
  const std::string url = service ? service->GetVideoURL() : std::string();
  if (url.empty()) {
    engine::Log::Info("No Video");
    SetShown(PanelOf(player), false);
    return;
  }
  engine::Log::Info("Video");
  SetShown(PanelOf(player), true);
  if (player) player->Play(url);
}

void CrossPromotionManager::_ShowVideoEndGame() {
  auto* player = videoPlayerEndGame.Get();
  // An open panel is left alone, so repeated calls do not restart its video.
  if (auto* panel = PanelOf(player); panel && panel->IsActiveSelf()) return;
  auto* service = Service();
  if (!service || !service->EnableCrossPromotion) {
    SetShown(PanelOf(player), false);
    return;
  }
  if (service->EnableVideoOnEndgame) ShowVideoEndGame();
}

void CrossPromotionManager::_ShowBannerInSettings() {
  auto* banner = sprBannerSetting.Get();
  // Already visible means nothing to do; later pictures reach it through Update.
  if (!banner || banner->GetGameObject().IsActiveSelf()) return;
  auto* service = Service();
  if (!service || !service->EnableCrossPromotion) {
    SetShown(&banner->GetGameObject(), false);
    return;
  }
  if (service->EnableBannerOnSetting) ShowBanner(*banner);
}

void CrossPromotionManager::ShowBanner(engine::Sprite& image) {
  engine::Log::Info("Show Banner Cross");
  auto* service = Service();
  const std::string name = service && service->appBanner ? PictureSprite(GetEngine(), *service->appBanner) : "";
  if (name.empty()) {
    engine::Log::Info("No Banner Cross");
    image.GetGameObject().SetActive(false);
    return;
  }
  image.SetSpriteName(name);
  image.SetPivot({0.5f, 0.5f});
  image.GetGameObject().SetActive(true);
}

void CrossPromotionManager::ShowIcon(engine::Sprite& image) {
  engine::Log::Info("Show Icon");
  auto* service = Service();
  auto* parent = image.GetTransform().GetParent();
  const std::string name = service && service->appIcon ? PictureSprite(GetEngine(), *service->appIcon) : "";
  if (name.empty()) {
    engine::Log::Info("No Icon");
    // The icon shows and hides through its parent, unlike the banner, which toggles its own
    // object.
    if (parent) parent->GetGameObject().SetActive(false);
    return;
  }
  image.SetSpriteName(name);
  image.SetPivot({0.5f, 0.5f});
  if (parent) parent->GetGameObject().SetActive(true);
}

// Closing only hides the panel, which also lets the guard in _ShowVideoEndGame open the end-game
// one again.
void CrossPromotionManager::_PressedCloseVideoMain() { SetShown(PanelOf(videoPlayer.Get()), false); }
void CrossPromotionManager::_PressedCloseVideoEndGame() { SetShown(PanelOf(videoPlayerEndGame.Get()), false); }

void CrossPromotionManager::_PressedVideo() {
  if (BridgeController::instance) BridgeController::instance->links.InstallGame();
  // Moving on comes after the store page is opened, so the tap concerns the app that was on
  // screen.
  if (auto* service = Service()) service->NextCrossVideoByClick();
}

void CrossPromotionManager::_PressedIcon() {
  auto* service = Service();
  if (!service) return;
  auto* community = BridgeController::instance ? BridgeController::instance->Communnity : nullptr;
  // The current app has to be read before NextCrossIconByClick moves the channel on. Without a
  // community controller no page opens, but the icon still advances.
  if (community) community->OpenStorePage(service->GetCurrentCrossAppByIcon());
  service->NextCrossIconByClick();
  service->FetchIconPicture();  // the next app's picture replaces this one when it arrives
}
