#pragma once
// The bridge's community and shell links: the in-app review (or the store page when there is none), sharing, the
// developer's other apps and video channel, the promoted app, and the social, website and leaderboard buttons that
// on a desktop only log. Owned by the bridge (BridgeController::links) and reading its scene links (`Communnity`,
// `reviewFlow`), so the scene wires them in one place.
#include <functional>

class BridgeController;

class BridgeLinks {
 public:
  using Action = std::function<void()>;

  explicit BridgeLinks(const BridgeController& bridge) : bridge_(bridge) {}
  BridgeLinks(const BridgeLinks&) = delete;
  BridgeLinks& operator=(const BridgeLinks&) = delete;

  void RateGame(Action onRateRewarded = {});
  void ShareGame(Action onShareRewarded = {});
  void Moregames();
  void ShowYoutube();
  void InstallGame();
  void ShowFacebook(Action callback = {});
  void ShowInstagram(Action callback = {});
  void ShowTwitter(Action callback = {});
  void ShowWebsite();
  void ShowLeaderBoard();
  void PublishHighScore(int score);
  void UpdateGameProgress() {}
  void SavePlayerData() {}

 private:
  const BridgeController& bridge_;
};
