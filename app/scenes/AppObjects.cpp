#include "app/scenes/AppObjects.h"

#include <filesystem>

#include "app/OutsideContact.h"
#include "app/SoundBank.h"
#include "app/scenes/ShellScreens.h"
#include "engine/audio/Audio.h"
#include "engine/core/Core.h"
#include "engine/resources/Resources.h"
#include "engine/web/Web.h"
#include "kit/ConnectInternetManager.h"
#include "kit/MyTime.h"
#include "diving/Stickman.h"
#include "modes/GameplayController.h"
#include "monetization/AdmobController.h"
#include "monetization/AnalyticsManager.h"
#include "monetization/BridgeController.h"
#include "monetization/CommunityController.h"
#include "monetization/CrossPromotionManager.h"
#include "monetization/DorvelAdjust.h"
#include "monetization/HouseAdNetwork.h"
#include "monetization/LevelPlayManager.h"
#include "monetization/RemoteConfig.h"
#include "monetization/ServicesSettings.h"
#include "monetization/UrlOpener.h"
#include "progress/GameConfig.h"
#include "progress/GameData.h"
#include "shell/FPSDisplay.h"
#include "shell/OpenByHandNotice.h"
#include "shell/SaveProblemNotice.h"
#include "shell/VideoPlayAddCoins.h"
#include "sound/SoundManager.h"

