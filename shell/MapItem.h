#pragma once
// One row of the map list: the site's picture, name and price, and either its play button (owned) or its buy
// button. Buying takes the coins and unlocks the site in one step; it does not play it. Playing goes up as an
// event (its list relays it to the menu).
#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "shell/ShopItem.h"

class RefusedPurchase;

class MapItem : public ShopItem {
 public:
  static constexpr float kIconScale = 1.2f;

  int ConnectedID = 0;
  engine::Ref<engine::GameObject> Select, Buy;
  engine::Ref<engine::Label> LabelName, LabelPrice;
  engine::Ref<engine::Sprite> mapIcon;
  engine::Ref<RefusedPurchase> refused;  // felt when the coins are too few

  // Raised after the interstitial when the player plays this site, with its map id.
  engine::Event<int> onPlayChosen;

  void SetItem(int id);
  void SelectMap();
  void BuyMap();

 private:
  void ShowOwned(bool owned);
};
