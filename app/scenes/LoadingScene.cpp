// The loading scene, the first the game opens: the game's title over a sea-coloured sky, a progress bar with
// its percentage, and the loader that brings in the menu.
#include "app/scenes/AppObjects.h"
#include "app/scenes/SceneBuilders.h"
#include "app/scenes/UiBuilder.h"
#include "engine/core/Core.h"
#include "lang/MultiLanguage.h"
#include "monetization/CMP.h"
#include "monetization/LevelPlayManager.h"
#include "progress/GameConfig.h"
#include "shell/LoadingManager.h"

namespace app {
namespace {

using namespace ui;

void AddLoadingScreen(engine::Scene& scene, LoadingManager& loader) {
  UiBuilder b{scene};
  GameObject& root = b.PanelObject("LoadingUI", loader.GetGameObject(), 0);
  auto& sky = b.Rect("Sky", root, {0.f, 0.f}, {1280.f, 720.f}, {0.36f, 0.69f, 0.98f, 1.f});
  sky.SetAnchor(UiAnchor::Stretch(UiAnchor::Target::Canvas));
  auto& sea = b.Rect("Sea", root, {0.f, 0.f}, {4000.f, 250.f}, kSea);
  sea.SetAnchor(UiAnchor::Pin(UiAnchor::Target::Canvas, {0.5f, 0.f}, {0.f, 125.f}));
  auto& foam = b.Rect("Foam", root, {0.f, 0.f}, {4000.f, 10.f}, {0.85f, 0.95f, 1.f, 1.f});
  foam.SetAnchor(UiAnchor::Pin(UiAnchor::Target::Canvas, {0.5f, 0.f}, {0.f, 250.f}));
  b.Rect("Sun", root, {380.f, 210.f}, {150.f, 150.f}, {1.f, 0.95f, 0.7f, 1.f}, 75.f);
  b.Picture("Diver", root, {0.f, 20.f}, "simple", {120.f, 150.f});  // under the tagline, clear of it
  const int language = GameConfig::instance ? GameConfig::instance->GetLanguage() : 0;
  b.Outlined("Title", root, {0.f, 200.f}, 120.f, kWhite, 8.f).SetText(MultiLanguage::Text(MultiLanguage::MENU_TITLE, language));
  b.Outlined("Tagline", root, {0.f, 120.f}, 34.f, kSun, 3.f).SetText(MultiLanguage::Text(MultiLanguage::MENU_TAGLINE, language));

  GameObject& bar = b.Object("Bar", root, {0.f, -160.f});
  b.Rect("Track", bar, {0.f, 0.f}, {600.f, 36.f}, {0.05f, 0.18f, 0.38f, 0.7f}, 18.f);
  auto& fill = b.Rect("Fill", bar, {0.f, 0.f}, {588.f, 26.f}, kSun, 13.f);
  fill.SetFillMethod(engine::UiFillMethod::Horizontal);
  fill.SetFillAmount(0.f);
  loader.loadingImg = &fill;
  b.Outlined("Caption", bar, {-300.f, 46.f}, 28.f, kWhite, 2.f, UiAlign::Start)
      .SetText(MultiLanguage::Text(MultiLanguage::MENU_LOADING, language));
  loader.textProcess = &b.Outlined("Percent", bar, {300.f, 46.f}, 30.f, kWhite, 2.f, UiAlign::End);
}

}  // namespace

void BuildLoadingScene(engine::Engine& engine) {
  AddAppObjects(engine);
  auto& go = engine.GetScene().CreateObject("LoadingManager");
  auto& loader = go.AddComponent<LoadingManager>();
  AddLoadingScreen(engine.GetScene(), loader);
  // The consent step comes first; the loader and then the ad stack start once it is over (at once when it was
  // answered before), so the answer precedes every ad request.
  auto& consent = engine.GetScene().CreateObject("CMP").AddComponent<CMP>();
  engine::Ref<LoadingManager> target(&loader);
  consent.consentCallback.Add([target] {
    if (target) target->LoadScene();
    if (LevelPlayManager::instance) LevelPlayManager::instance->InitializeAds();
  });
}

}  // namespace app
