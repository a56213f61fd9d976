#pragma once
// A stickman's row in the choosing list: picture, name, three ratings with their captions, price, and one of
// three looks (locked, owned, in use). Its button puts an owned stickman to use (the list closes) or buys a
// locked one through the wallet: the coins and the unlock in one step, and a second tap puts it to use.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "lang/MultiLanguage.h"
#include "shell/ShopItem.h"

class RefusedPurchase;

class StickmanItem : public ShopItem {
 public:
  int connectedID = 0;
  engine::Ref<engine::Widget> stickNameBG;
  engine::Ref<engine::Sprite> stickIcon;
  engine::Ref<engine::Label> stickName, stickDesc;
  engine::Ref<engine::Label> Difficulty, Jump, Rotate;  // the rating words
  engine::Ref<engine::Label> lbDiff, lbJump, lbRotate;  // their captions
  engine::Ref<engine::Label> stickPrice;
  engine::Ref<engine::GameObject> Lock, Base, Select;
  engine::Ref<RefusedPurchase> refused;
  RowColors colors;
  // Puts the stickman to use: the one-player round places a new diver of it, the menu stores it.
  std::function<void(int id)> onChosen;

  void SetItem(int id, const std::string& name, int diff, int jump, int rot, const std::string& desc);
  void SelectItem();
  void BuyItem();
  RowState GetState() const { return state_; }

  // The rating words: difficulty 0/1/2 Easy/Medium/Hard (none for other values); jump and rotation up to 3,
  // 4 to 6, 7 and more.
  static const MultiLanguage::Table* DifficultyWord(int diff);
  static const MultiLanguage::Table& JumpWord(int jump);
  static const MultiLanguage::Table& RotateWord(int rot);
  // The stickman picture of an id (ids 0 to 11); nullptr for any other id.
  static const char* IconName(int id);

 private:
  void Show(RowState state);
  RowState state_ = RowState::Locked;
};
