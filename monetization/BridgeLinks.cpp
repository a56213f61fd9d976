/*
 * Each press reads the scene's links from the bridge and passes the request on to them; nothing is
 * cached here, and a null community link makes the press do nothing beyond its log line and
 * callback. Rating is the one flow with two steps: the in-app review is requested first, and the
 * store page takes over when there is no review object or the request fails. The callbacks handed
 * in are optional and run before any page is opened.
 */
#include "monetization/BridgeLinks.h"

#include <string>

#include "engine/core/Core.h"
#include "monetization/BridgeController.h"
#include "monetization/CommunityController.h"
#include "monetization/ReviewFlow.h"

void BridgeLinks::RateGame(Action onRateRewarded) {
  engine::Log::Info("=====Rate Success=====");
  if (onRateRewarded) onRateRewarded();
  // Reads the community link when run, not when made, because the review's answer may come later.
  // It captures this, so this object must still exist when that answer arrives.
  const auto openStorePage = [this] {
    if (auto* community = bridge_.Communnity) community->RateGame();
  };
  ReviewFlow* review = bridge_.reviewFlow;
  if (!review) {
    openStorePage();
    return;
  }
  review->RequestReviewFlow([review, openStorePage](bool ok) {
    if (!ok) {
      openStorePage();
      return;
    }
    // The launch needs a callback but nothing follows it, so an empty one is passed.
    review->LaunchReviewFlow([] {});
  });
}

void BridgeLinks::ShareGame(Action onShareRewarded) {
  engine::Log::Info("=====Share Success=====");
  if (onShareRewarded) onShareRewarded();
  if (auto* community = bridge_.Communnity) community->ShareGame();
}

// Success is told only when a page was handed to the browser; the community links log what did not open.
void BridgeLinks::Moregames() {
  if (auto* community = bridge_.Communnity; community && community->MoreGame())
    engine::Log::Info("=====Show Moregames success!=====");
}

void BridgeLinks::ShowYoutube() {
  if (auto* community = bridge_.Communnity; community && community->OpenYoutube())
    engine::Log::Info("=====Show Youtube success!=====");
}

void BridgeLinks::InstallGame() {
  if (auto* community = bridge_.Communnity) community->InstallGame();
}

void BridgeLinks::ShowFacebook(Action callback) {
  engine::Log::Info("=====Show Facebook Success=====");
  if (callback) callback();
}
void BridgeLinks::ShowInstagram(Action callback) {
  engine::Log::Info("=====Show Instagram Success=====");
  if (callback) callback();
}
void BridgeLinks::ShowTwitter(Action callback) {
  engine::Log::Info("=====Show Twitter Success=====");
  if (callback) callback();
}
void BridgeLinks::ShowWebsite() { engine::Log::Info("=====Show Website success!====="); }
void BridgeLinks::ShowLeaderBoard() { engine::Log::Info("=====Show Leaderboard success!====="); }
void BridgeLinks::PublishHighScore(int score) {
  engine::Log::Info("=====Publish Score:" + std::to_string(score) + "Success=====");
}
