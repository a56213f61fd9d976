#pragma once
// The ad lifecycle events that analytics reports under fixed names. The numbers are part of the analytics
// contract (dashboards group by them), so members keep their values. The fixed underlying type makes any int a
// valid value, so a number from outside (a stored or remote value) can be checked rather than being undefined.
#include <string>

enum AdsEvent : int {
  RewardLoad = 0,
  RewardClick = 1,
  RewardShow = 2,
  RewardFail = 3,
  RewardComplete = 4,
  InterFail = 5,
  InterImpression = 6,
  InterLoad = 7,
  InterShow = 8,
  InterClick = 9,
  InterAdmobFail = 10,
  InterAdmobLoad = 11,
  InterAdmobShow = 12,
  InterAdmobClick = 13,
  AoaLoad = 14,
  AoaFail = 15,
  AoaShow = 16,
};

inline constexpr int kAdsEventCount = 17;

// The member's own name ("RewardLoad"), or its number as text for a value outside the enumeration.
std::string AdsEventMemberName(AdsEvent type);
