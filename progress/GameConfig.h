#pragma once
// The settings store: language slot, sound/music/replay switches and the stickman, trick and map in use, all in
// the preference store (read and written straight through, no cache), plus the transient MenuLoadStage.
// Lives for the whole run of the app.
#include <string>

#include "common/StoreInts.h"
#include "engine/core/Core.h"

namespace engine {
class PreferenceStore;
}

class GameConfig : public engine::Component, public engine::AppSingleton<GameConfig> {
 public:

  // Screen the menu opens on entry: 0 main menu, 1 one-player map list, 2 two-player map list. Not stored.
  int MenuLoadStage = 0;

  void Awake() override;
  void OnDestroy() override;

  int GetLanguage() const;
  void SetLanguage(int slot);
  bool GetisSound() const;
  void SetisSound(bool on);
  bool GetisMusic() const;
  void SetisMusic(bool on);
  bool GetisReplay() const;
  void SetisReplay(bool on);
  bool GetisGhost() const;  // the ghost of the best dive beside the diver
  void SetisGhost(bool on);
  int GetcurrentStickmanID() const;
  void SetcurrentStickmanID(int id);
  int GetcurrentTuckID() const;
  void SetcurrentTuckID(int id);
  int GetcurrentMapID() const;
  void SetcurrentMapID(int id);

 private:
  engine::PreferenceStore* Store() const;
  StoreInts ints_{"GameConfig", [this] { return Store(); }};  // the stored numbers, straight through
  bool ReadSwitch(const char* key) const;  // on only when exactly 1; absent reads as on
};