namespace app {

engine::AudioClip LoadSound(engine::Engine& engine, const std::string& name) {
  auto* resources = engine.GetService<engine::Resources>();
  if (!resources) return {};
  const auto* device = engine.GetService<engine::AudioDevice>();
  if (!device || !device->NeedsSamples()) return engine::AudioClip::Silent(name);
  if (auto* bank = engine.GetService<SoundBank>()) return bank->Get(*resources, name);
  return SoundBank::Read(*resources, name);
}

namespace {

void AddSoundManager(engine::Engine& engine) {
  if (SoundManager::instance) return;  // loading the clips again would be wasted work
  auto& go = engine.GetScene().CreateObject("SoundManager");
  auto& cues = go.AddComponent<engine::AudioSource>();
  auto& music = engine.GetScene().CreateObject("BGMusic", &go.GetTransform()).AddComponent<engine::AudioSource>();
  music.clip = LoadSound(engine, "bgmusic");
  music.loop = true;
  music.SetVolume(SoundManager::kMusicLevel);
  auto& sm = go.AddComponent<SoundManager>();
  sm.bgmusic = &music;
  music.DuckUnder(cues, SoundManager::kMusicUnderVoice);
  struct Cue {
    engine::AudioClip SoundManager::*field;
    const char* file;
  };
  static const Cue kCues[] = {
      {&SoundManager::c_titleread, "c_titleread"},       {&SoundManager::c_buttonplayer, "c_buttonplayer"},
      {&SoundManager::c_buttontung, "c_buttontung"},     {&SoundManager::c_choosemap, "c_choosemap"},
      {&SoundManager::c_choosestick, "c_choosestick"},   {&SoundManager::c_choosetuck, "c_choosetuck"},
      {&SoundManager::c_watersplash, "c_watersplash"},   {&SoundManager::c_best, "c_best"},
      {&SoundManager::c_coinpickup, "c_coinpickup"},     {&SoundManager::c_ok, "c_ok"},
      {&SoundManager::c_good, "c_good"},                 {&SoundManager::c_cool, "c_cool"},
      {&SoundManager::c_awsome, "c_awsome"},             {&SoundManager::c_amazing, "c_amazing"},
      {&SoundManager::c_perfect, "c_perfect"},           {&SoundManager::c_unbelievable, "c_unbelievable"},
      {&SoundManager::c_gothit, "c_gothit"},             {&SoundManager::c_backflop, "c_backflop"},
      {&SoundManager::c_bellyflop, "c_bellyflop"},       {&SoundManager::c_stilltuck, "c_stilltuck"},
      {&SoundManager::c_nottuck, "c_nottuck"},           {&SoundManager::c_missedlanding, "c_missedlanding"},
      {&SoundManager::c_righton, "c_righton"},           {&SoundManager::c_jumpok, "c_jumpok"},
      {&SoundManager::c_jumpfailed, "c_jumpfailed"},     {&SoundManager::c_hit, "c_hit"},
      {&SoundManager::c_anxu, "c_anxu"},                 {&SoundManager::c_songnuoc, "c_songnuoc"},
      {&SoundManager::c_tienggio, "c_tienggio"},         {&SoundManager::c_fireworks, "c_fireworks"},
      {&SoundManager::c_takeoff, "c_takeoff"},           {&SoundManager::c_waterslap, "c_waterslap"},
      {&SoundManager::c_tuckwhoosh, "c_tuckwhoosh"},
  };
  for (const Cue& cue : kCues) sm.*cue.field = LoadSound(engine, cue.file);
}

// The ads and analytics facade with its analytics writer and community links, and the remote configuration.
void AddMonetization(engine::Engine& engine) {
  if (BridgeController::instance) return;
  auto& scene = engine.GetScene();
  const auto* settings = engine.GetService<ServicesSettings>();
  auto& go = scene.CreateObject("BridgeController");
  auto& analytics = go.AddComponent<AnalyticsManager>();
  auto& community = go.AddComponent<CommunityController>();
  auto& bridge = go.AddComponent<BridgeController>();
  bridge.analytics = &analytics;
  bridge.Communnity = &community;
  bridge.holdAds = [] {
    const Stickman* diver = GameplayController::instance ? GameplayController::instance->GetControlStickman() : nullptr;
    return diver && (diver->stickState == FLYING || diver->stickState == TUCKING);
  };
  // The ad controllers over the house-ad network (or none: every request "no fill"). The ads start with the
  // end of the consent step (the loading scene binds it).
  auto& admob = go.AddComponent<AdmobController>();
  auto& mediated = go.AddComponent<LevelPlayManager>();
  mediated.admob = &admob;
  if (!settings || settings->ads == "house") {
    auto& house = go.AddComponent<HouseAdNetwork>();
    house.LoadBundledInventory();
    if (settings && !settings->baseUrl.empty()) {
      house.reportUrl = settings->HouseAdEventUrl();
      house.inventoryUrl = settings->HouseAdInventoryUrl();
    }
    // What is played now, the only thing the choice of creative goes by.
    house.currentSite = [] { return GameConfig::instance ? GameConfig::instance->GetcurrentMapID() : -1; };
    house.currentMode = [] {
      const int type = GameData::instance ? GameData::instance->LoadType : MenuGame;
      return std::string(type == TwoPlayers ? "2p" : type == OnePlayer ? "1p" : "");
    };
    // A video's sound on the cues' source: the music ducks under it as under the announcer.
    house.videoSound = [] {
      const auto* cues = SoundManager::instance ? SoundManager::instance->source.Get() : nullptr;
      return cues ? cues->GetSourceId() : engine::SourceId{0};
    };
    admob.sdk = mediated.sdk = &house;
  }
  bridge.admobController = &admob;
  bridge.AdsManager = &mediated;
  community.opener = engine.GetService<UrlOpener>();
  bridge.onTestModeChanged.Add([&go](bool on) {
    auto* display = go.GetComponent<FPSDisplay>();
    if (on && !display) go.AddComponent<FPSDisplay>();
    else if (display) display->SetEnabled(on);
  });
  go.AddComponent<AppTrackingTransparencyController>();
  if (settings) analytics.uploadUrl = settings->AnalyticsUrl();
  auto& remote = scene.CreateObject("RemoteConfig").AddComponent<RemoteConfig>();
  if (settings) remote.configUrl = settings->RemoteConfigUrl();
  // The cross promotion: set up from each fetched document; its current video app is the one "install" opens.
  auto& promotion =
      scene.CreateObject("CrossPromotionService").AddComponent<Mossgate::CrossPromotion::CrossPromotionManager>();
  if (settings) promotion.baseUrl = settings->baseUrl;
  promotion.storeDetailsPage = community.storeDetailsPage;
  remote.crossPromotionSetUp = [](const std::string& platform) {
    if (auto* service = Mossgate::CrossPromotion::CrossPromotionManager::instance) service->SetUp(platform);
  };
  community.promotedAppId = [] {
    auto* service = Mossgate::CrossPromotion::CrossPromotionManager::instance;
    return service ? service->GetCurrentCrossAppByVideo() : std::string();
  };
  // The desktop's attribution: the first open with its install source, once per install.
  auto& adjust = scene.CreateObject("DorvelAdjust").AddComponent<DorvelAdjust>();
  adjust.analytics = &analytics;
  if (settings) adjust.launchInstallSource = settings->installSource;
  adjust.initialiseOnStart = true;
  mediated.attribution = &adjust;
}

// The maker's kit services that live for the whole run: the time service and the connectivity checker. The
// window reaches the web: it takes the online time from the time hosts (a moved device clock cannot move it).
// The addresses they ask come from ChooseOutsideContact: the game's own services when set, nothing when outside
// contact is off; headless runs without services count from the device clock at once.
void AddKitServices(engine::Engine& engine) {
  auto& scene = engine.GetScene();
  const bool isRealWeb = dynamic_cast<engine::CurlWebClient*>(engine.GetService<engine::WebClient>()) != nullptr;
  const OutsideContact contact = ChooseOutsideContact(engine.GetService<ServicesSettings>(), isRealWeb);
  if (!Mossgate::MyTime::instance) {
    auto& time = scene.CreateObject("MyTime").AddComponent<Mossgate::MyTime>();
    time.isAllowGetTimeOnline = contact.isTimeOnline;
    time.urls = contact.timeUrls;
  }
  if (!Mossgate::ConnectInternetManager::instance) {
    auto& checker = scene.CreateObject("ConnectInternetManager").AddComponent<Mossgate::ConnectInternetManager>();
    checker.probeUrl = contact.probeUrl;
  }
}

// Scene changes after the loading scene go through it; it fades on real time, so it works while paused.
void AddSceneFader(engine::Engine& engine) {
  if (engine.GetScene().FindObjectOfType<engine::SceneFader>()) return;
  auto& go = engine.GetScene().CreateObject("SceneFader");
  go.SetDontDestroyOnLoad();
  go.AddComponent<engine::SceneFader>();
}

}  // namespace

void WantBanner(bool wanted) {
  if (!BridgeController::instance) return;
  if (wanted) BridgeController::instance->ShowBanner();
  else BridgeController::instance->HideBanner();
}

void AddAppObjects(engine::Engine& engine) {
  auto& scene = engine.GetScene();
  scene.CreateObject("GameConfig").AddComponent<GameConfig>();
  scene.CreateObject("GameData").AddComponent<GameData>();
  AddSoundManager(engine);
  AddMonetization(engine);
  AddKitServices(engine);
  AddSceneFader(engine);
  AddRateUsPanel(engine);
  if (!VideoPlayAddCoins::instance) scene.CreateObject("VideoPlayAddCoins").AddComponent<VideoPlayAddCoins>();
  // One per scene, so every screen (the consent panel of the loading scene too) says when progress is not saved.
  scene.CreateObject("SaveProblemNotice").AddComponent<SaveProblemNotice>();
  // Also one per scene: the address of an outside page no browser could be started for.
  scene.CreateObject("OpenByHandNotice").AddComponent<OpenByHandNotice>();
}

}  // namespace app
