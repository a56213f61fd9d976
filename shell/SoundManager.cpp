/*
 * Keeps one sound player alive across scene loads and plays cues and music according to the
 * player's switches. Awake settles which instance stays before it starts or stops either source.
 */
#include "shell/SoundManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "progress/GameConfig.h"

void SoundManager::Awake() {
  // A later copy destroys its own object and returns before it can replace the instance or start
  // music.
  if (instance && instance != this) {
    GetGameObject().GetScene().Destroy(GetGameObject());
    return;
  }
  instance = this;
  GetGameObject().SetDontDestroyOnLoad();
  if (!source) source = GetGameObject().GetComponent<engine::AudioSource>();
  if (GetIsSoundOn()) OnSounds();
  else OffSounds();
  if (GetIsMusicOn()) OnBGMusic();
  else OffBGMusic();
}

void SoundManager::OnDestroy() {
  // A destroyed duplicate must not clear the pointer to the surviving player.
  if (instance == this) instance = nullptr;
}

// Without a GameConfig both switches count as on.
bool SoundManager::GetIsSoundOn() const { return GameConfig::instance ? GameConfig::instance->GetisSound() : true; }
bool SoundManager::GetIsMusicOn() const { return GameConfig::instance ? GameConfig::instance->GetisMusic() : true; }

void SoundManager::PlayClipOneShot(const engine::AudioClip& clip, float pitch) {
  if (!GetIsSoundOn()) return;
  if (auto* s = source.Get()) {
    s->SetPitch(pitch);
    s->PlayOneShot(clip);
  }
}

void SoundManager::OnSounds() {
  if (auto* s = source.Get(); s && GetIsSoundOn()) s->Play();
}

void SoundManager::OffSounds() {
  if (auto* s = source.Get()) s->Stop();
}

void SoundManager::OnBGMusic() {
  auto* music = bgmusic.Get();
  if (!music || !GetIsMusicOn()) return;
  engine::Log::Info("hahah");
  music->Play();
}

void SoundManager::OffBGMusic() {
  if (auto* music = bgmusic.Get()) music->Stop();
}
