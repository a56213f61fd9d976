#pragma once
// Rewarded videos and interstitials under a test's control, behind a bridge of their own: a video is there or
// not, stays on screen until the test finishes it (as often as it likes: a faulty network calls back twice) or
// drops it unwatched; an interstitial closes at once or when the test says.
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Core.h"
#include "monetization/AdNetwork.h"
#include "monetization/BridgeController.h"

class ScriptedVideos : public AdNetwork {
 public:
  bool IsInterstitialAvailable() override { return interstitialAvailable; }
  void ShowInterstitial(const std::string&, Action onClose) override {
    ++interstitialsShown;
    if (holdInterstitials) pendingClose = std::move(onClose);
    else if (onClose) onClose();
  }
  bool IsRewardVideoAvailable() override { return available; }
  void ShowRewarded(const std::string&, Action onSuccess, Action) override {
    ++videosShown;
    onScreen = true;
    finish = std::move(onSuccess);
  }
  void ShowBanner() override {}
  void HideBanner() override {}

  // The viewer watched to the end: the reward, then the video leaves the screen.
  void Finish() {
    onScreen = false;
    if (finish) finish();
  }
  // The viewer closed the video early: no reward.
  void Drop() {
    onScreen = false;
    finish = {};
  }
  void CloseInterstitial() {
    Action close = std::move(pendingClose);
    pendingClose = {};
    if (close) close();
  }

  bool available = true;
  bool interstitialAvailable = true;
  bool holdInterstitials = false;
  bool onScreen = false;
  int videosShown = 0;
  int interstitialsShown = 0;
  Action finish, pendingClose;
};

// A bridge on its own object whose ads are the scripted ones.
inline BridgeController& AddScriptedBridge(engine::Scene& scene, ScriptedVideos& videos) {
  auto& bridge = scene.CreateObject("BridgeController").AddComponent<BridgeController>();
  bridge.AdsManager = &videos;
  bridge.admobController = &videos;
  return bridge;
}
