#pragma once
// The application: owns the engine and the services it runs on (preferences, resources, web, audio, physics),
// registers the scenes and runs the frame loop, headless or in a window.
#include <memory>
#include <optional>

#include "app/CommandLine.h"
#include "app/SoundBank.h"
#include "diving/AuthoringOptions.h"
#include "engine/core/Core.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"
#include "monetization/DesktopUrlOpener.h"
#include "monetization/MainThreadQueue.h"
#include "monetization/ServicesSettings.h"

namespace engine {
class PreferenceStore;
class DataFolderLock;
class Resources;
class WebClient;
class AudioMixer;
class AudioDevice;
class PhysicsWorld;
class TweenRunner;
class UiCanvas;
class SpriteSizeTable;
}  // namespace engine

namespace app {

class Game {
 public:
  Game(const CommandLine& options, const char* argv0);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  engine::Engine& GetEngine() { return *engine_; }
  const CommandLine& GetOptions() const { return options_; }
  // Opens the first scene (or --scene) and runs until quit (or --frames in headless mode). Returns the exit code;
  // kExitFolderInUse at once when another copy of the game already plays on the same data folder.
  int Run();
  static constexpr int kExitFolderInUse = app::kExitFolderInUse;
  // False when another copy of the game holds the data folder: this one must not touch the store.
  bool HasDataFolder() const;
  // The scene the game opens first.
  static constexpr const char* kFirstScene = "Loading";

 private:
  void AttachServices(const char* argv0);
  void ChooseServices();
  void ApplyDeveloperReset();
  int RunHeadless();
  // --record-sound: the mix and the announcer's part of it, as recorded by the headless device.
  bool WriteSoundRecording() const;
  // The --script file, if any; false (logged) when it cannot be read.
  bool LoadScript(std::optional<engine::InputScript>& script) const;

  CommandLine options_;
  std::unique_ptr<engine::DataFolderLock> folderLock_;  // taken before the store opens, released last
  // Services first: the engine (declared last) is torn down before them, so components can still reach them.
  std::unique_ptr<engine::PreferenceStore> prefs_;
  std::unique_ptr<engine::Resources> resources_;
  std::unique_ptr<engine::WebClient> web_;
  std::unique_ptr<engine::AudioMixer> mixer_;
  std::unique_ptr<engine::AudioDevice> audio_;
  std::unique_ptr<engine::PhysicsWorld> physics_;
  std::unique_ptr<engine::SpriteSizeTable> sprites_;  // native sizes of the code-drawn sprites
  std::unique_ptr<engine::SpritePictures> pictures_;  // downloaded pictures the UI shows
  std::unique_ptr<engine::TweenRunner> tweens_;
  AuthoringOptions authoring_;
  ServicesSettings services_;
  SoundBank sounds_;  // every sound file decoded once, for every scene that plays it
  engine::PictureStreams pictureStreams_;  // pictures that change every frame (an ad's video), by name
  DesktopUrlOpener urlOpener_;  // the window's store and social links; headless runs open nothing
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::UiCanvas> ui_;  // needs the engine: created after it, gone before it
  std::unique_ptr<MainThreadQueue> mainThread_;  // service threads' answers, run at the start of a frame
};

}  // namespace app
