#include "progress/GameConfig.h"

#include "engine/core/Core.h"
#include "engine/prefs/Prefs.h"

void GameConfig::Awake() {
  if (!ClaimInstance()) return;
}

void GameConfig::OnDestroy() {
  ReleaseInstance();
}

engine::PreferenceStore* GameConfig::Store() const { return GetEngine().GetService<engine::PreferenceStore>(); }

int GameConfig::ReadInt(const char* key, int fallback) const {
  auto* store = Store();
  return store ? store->GetInt(key, fallback) : fallback;
}

void GameConfig::WriteInt(const char* key, int value) const {
  if (auto* store = Store()) store->SetInt(key, value);
  else engine::Log::Error(std::string("GameConfig: no preference store, lost ") + key);
}

bool GameConfig::ReadSwitch(const char* key) const { return ReadInt(key, 1) == 1; }

int GameConfig::GetLanguage() const { return ReadInt("Language", 0); }
void GameConfig::SetLanguage(int slot) { WriteInt("Language", slot); }
bool GameConfig::GetisSound() const { return ReadSwitch("Sound"); }
void GameConfig::SetisSound(bool on) { WriteInt("Sound", on ? 1 : 0); }
bool GameConfig::GetisMusic() const { return ReadSwitch("Music"); }
void GameConfig::SetisMusic(bool on) { WriteInt("Music", on ? 1 : 0); }
bool GameConfig::GetisReplay() const { return ReadSwitch("Replay"); }
void GameConfig::SetisReplay(bool on) { WriteInt("Replay", on ? 1 : 0); }
int GameConfig::GetcurrentStickmanID() const { return ReadInt("StickmanUsing", 0); }
void GameConfig::SetcurrentStickmanID(int id) { WriteInt("StickmanUsing", id); }
int GameConfig::GetcurrentTuckID() const { return ReadInt("TuckUsing", 0); }
void GameConfig::SetcurrentTuckID(int id) { WriteInt("TuckUsing", id); }
int GameConfig::GetcurrentMapID() const { return ReadInt("MapUsing", 0); }
void GameConfig::SetcurrentMapID(int id) { WriteInt("MapUsing", id); }
