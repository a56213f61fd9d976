/*
 * Drives the shake and the note of a refused purchase from one clock that each Play restarts,
 * moving the object around a remembered home position.
 */
#include "shell/RefusedPurchase.h"

#include <cmath>

#include "lang/MultiLanguage.h"
#include "progress/GameConfig.h"
#include "sound/SoundManager.h"

void RefusedPurchase::Play(int64_t missing) {
  if (missing <= 0) return;
  // Home is taken only at rest; a second tap in mid-shake would otherwise store a shifted position
  // and leave the price there.
  if (!shaking_) home_ = GetTransform().GetLocalPosition();
  shaking_ = true;
  elapsed_ = 0.f;
  ++plays_;
  const int language = GameConfig::instance ? GameConfig::instance->GetLanguage() : 0;
  if (engine::Label* label = note.Get()) {
    label->SetText(MultiLanguage::NeedMoreText(missing, language));
    label->GetGameObject().SetActive(true);
  }
  if (SoundManager::instance) SoundManager::instance->Refused();
}

void RefusedPurchase::Update() {
  const bool noteShown = note && note->GetGameObject().IsActiveSelf();
  if (!shaking_ && !noteShown) return;
  // Real time: a refused tap is felt the same in a paused or a slowed scene.
  elapsed_ += GetEngine().GetTime().GetUnscaledDeltaTime();
  if (shaking_) {
    if (elapsed_ >= kShakeSeconds) {
      shaking_ = false;
      Place(0.f);
    } else {
      const float fade = 1.f - elapsed_ / kShakeSeconds;
      // A sine wave that fades out evenly: at 0.1 s the fade is 0.75 and the sine about 0.95,
      // giving an offset of about 7.1 units.
      Place(kShakeWidth * fade * std::sin(2.f * 3.14159265f * kShakesPerSecond * elapsed_));
    }
  }
  // The clock also covers the shake, so the note stays about 1.6 s after it.
  if (!shaking_ && elapsed_ >= kNoteSeconds && noteShown) note->GetGameObject().SetActive(false);
}

void RefusedPurchase::Place(float offset) {
  offset_ = offset;
  GetTransform().SetLocalPosition(home_ + glm::vec3(offset, 0.f, 0.f));
}
