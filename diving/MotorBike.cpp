/*
 * A kicking contact only sets a flag and unmutes the sound; Update then moves the transform itself
 * each frame until Reset clears the flag.
 */
#include "diving/MotorBike.h"

#include "diving/Stickman.h"
#include "engine/audio/Audio.h"
#include "engine/core/Core.h"
#include "progress/GameConfig.h"

void MotorBike::Reset() {
  InteracObjects::Reset();
  isMove = false;
  if (auto* sound = GetGameObject().GetComponent<engine::AudioSource>()) sound->SetMute(true);
}

void MotorBike::Update() {
  if (!isMove) return;
  // Scaled by frame time: a 0.02 s frame moves the bike -10 x 0.02 = -0.2 units.
  const float step = -kSpeed * GetEngine().GetTime().GetDeltaTime();
  GetTransform().SetPosition(GetTransform().GetPosition() + glm::vec3(step, 0.f, 0.f));
}

void MotorBike::OnCollisionExit(const engine::Collision& collision) {
  ::Stickman* diver = DiverOf(collision);
  if (!diver || !IsKickedBy(*diver)) return;
  // The sound setting affects only the mute; the bike rides either way.
  if (auto* sound = GetGameObject().GetComponent<engine::AudioSource>())
    if (GameConfig::instance && GameConfig::instance->GetisSound()) sound->SetMute(false);
  isMove = true;
}
