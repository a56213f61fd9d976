/*
 * Turns an ad event into text by using its number as an index into a table of member names, so the
 * table must keep the enumeration's order; 16 gives "AoaShow" and 17 gives "17".
 */
#include "monetization/AdsEvent.h"

#include <array>
#include <string_view>

std::string AdsEventMemberName(AdsEvent type) {
  static constexpr std::array<std::string_view, kAdsEventCount> kNames = {
      "RewardLoad",     "RewardClick",    "RewardShow",     "RewardFail",      "RewardComplete", "InterFail",
      "InterImpression", "InterLoad",     "InterShow",      "InterClick",      "InterAdmobFail", "InterAdmobLoad",
      "InterAdmobShow", "InterAdmobClick", "AoaLoad",       "AoaFail",         "AoaShow"};
  const int value = static_cast<int>(type);
  if (value >= 0 && value < kAdsEventCount) return std::string(kNames[value]);
  return std::to_string(value);
}
