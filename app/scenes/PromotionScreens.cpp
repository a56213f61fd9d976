#include "app/scenes/PromotionScreens.h"

#include <string>

#include "app/scenes/UiBuilder.h"
#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "modes/IngameUI.h"
#include "monetization/BridgeController.h"
#include "monetization/CommunityController.h"
#include "monetization/CrossPromotionManager.h"
#include "shell/CrossPromotionManager.h"
#include "shell/PromotionVideo.h"

namespace app {
namespace {

using namespace ui;

constexpr glm::vec2 kVideoSize{640.f, 360.f};
constexpr glm::vec2 kBannerSize{560.f, 90.f};
constexpr float kLinkSize = 72.f;

// A link of the community links, if they are there when the button is pressed.
std::function<void()> Link(bool (CommunityController::*open)()) {
  return [open] {
    if (auto* community = BridgeController::instance ? BridgeController::instance->Communnity : nullptr)
      (community->*open)();
  };
}

std::function<void()> Presenter(engine::Ref<CrossPromotionManager> presenter,
                                void (CrossPromotionManager::*handler)()) {
  return [presenter, handler] {
    if (presenter) (presenter.Get()->*handler)();
  };
}

// A widget that takes clicks on its own, without the builder's button foot: the promoted pictures.
engine::Button& Pressable(engine::GameObject& go, std::function<void()> onClick) {
  go.AddComponent<engine::TouchArea>();
  auto& button = go.AddComponent<engine::Button>();
  button.SetHoverScale(1.03f);
  button.OnClick().Add(std::move(onClick));
  return button;
}

// A video panel over the screens: a dim that takes the touches, the video in a frame (a tap opens the promoted
// app's store page) and a close button at its corner. The panel is the video's parent.
PromotionVideo& VideoPanel(UiBuilder& b, GameObject& root, const std::string& name, int depth,
                           engine::Ref<CrossPromotionManager> target, void (CrossPromotionManager::*close)()) {
  GameObject& panel = b.PanelObject(name + "Panel", root, depth);
  auto& dim = b.Rect("Dim", panel, {0.f, 0.f}, {1280.f, 720.f}, kDim);
  dim.SetAnchor(UiAnchor::Stretch(UiAnchor::Target::Canvas));
  dim.GetGameObject().AddComponent<engine::TouchArea>();
  b.Rect("Frame", panel, {0.f, 0.f}, kVideoSize + glm::vec2(24.f), kCard, 20.f);
  auto& screen = b.Picture(name, panel, {0.f, 0.f}, "", kVideoSize);
  auto& video = screen.GetGameObject().AddComponent<PromotionVideo>();
  video.screen = &screen;
  Pressable(screen.GetGameObject(), Presenter(target, &CrossPromotionManager::_PressedVideo));
  auto& button = b.Button(name + "Close", panel, {kVideoSize.x * 0.5f, kVideoSize.y * 0.5f}, {64.f, 64.f}, kCoral,
                          Presenter(target, close));
  b.Outlined("Caption", button.GetGameObject(), {0.f, 0.f}, 34.f, kWhite, 2.f).SetText("X");
  return video;
}

}  // namespace

void AddEndGamePromotion(engine::GameObject& root, IngameUI& ui) {
  UiBuilder b{root.GetScene()};
  auto& presenter = b.Object("CrossPromotion", root).AddComponent<CrossPromotionManager>();
  engine::Ref<CrossPromotionManager> target(&presenter);
  presenter.videoPlayerEndGame = &VideoPanel(b, root, "CrossVideoEndGame", kEndGameVideoDepth, target,
                                             &CrossPromotionManager::_PressedCloseVideoEndGame);
  ui.onResultShown.Add([target] {
    if (target) target->_ShowVideoEndGame();
  });
}

void AddMenuPromotion(engine::GameObject& root, engine::GameObject& menuScreen, engine::GameObject& settingsPanel) {
  UiBuilder b{root.GetScene()};
  auto& presenter = b.Object("CrossPromotion", root).AddComponent<CrossPromotionManager>();
  engine::Ref<CrossPromotionManager> target(&presenter);

  // Above the sound switch, at the left edge whatever the window's shape: the promoted icon.
  GameObject& left = b.Pinned("Promotion", menuScreen, {0.f, 0.f}, {80.f, 80.f + 110.f});
  auto& iconButton = b.Object("ButtonCrossIcon", left).AddComponent<engine::Widget>();
  iconButton.SetSize({88.f, 88.f});
  Pressable(iconButton.GetGameObject(), Presenter(target, &CrossPromotionManager::_PressedIcon));
  presenter.sprIconMenu = &b.Picture("Icon", iconButton.GetGameObject(), {0.f, 0.f}, "", {88.f, 88.f});

  // A column above "quit", at the right edge whatever the window's shape: the video channel and the social pages.
  GameObject& right = b.Pinned("Links", menuScreen, {1.f, 0.f}, {-80.f, 80.f + 110.f});
  const struct {
    const char* name;
    const char* caption;
    bool (CommunityController::*open)();
    UiColor color;
  } links[] = {{"ButtonYoutube", "YT", &CommunityController::OpenYoutube, kCoral},
               {"ButtonFacebook", "f", &CommunityController::OpenFacebook, kSea},
               {"ButtonInstagram", "IG", &CommunityController::OpenInstagram, kOrange}};
  float y = 0.f;
  for (const auto& link : links) {
    auto& button = b.Button(link.name, right, {0.f, y}, {kLinkSize, kLinkSize}, link.color, Link(link.open));
    b.Outlined("Caption", button.GetGameObject(), {0.f, 0.f}, 30.f, kWhite, 2.f).SetText(link.caption);
    y += kLinkSize + 18.f;
  }

  // The start video: over the menu, closed by its button; the video itself takes the tap that installs.
  presenter.videoPlayer =
      &VideoPanel(b, root, "CrossVideo", kPromotionVideoDepth, target, &CrossPromotionManager::_PressedCloseVideoMain);

  // The banner under the settings card; a tap opens its app's store page and moves on to the next app.
  auto& banner = b.Picture("CrossBanner", settingsPanel, {0.f, -270.f}, "", kBannerSize);
  Pressable(banner.GetGameObject(), [] {
    auto* service = Mossgate::CrossPromotion::CrossPromotionManager::instance;
    auto* community = BridgeController::instance ? BridgeController::instance->Communnity : nullptr;
    if (!service) return;
    if (community) community->OpenStorePage(service->GetCurrentCrossAppByBanner());
    service->NextCrossBannerByClick();
    service->FetchBannerPicture();
  });
  banner.GetGameObject().SetActive(false);
  presenter.sprBannerSetting = &banner;
}

}  // namespace app
