#pragma once
// The daily bonus: six day tiles with growing prizes, one step per calendar day on which the menu opens. The
// player collects today's prize, or doubles it by watching a rewarded video; either way it is paid once.
#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "progress/GameData.h"
#include "shell/NoVideoMark.h"

class ItemDaily;

class DailyBonusUI : public engine::Component {
 public:
  static constexpr int kDays = 6;

  std::array<engine::Ref<ItemDaily>, kDays> itemList;
  std::array<int64_t, kDays> listPrize{250, 500, 750, 1000, 1250, 1500};
  int bonus = 0;
  engine::Ref<engine::TouchArea> CollectButton;
  engine::Ref<engine::TouchArea> DoubleButton;
  engine::Ref<NoVideoMark> noVideoMark;  // says no video is available while the doubling cannot be had
  // The screen's fade-out: restarted on collecting, Hide at its end (bound by the scene).
  engine::Ref<engine::TweenAlpha> twa;

  // A calendar date (local), time of day dropped.
  struct Date {
    int year, month, day;
    auto operator<=>(const Date&) const = default;
  };
  // The daily bonus rule: when today is later than the stored date, the index to show and the record to store
  // (today with the next index, 5 followed by 0); nothing on the same day or when the clock went back.
  struct Due {
    int index;
    GameData::DateCount next;
  };
  static std::optional<Due> CheckBonus(const GameData::DateCount& stored, Date today);

  bool IsShown() const;
  bool IsPaid() const { return paid_; }

  void LateUpdate() override;
  void Show(int bonus);
  void StartHide();
  void X2Bonus();
  void Hide();

 private:
  // Pays amount once per showing; false (nothing paid) when this showing was paid already.
  bool Pay(int64_t amount, CoinReason reason);
  bool paid_ = true;
  int showing_ = 0;  // counts the showings, so a reward knows the one it was asked for
};
