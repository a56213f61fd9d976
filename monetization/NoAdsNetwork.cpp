/*
 * Answers each request inside the call itself, so callers must set their own state before asking.
 */
#include "monetization/NoAdsNetwork.h"

void NoAdsNetwork::ShowInterstitial(const std::string&, Action onClose) {
  if (onClose) onClose();
}

void NoAdsNetwork::ShowRewarded(const std::string&, Action, Action onFail) {
  if (onFail) onFail();
}

void NoAdsNetwork::Load(AdFormat, const std::string&, Answer answer) {
  if (answer) answer(AdLoadAnswer::NoFill());
}

// Reports the failure only; closed never follows it.
void NoAdsNetwork::Show(AdFormat, const std::string&, AdShowHandlers handlers) {
  if (handlers.failedToShow) handlers.failedToShow("no_fill");
}
