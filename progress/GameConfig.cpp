/*
 * Keeps each setting under one integer key of the preference store. Switches are written as 1 or 0
 * and read through ReadSwitch, while the language slot and the ids in use are returned as stored,
 * 0 when absent. Awake claims the single instance and OnDestroy releases it.
 */
#include "progress/GameConfig.h"

#include "engine/core/Core.h"
#include "engine/prefs/Prefs.h"

void GameConfig::Awake() {
  if (!ClaimInstance()) return;
}

void GameConfig::OnDestroy() {
  ReleaseInstance();
}

// Looked up anew on each call; ints_ reaches the store through this.
engine::PreferenceStore* GameConfig::Store() const { return GetEngine().GetService<engine::PreferenceStore>(); }

bool GameConfig::ReadSwitch(const char* key) const { return ints_.ReadInt(key, 1) == 1; }

// GameData::Language reads the same key with the same default when no GameConfig exists, so change
// both together.
int GameConfig::GetLanguage() const { return ints_.ReadInt("Language", 0); }
void GameConfig::SetLanguage(int slot) { ints_.WriteInt("Language", slot); }
bool GameConfig::GetisSound() const { return ReadSwitch("Sound"); }
void GameConfig::SetisSound(bool on) { ints_.WriteInt("Sound", on ? 1 : 0); }
bool GameConfig::GetisMusic() const { return ReadSwitch("Music"); }
void GameConfig::SetisMusic(bool on) { ints_.WriteInt("Music", on ? 1 : 0); }
bool GameConfig::GetisReplay() const { return ReadSwitch("Replay"); }
void GameConfig::SetisReplay(bool on) { ints_.WriteInt("Replay", on ? 1 : 0); }
bool GameConfig::GetisGhost() const { return ReadSwitch("Ghost"); }
void GameConfig::SetisGhost(bool on) { ints_.WriteInt("Ghost", on ? 1 : 0); }
int GameConfig::GetcurrentStickmanID() const { return ints_.ReadInt("StickmanUsing", 0); }
void GameConfig::SetcurrentStickmanID(int id) { ints_.WriteInt("StickmanUsing", id); }
int GameConfig::GetcurrentTuckID() const { return ints_.ReadInt("TuckUsing", 0); }
void GameConfig::SetcurrentTuckID(int id) { ints_.WriteInt("TuckUsing", id); }
int GameConfig::GetcurrentMapID() const { return ints_.ReadInt("MapUsing", 0); }
void GameConfig::SetcurrentMapID(int id) { ints_.WriteInt("MapUsing", id); }
