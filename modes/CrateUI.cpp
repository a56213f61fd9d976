#include "modes/CrateUI.h"

#include "engine/core/Core.h"
#include "progress/GameData.h"

void CrateUI::Show(int numCoin) {
  currNumCoin = numCoin;
  ++showCount;
  GetGameObject().SetActive(true);
}

void CrateUI::Hide() {
  if (GameData::instance) GameData::instance->GetWallet().Earn(currNumCoin, CoinReason::Crate);
  GetGameObject().SetActive(false);
}
