#pragma once
// A trick's row in the choosing list: picture, name, the description with its flip coin bonus line, price,
// and one of three looks. Its button puts an owned trick to use (the list closes) or buys a locked one
// through the wallet (the coins and the unlock in one step); a second tap puts it to use.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "shell/ShopItem.h"

class RefusedPurchase;

class TrickItem : public ShopItem {
 public:
  static constexpr float kIconScale = 0.8f;

  int connectedID = 0;
  engine::Ref<engine::Label> tuckName, tuckDesc, tuckPrice;
  engine::Ref<engine::Sprite> tuckIcon;
  engine::Ref<engine::GameObject> lockIcon, objBase, objSelect;
  engine::Ref<engine::Widget> tuckNameBG;
  engine::Ref<RefusedPurchase> refused;
  RowColors colors;
  // Puts the trick to use: the one-player round loads it for the diver, the menu stores it.
  std::function<void(int id)> onChosen;

  // `state` is not used: the row's look comes from what the player owns and uses.
  void SetItem(int id, const std::string& name, const std::string& desc, int state);
  void SelectItem();
  void BuyItem();
  RowState GetState() const { return state_; }

  // The trick picture of an id (ids 0 to 21); "" for any other id.
  static const char* IconName(int id);

 private:
  void Show(RowState state);
  RowState state_ = RowState::Locked;
};
