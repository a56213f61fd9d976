#include "shell/SoundManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

void SoundManager::Awake() {
  if (instance && instance != this) {
    GetGameObject().GetScene().Destroy(GetGameObject());
    return;
  }
  instance = this;
  GetGameObject().SetDontDestroyOnLoad();
}

void SoundManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SoundManager::PlayClipOneShot(const engine::AudioClip& clip, float pitch) {}
