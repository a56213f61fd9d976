/*
 * Both show calls answer before they return, through onClose or onFail.
 */
#include "monetization/NoAdsNetwork.h"

void NoAdsNetwork::ShowInterstitial(const std::string&, Action onClose) {
  if (onClose) onClose();
}

void NoAdsNetwork::ShowRewarded(const std::string&, Action, Action onFail) {
  if (onFail) onFail();
}
