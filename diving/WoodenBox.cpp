#include "diving/WoodenBox.h"

#include "diving/StickmanPart.h"
#include "engine/core/Core.h"

void WoodenBox::OnCollisionEnter(const engine::Collision& collision) {
  // Two parts can strike the crate in the same physics step; the contacts of that step are all delivered, so
  // the crate must notice that the first one has already opened it.
  if (!GetGameObject().IsActiveSelf()) return;
  if (!collision.other || !collision.other->GetComponent<StickmanPart>()) return;
  if (!onOpened.IsEmpty()) onOpened.Invoke(GetEngine().GetRandom().Range(kMinCoins, kMaxCoins + 1));
  GetGameObject().SetActive(false);
}
