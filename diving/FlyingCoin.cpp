#include "diving/FlyingCoin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "modes/GameplayController.h"
#include "shell/SoundManager.h"
#if __has_include("diving/StickmanPart.h")
#include "diving/StickmanPart.h"
#define SPLORNA_HAS_DIVER 1
#endif

void FlyingCoin::OnTriggerEnter(const engine::Collision& collision) {
#ifdef SPLORNA_HAS_DIVER
  if (!collision.other || !collision.other->GetComponent<StickmanPart>()) return;
#else
  if (!collision.other) return;
#endif
  if (GetGameObject().IsDestroying()) return;  // two parts in one step pick it up once
  if (SoundManager::instance) SoundManager::instance->CoinPickUp();
  if (GameplayController::instance) ++GameplayController::instance->CoinsCollected;
  GetGameObject().GetScene().Destroy(GetGameObject());
}
