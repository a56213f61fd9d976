/*
 * Shows the crate with its coin amount and adds that amount to the stored balance on hiding.
 */
#include "progress/CrateUI.h"

#include "engine/core/Core.h"
#include "progress/GameData.h"

void CrateUI::Show(int numCoin) {
  currNumCoin = numCoin;
  ++showCount;
  GetGameObject().SetActive(true);
}

void CrateUI::Hide() {
  if (GameData::instance) GameData::instance->SetPlayerCoin(GameData::instance->GetPlayerCoin() + currNumCoin);
  GetGameObject().SetActive(false);
}
