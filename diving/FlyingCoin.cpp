/*
 * A touching body part plays the sound, raises the event and then destroys the coin, so listeners
 * are called before destruction is requested.
 */
#include "diving/FlyingCoin.h"

#include "diving/StickmanPart.h"
#include "engine/core/Core.h"
#include "sound/SoundManager.h"

void FlyingCoin::OnTriggerEnter(const engine::Collision& collision) {
  if (!collision.other || !collision.other->GetComponent<StickmanPart>()) return;
  if (GetGameObject().IsDestroying()) return;  // two parts in one step pick it up once
  // Without a SoundManager the pickup still counts, only silently.
  if (SoundManager::instance) SoundManager::instance->CoinPickUp(GetTransform().GetPosition());
  onPickedUp.Invoke();
  GetGameObject().GetScene().Destroy(GetGameObject());
}
