#pragma once
// One value for every result code (a text, a sound cue), written lowest code first, looked up by the code
// itself: the table's size is the codes' count, so a code added to ResultCode without its entry fails to build,
// and a number that is no code finds nothing.
#include <array>

#include "common/ResultCode.h"

template <typename T>
class ResultTable {
 public:
  // One value per code, in the order of ResultCode::ALL: exactly as many as there are codes.
  template <typename... V>
  requires(sizeof...(V) == ResultCode::COUNT) constexpr explicit ResultTable(V... values)
      : values_{static_cast<T>(values)...} {}

  // The code's entry, or null for a number outside the codes.
  constexpr const T* Find(int code) const {
    const auto index = ResultCode::Index(code);
    return index ? &values_[*index] : nullptr;
  }

  constexpr const std::array<T, ResultCode::COUNT>& Values() const { return values_; }

 private:
  std::array<T, ResultCode::COUNT> values_;
};
