#pragma once
// One day tile of the daily bonus: "Day N", its prize, and a mark for a day already paid or for today's.
#include <cstdint>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

class ItemDaily : public engine::Component {
 public:
  static constexpr engine::UiColor kCollectedDayColor{128 / 255.f, 128 / 255.f, 128 / 255.f, 1.f};

  engine::Ref<engine::Label> labelDay, labelPrize;
  engine::Ref<engine::GameObject> collected, nowCollect;

  void SetItem(int day, int64_t prize, bool rewarded, bool isToday);
};
