/*
 * Fills a map row from GameData and answers its buy and play buttons. SetItem has to run first,
 * because BuyMap and SelectMap work from the id and price it stores. A purchase goes through
 * GameData and then swaps the buttons; a play choice passes the interstitial and leaves as
 * onPlayChosen.
 */
#include "shell/MapItem.h"

#include <string>

#include "engine/core/Core.h"
#include "engine/prefs/Prefs.h"
#include "monetization/BridgeController.h"
#include "progress/GameConfig.h"
#include "progress/GameData.h"
#include "shell/RefusedPurchase.h"

void MapItem::SetItem(int id) {
  ConnectedID = id;
  GameData* data = GameData::instance;
  price = data ? data->GetMapPrice(id) : 0;
  if (auto* label = LabelPrice.Get()) label->SetText(std::to_string(price));
  if (auto* label = LabelName.Get()) label->SetText(data ? data->GetMapName(id) : "");
  ShowOwned(data && data->CheckHasMap(id));
  if (auto* icon = mapIcon.Get()) {
    icon->SetSpriteName(std::to_string(id));
    icon->SetNativeSize();
    icon->GetGameObject().GetTransform().SetLocalScale(glm::vec3(kIconScale));
  }
}

void MapItem::ShowOwned(bool owned) {
  if (Select) Select->SetActive(owned);
  if (Buy) Buy->SetActive(!owned);
}

void MapItem::BuyMap() {
  GameData* data = GameData::instance;
  if (!data || data->CheckHasMap(ConnectedID)) return;
  if (data->GetPlayerCoin() < price) {
    // Receives the shortfall: at a price of 500 with 320 coins, 180.
    if (refused) refused->Play(price - data->GetPlayerCoin());
    return;
  }
  if (!data->BuyMap(ConnectedID, price)) return;
  ShowOwned(true);
}

void MapItem::SelectMap() {
  // The ad may outlast this row, so the callback holds a Ref and checks it first.
  engine::Ref<MapItem> self(this);
  auto afterAd = [self] {
    if (!self || self->onPlayChosen.IsEmpty()) return;  // no menu to play it: the choice does nothing
    self->onPlayChosen.Invoke(self->ConnectedID);
    // Stage 2 is reported as "2_", other stages as "1_", and ids count from 1: id 4 for one player
    // gives "1_5".
    const bool isOnePlayer = !GameConfig::instance || GameConfig::instance->MenuLoadStage != 2;
    if (BridgeController::instance)
      BridgeController::instance->SetPropertyLevel((isOnePlayer ? "1_" : "2_") + std::to_string(self->ConnectedID + 1));
    auto* store = self->GetEngine().GetService<engine::PreferenceStore>();
    if (isOnePlayer && store && !store->HasKey("processTut")) store->SetInt("processTut", 1);
  };
  if (BridgeController::instance) BridgeController::instance->ShowInterstitial("", afterAd, false);
  else afterAd();
}
