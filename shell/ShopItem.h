#pragma once
// What the rows of the shops have in common: the row's price in coins.
#include <cstdint>

#include "engine/core/Core.h"

class ShopItem : public engine::Component {
 public:
  int64_t price = 0;
};
