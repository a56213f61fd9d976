#pragma once
// What the rows of the shops have in common: the row's price in coins, and, for the stickman and trick rows,
// their three looks (locked, owned, owned and in use) with the name background's colour of each.
#include <cstdint>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

class ShopItem : public engine::Component {
 public:
  int64_t price = 0;

  enum class RowState { Locked, Owned, InUse };
  struct RowColors {
    engine::UiColor base{0.09f, 0.27f, 0.52f, 1.f};    // owned, not in use
    engine::UiColor select{0.20f, 0.72f, 0.30f, 1.f};  // owned and in use
    engine::UiColor lock{0.38f, 0.45f, 0.58f, 1.f};    // not owned yet
  };
  static RowState StateOf(bool owned, bool inUse) {
    return !owned ? RowState::Locked : inUse ? RowState::InUse : RowState::Owned;
  }
  // One mark of three shows, and the name background takes the state's colour (missing parts are skipped).
  static void ShowMarks(RowState state, engine::GameObject* lock, engine::GameObject* base, engine::GameObject* select,
                        engine::Widget* nameBackground, const RowColors& colors) {
    if (lock) lock->SetActive(state == RowState::Locked);
    if (base) base->SetActive(state == RowState::Owned);
    if (select) select->SetActive(state == RowState::InUse);
    if (nameBackground)
      nameBackground->SetColor(state == RowState::Locked  ? colors.lock
                               : state == RowState::Owned ? colors.base
                                                          : colors.select);
  }
};
