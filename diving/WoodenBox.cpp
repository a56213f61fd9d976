#include "diving/WoodenBox.h"

#include "diving/StickmanPart.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "modes/GameplayController.h"
#include "modes/GameplayController2P.h"
#include "modes/IngameUI.h"
#include "progress/CrateUI.h"

namespace {

CrateUI* RoundCratePanel() {
  if (GameplayController* round = GameplayController::instance)
    return round->IngameUI && round->IngameUI->CrateUI ? round->IngameUI->CrateUI.Get() : nullptr;
  if (GameplayController2P* round = GameplayController2P::instance)
    return round->ingameUI && round->ingameUI->CrateUI ? round->ingameUI->CrateUI.Get() : nullptr;
  return nullptr;
}

}  // namespace

void WoodenBox::OnCollisionEnter(const engine::Collision& collision) {
  // Two parts can strike the crate in the same physics step; the contacts of that step are all delivered, so
  // the crate must notice that the first one has already opened it.
  if (!GetGameObject().IsActiveSelf()) return;
  if (!collision.other || !collision.other->GetComponent<StickmanPart>()) return;
  if (CrateUI* panel = RoundCratePanel()) panel->Show(GetEngine().GetRandom().Range(kMinCoins, kMaxCoins + 1));
  GetGameObject().SetActive(false);
}
