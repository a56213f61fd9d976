/*
 * Fills a stickman's row and handles its button. SetItem stores the id and the price that
 * SelectItem and BuyItem later work with, so it must run before the button is used. The look is
 * worked out from what GameData says is owned and GameConfig says is in use, and a purchase moves
 * it from locked to owned without choosing the stickman.
 */
#include "shell/StickmanItem.h"

#include <array>

#include "progress/GameConfig.h"
#include "progress/GameData.h"
#include "shell/RefusedPurchase.h"

namespace {
int Language() { return GameConfig::instance ? GameConfig::instance->GetLanguage() : 0; }

void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
  if (engine::Label* l = label.Get()) l->SetText(text);
}
}  // namespace

const MultiLanguage::Table* StickmanItem::DifficultyWord(int diff) {
  switch (diff) {
    case 0: return &MultiLanguage::DIFFICULTY_EASY;
    case 1: return &MultiLanguage::DIFFICULTY_MEDIUM;
    case 2: return &MultiLanguage::DIFFICULTY_HARD;
    default: return nullptr;
  }
}

const MultiLanguage::Table& StickmanItem::JumpWord(int jump) {
  if (jump <= 3) return MultiLanguage::JUMP_UNSTABLE;
  return jump <= 6 ? MultiLanguage::JUMP_LEAPING : MultiLanguage::JUMP_ATHLETIC;
}

const MultiLanguage::Table& StickmanItem::RotateWord(int rot) {
  if (rot <= 3) return MultiLanguage::ROTATE_NORMAL;
  return rot <= 6 ? MultiLanguage::ROTATE_BLOODYFAST : MultiLanguage::ROTATE_SLUGGISH;
}

// The place in the array is the stickman's id, so the order must not change and new pictures go at
// the end.
const char* StickmanItem::IconName(int id) {
  static constexpr std::array<const char*, 12> kIcons{"simple", "fat",    "zombie",      "female",
                                                      "bodybuilder", "bussinessman", "worker", "firefighter",
                                                      "mummy",  "santa",  "farmer",      "student"};
  return id >= 0 && id < static_cast<int>(kIcons.size()) ? kIcons[id] : nullptr;
}

void StickmanItem::SetItem(int id, const std::string& name, int diff, int jump, int rot, const std::string&) {
  const int language = Language();
  connectedID = id;
  SetText(stickName, name);
  SetText(stickDesc, "");  // the row has no room for a description
  SetText(lbDiff, MultiLanguage::CardCaption(MultiLanguage::INGAME_DIFFICULTY, language));
  SetText(lbJump, MultiLanguage::CardCaption(MultiLanguage::INGAME_JUMPTYPE, language));
  SetText(lbRotate, MultiLanguage::CardCaption(MultiLanguage::INGAME_ROTATE, language));
  GameData* data = GameData::instance;
  price = data ? data->GetStickmanPrice(id) : 0;
  SetText(stickPrice, std::to_string(price));
  if (engine::Sprite* icon = stickIcon.Get()) {
    // An id without a picture keeps the sprite the row already had.
    if (const char* sprite = IconName(id)) icon->SetSpriteName(sprite);
    icon->SetNativeSize();
  }
  // For a difficulty outside 0 to 2 the label keeps its earlier text.
  if (const MultiLanguage::Table* word = DifficultyWord(diff)) SetText(Difficulty, MultiLanguage::Text(*word, language));
  SetText(Jump, MultiLanguage::Text(JumpWord(jump), language));
  SetText(Rotate, MultiLanguage::Text(RotateWord(rot), language));
  // Without GameData nothing counts as owned, so the row shows as locked. StateOf tests ownership
  // first: a stickman in use but not owned is shown locked too.
  const bool owned = data && data->CheckHasStickman(id);
  const bool inUse = GameConfig::instance && GameConfig::instance->GetcurrentStickmanID() == id;
  Show(StateOf(owned, inUse));
}

void StickmanItem::Show(RowState state) {
  state_ = state;
  ShowMarks(state, Lock.Get(), Base.Get(), Select.Get(), stickNameBG.Get(), colors);
}

// An owned stickman is reported to the list, which closes; otherwise the tap is an attempt to buy
// and the list stays open.
void StickmanItem::SelectItem() {
  GameData* data = GameData::instance;
  if (!data || !data->CheckHasStickman(connectedID)) {
    BuyItem();
    return;
  }
  if (onChosen) onChosen(connectedID);
}

void StickmanItem::BuyItem() {
  GameData* data = GameData::instance;
  if (!data || data->CheckHasStickman(connectedID)) return;
  if (data->GetPlayerCoin() < price) {
    // The missing coins are passed on: with a price of 500 and 320 coins, Play gets 180. Having
    // exactly the price is enough to buy.
    if (refused) refused->Play(price - data->GetPlayerCoin());
    return;
  }
  // The look changes only when the wallet accepted the purchase; on a refusal the row stays
  // locked.
  if (data->BuyStickman(connectedID, price)) Show(RowState::Owned);
}
