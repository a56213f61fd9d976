// The result codes and a table by code: every code finds its own entry, a number that is no code finds none.
#include <gtest/gtest.h>

#include "common/ResultCode.h"
#include "common/ResultTable.h"

namespace {

constexpr ResultTable<int> kDoubled(-12, -10, -8, -6, -4, -2, 0, 2, 4, 6, 8, 10, 12, 14);

TEST(ResultTableTest, EveryCodeFindsItsOwnEntry) {
  for (int code : ResultCode::ALL) {
    const int* entry = kDoubled.Find(code);
    ASSERT_NE(entry, nullptr) << code;
    EXPECT_EQ(*entry, 2 * code);
  }
}

TEST(ResultTableTest, ANumberThatIsNoCodeFindsNothing) {
  for (int number : {-100, -7, 8, 14, 1000}) EXPECT_EQ(kDoubled.Find(number), nullptr) << number;
}

TEST(ResultCodeTest, TheCodesRunFromStillTuckingToRightOnWithFailuresBelowZero) {
  EXPECT_EQ(ResultCode::COUNT, 14u);
  EXPECT_EQ(ResultCode::LOWEST, -6);
  EXPECT_EQ(ResultCode::HIGHEST, 7);
  for (std::size_t i = 0; i < ResultCode::COUNT; ++i) {
    EXPECT_EQ(ResultCode::ALL[i], ResultCode::LOWEST + static_cast<int>(i));
    EXPECT_EQ(ResultCode::Index(ResultCode::ALL[i]), i);
    EXPECT_EQ(ResultCode::IsSuccess(ResultCode::ALL[i]), ResultCode::ALL[i] >= 0);
  }
  EXPECT_FALSE(ResultCode::Index(-7).has_value());
  EXPECT_FALSE(ResultCode::Index(8).has_value());
}

}  // namespace
