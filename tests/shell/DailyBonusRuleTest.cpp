// The daily bonus rule: one step per calendar day on which the menu opens, the six prizes in a cycle.
#include <gtest/gtest.h>

#include "shell/DailyBonusUI.h"

namespace {

using Date = DailyBonusUI::Date;

TEST(DailyBonusRule, StepsOncePerCalendarDayAndWrapsAfterSix) {
  struct Case {
    GameData::DateCount stored;
    Date today;
    int shown;  // -1: nothing shown
    const char* next;
  };
  const Case cases[] = {
      {{19, 5, 2017, 0}, {2024, 2, 4}, 0, "4:2:2024:1"},   // first start: the default lies in the past
      {{3, 2, 2024, 5}, {2024, 2, 4}, 5, "4:2:2024:0"},    // the sixth prize, then the first again
      {{4, 2, 2024, 2}, {2024, 2, 4}, -1, ""},             // the same day again
      {{5, 2, 2024, 2}, {2024, 2, 4}, -1, ""},             // the clock set back
      {{31, 12, 2023, 2}, {2024, 1, 1}, 2, "1:1:2024:3"},  // across a year
      {{1, 1, 2024, 3}, {2024, 3, 9}, 3, "9:3:2024:4"},    // days missed do not reset the cycle
      {{1, 1, 2024, 9}, {2024, 1, 2}, 0, "2:1:2024:1"},    // an index out of range starts at the first day
  };
  for (const Case& c : cases) {
    const auto due = DailyBonusUI::CheckBonus(c.stored, c.today);
    if (c.shown < 0) {
      EXPECT_FALSE(due) << c.next;
      continue;
    }
    ASSERT_TRUE(due) << c.next;
    EXPECT_EQ(due->index, c.shown);
    EXPECT_EQ(GameData::FormatDateCount(due->next), c.next);
  }
}

}  // namespace
