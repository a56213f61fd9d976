#include "app/Game.h"

#include <cstdio>

#include "app/OutsideContact.h"
#include "app/ProductNames.h"
#include "app/Screenshot.h"
#include "app/WindowedLoop.h"
#include "app/looks/GameSprites.h"
#include "app/scenes/Scenes.h"
#include "engine/audio/Audio.h"
#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Ui.h"
#include "engine/web/Web.h"
#include "kit/Quillon.h"
#include "progress/GameData.h"

namespace app {

Game::Game(const CommandLine& options, const char* argv0) : options_(options) {
  AttachServices(argv0);
  RegisterScenes(*engine_, options_);
}

// Whatever needs a living engine is released by hand, then the engine itself. The plain services
// (store, resources, web, audio) are still alive at that point, since members are destroyed only
// after this body ends.
Game::~Game() {
  // The world outlives the engine (components leave it as the scene goes) but must not call a dead engine.
  if (physics_) physics_->Detach();
  // tweens_ is declared before engine_, so without this block it would be destroyed after the
  // engine. It is taken out as service and as system first, so the engine keeps no pointer to a
  // deleted runner.
  if (tweens_) {
    engine_->SetService<engine::TweenRunner>(nullptr);
    engine_->RemoveSystem(*tweens_);
    tweens_.reset();
  }
  ui_.reset();
  mainThread_.reset();
  engine_.reset();
}

void Game::AttachServices(const char* argv0) {
  const engine::AppNames names = ProductNames();
  const auto dataDir = options_.dataDir.empty() ? engine::PreferenceStore::DefaultDataDir(names)
                                                : std::filesystem::path(options_.dataDir);
  folderLock_ = std::make_unique<engine::DataFolderLock>(dataDir, names);
  // A second copy keeps its hands off the other one's store: it only says so and ends (Run).
  prefs_ = std::make_unique<engine::PreferenceStore>(
      HasDataFolder() ? engine::PreferenceStore::DefaultFile(dataDir) : std::filesystem::path(":memory:"));
  // The kit's files (encrypted texts, pictures) live beside the store.
  if (HasDataFolder()) Mossgate::Quillon::SetPersistentDataPath(dataDir);
  resources_ = std::make_unique<engine::Resources>(engine::Resources::DefaultRoot(argv0, names));
  ChooseServices();
  // Headless runs (tests, tools) never leave the machine unless pointed at the services; the window plays online,
  // unless outside contact is off.
  if ((options_.headless && options_.services.empty()) || services_.isOutsideContactOff)
    web_ = std::make_unique<engine::OfflineWebClient>();
  else web_ = std::make_unique<engine::CurlWebClient>();
  mixer_ = std::make_unique<engine::AudioMixer>();
  audio_ = engine::CreateAudioDevice(*mixer_, options_.headless);
  if (!options_.recordSound.empty())
    if (auto* null = dynamic_cast<engine::NullAudioDevice*>(audio_.get())) null->StartRecording();
  engine_ = std::make_unique<engine::Engine>();
  auto& e = *engine_;
  // Waits for the network count wall seconds in every mode: headless frames run far faster than they stand
  // for, and a slow answer from the services would otherwise be given up after a few milliseconds.
  e.GetTime().SetWallClockOn(true);
  e.SetService<engine::PreferenceStore>(prefs_.get());
  e.SetService<engine::Resources>(resources_.get());
  e.SetService<engine::WebClient>(web_.get());
  e.SetService<ServicesSettings>(&services_);
  if (!options_.headless) e.SetService<UrlOpener>(&urlOpener_);
  e.SetService<engine::AudioMixer>(mixer_.get());
  e.SetService<engine::AudioDevice>(audio_.get());
  e.SetService<SoundBank>(&sounds_);
  e.SetService<engine::PictureStreams>(&pictureStreams_);
  physics_ = std::make_unique<engine::PhysicsWorld>(e);  // the physics system and service
  sprites_ = std::make_unique<engine::SpriteSizeTable>();
  GameSprites::FillSizes(*sprites_);
  e.SetService<engine::SpriteLookup>(sprites_.get());
  pictures_ = std::make_unique<engine::SpritePictures>();
  e.SetService<engine::SpritePictures>(pictures_.get());
  tweens_ = std::make_unique<engine::TweenRunner>(e);
  e.AddSystem(*tweens_);
  e.SetService<engine::TweenRunner>(tweens_.get());
  ui_ = std::make_unique<engine::UiCanvas>(e);            // the UI system, its service and draw list
  if (options_.headless) ui_->SetDrawListWanted(false);   // nothing draws it, unless a renderer comes
  mainThread_ = std::make_unique<MainThreadQueue>(e);
  authoring_.isJointDumpKey = options_.authoring;  // space must not freeze a player's game
  e.SetService<AuthoringOptions>(&authoring_);
  if (options_.seed) e.GetRandom().Seed(*options_.seed);
}

// The outside addresses of this launch: the command line first, then the stored settings.
void Game::ChooseServices() {
  services_.installSource = options_.installSource;
  services_.ads = options_.ads;
  services_.isOutsideContactOff = options_.offline || prefs_->GetInt("outsideContactOff", 0) == 1;
  if (services_.isOutsideContactOff) {
    engine::Log::Info("outside contact is off: no time hosts, no connectivity probe, no services");
    return;
  }
  services_.baseUrl = options_.services;
  services_.timeUrls = SplitAddresses(options_.timeHosts.empty() ? prefs_->GetString("timeHosts") : options_.timeHosts);
  services_.probeUrl = options_.probeUrl.empty() ? prefs_->GetString("connectivityProbe") : options_.probeUrl;
}

// Without a GameData instance this does nothing and logs nothing, which is why Run calls it after
// the first scene has been opened.
void Game::ApplyDeveloperReset() {
  if (options_.reset.empty() || !GameData::instance) return;
  if (options_.reset == "money") GameData::instance->PlayerMoneyLoad();
  if (options_.reset == "unlock-all") GameData::instance->PlayerUnlockAllLoad();
  engine::Log::Info("developer reset applied: " + options_.reset);
}

bool Game::HasDataFolder() const { return folderLock_ && folderLock_->IsHeld(); }

int Game::Run() {
  if (!HasDataFolder()) {
    std::fprintf(stderr,
                 "Splorna is already running with the data folder %s (another copy holds %s). Close the other copy "
                 "first, or start this one with another --data-dir.\n",
                 folderLock_->GetFile().parent_path().c_str(), folderLock_->GetFile().filename().c_str());
    return kExitFolderInUse;
  }
  const std::string first = options_.scene.empty() ? kFirstScene : options_.scene;
  if (!engine_->GetScenes().Has(first)) {
    engine::Log::Error("unknown scene: " + first);
    return kExitBadArguments;
  }
  engine_->GetScenes().LoadSceneNow(first);
  ApplyDeveloperReset();
  if (GameData::instance && !GameData::instance->HasCatalogs()) {
    std::fprintf(stderr,
                 "Splorna cannot start: the game's catalogs are missing or damaged (see the log above). "
                 "Reinstall the resources folder.\n");
    return kExitNoCatalogs;
  }
  if (options_.headless) return RunHeadless();
  std::optional<engine::InputScript> script;
  if (!LoadScript(script)) return kExitBadArguments;
  return RunWindowed(*engine_, *audio_, options_, script ? &*script : nullptr);
}

bool Game::LoadScript(std::optional<engine::InputScript>& script) const {
  if (!options_.script.empty()) {
    std::string error;
    script = engine::InputScript::Load(options_.script, &error);
    if (!script) {
      engine::Log::Error("cannot read input script " + options_.script + ": " + error);
      return false;
    }
  }
  return true;
}

int Game::RunHeadless() {
  std::optional<engine::InputScript> script;
  if (!LoadScript(script)) return kExitBadArguments;
  std::optional<ScreenshotTarget> shot;
  if (!options_.screenshot.empty()) shot.emplace(*engine_);
  const int frames = options_.frames >= 0 ? options_.frames : 900;
  const double dt = 1.0 / std::max(1, engine_->GetTime().GetTargetFrameRate());
  for (int i = 0; i < frames && !engine_->IsQuitRequested(); ++i) {
    engine_->RunFrames(1, script ? &*script : nullptr);
    audio_->Update(dt);
  }
  if (shot && !shot->Write(options_.screenshot)) return kExitWriteFailed;
  if (!options_.recordSound.empty() && !WriteSoundRecording()) return kExitWriteFailed;
  return kExitOk;
}

bool Game::WriteSoundRecording() const {
  auto* null = dynamic_cast<engine::NullAudioDevice*>(audio_.get());
  if (!null) return false;
  const std::filesystem::path mix(options_.recordSound);
  // Puts the part's name between stem and extension: "out/mix.wav" with "-lead" gives
  // "out/mix-lead.wav".
  auto beside = [&mix](const char* part) {
    return (mix.parent_path() / (mix.stem().string() + part + mix.extension().string())).string();
  };
  // Stops at the first file that fails; those written before it stay on disk.
  return engine::WriteStereoFloatWav(options_.recordSound, null->GetRecording()) &&
         engine::WriteStereoFloatWav(beside("-lead"), null->GetLeadRecording()) &&
         engine::WriteStereoFloatWav(beside("-beds"), null->GetBedRecording());
}

}  // namespace app
