/*
 * Fills a trick's row and handles its button, on the same plan as the stickman's row: SetItem
 * stores id and price and sets the look, and a tap then chooses an owned trick or tries to buy a
 * locked one. A purchase does not call onChosen, so the list stays open until the next tap.
 */
#include "shell/TrickItem.h"

#include <array>

#include "progress/GameConfig.h"
#include "progress/GameData.h"
#include "shell/RefusedPurchase.h"

namespace {
void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
  if (engine::Label* l = label.Get()) l->SetText(text);
}
}  // namespace

// Indexed by trick id, so the order matters. Some neighbours share a picture: ids 14 and 15 both
// give "gainer".
const char* TrickItem::IconName(int id) {
  static constexpr std::array<const char*, 22> kIcons{
      "fontflip",      "Fontflip-Pike", "Reverse-fontflip", "Reverse fontflip pike", "backflip",
      "Backflip-Pike", "layout-backflip", "Reverse-backflip", "Reverse-backflip-pike", "xout",
      "grab",          "candle",        "strainght-dive",   "bomb",                  "gainer",
      "gainer",        "reverse-gainer", "reverse-gainer",  "rusian",                "rusian",
      "reverse-rusian", "reverse-rusian"};
  return id >= 0 && id < static_cast<int>(kIcons.size()) ? kIcons[id] : "";
}

void TrickItem::SetItem(int id, const std::string& name, const std::string& desc, int) {
  connectedID = id;
  SetText(tuckName, name);
  SetText(tuckDesc, desc);
  GameData* data = GameData::instance;
  price = data ? data->GetTuckPrice(id) : 0;
  SetText(tuckPrice, std::to_string(price));
  const bool owned = data && data->CheckHasTuck(id);
  const bool inUse = GameConfig::instance && GameConfig::instance->GetcurrentTuckID() == id;
  Show(StateOf(owned, inUse));
  if (engine::Sprite* icon = tuckIcon.Get()) {
    icon->SetSpriteName(IconName(id));
    icon->SetNativeSize();
    // The scale is set outright, not multiplied, so filling the row again does not shrink the icon
    // further. A picture 100 wide shows 80 wide.
    icon->GetTransform().SetLocalScale(glm::vec3(kIconScale));
  }
}

void TrickItem::Show(RowState state) {
  state_ = state;
  ShowMarks(state, lockIcon.Get(), objBase.Get(), objSelect.Get(), tuckNameBG.Get(), colors);
}

void TrickItem::SelectItem() {
  GameData* data = GameData::instance;
  if (data && data->CheckHasTuck(connectedID)) {
    if (onChosen) onChosen(connectedID);
    return;
  }
  BuyItem();
}

void TrickItem::BuyItem() {
  GameData* data = GameData::instance;
  if (!data || data->CheckHasTuck(connectedID)) return;
  if (data->GetPlayerCoin() < price) {
    // Play gets the shortfall: a price of 300 with 250 coins gives 50.
    if (refused) refused->Play(price - data->GetPlayerCoin());
    return;
  }
  if (data->BuyTuck(connectedID, price)) Show(RowState::Owned);
}
