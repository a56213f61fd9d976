#pragma once
// The house-ad network: serves the game's own creatives (its sites and modes) from an inventory, and shows
// them full screen in the game's own UI, over everything, with a visible "Ad" mark: an interstitial or app-open
// ad closable after its seconds, a rewarded video that pays only when it has played to its end (closing early
// pays nothing, and the close button says so), and a banner strip along the bottom edge, under every button.
// The back key closes an ad once it is closable (BackKey asks TakesBackKey, so the press does nothing else).
// Every request is answered at once: filled when the inventory has a creative of that format, else "no fill".
// Without personalised-ads consent the creative is picked by the site and mode played only.
// Lives for the whole run on the bridge's object; an ad on screen belongs to the scene it was shown in.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Core.h"
#include "monetization/AdSdk.h"
#include "monetization/HouseAdInventory.h"

namespace engine {
class Label;
class WebRequest;
}
class HouseAdDownloads;
class HouseAdVideo;

class HouseAdNetwork : public engine::Component, public AdSdk, public engine::AppSingleton<HouseAdNetwork> {
 public:
  static constexpr int kDepth = 950;             // over every screen and the consent panel
  static constexpr float kBannerHeight = 30.f;   // canvas units: under the menus' lowest buttons
  static constexpr float kRewardCloseAfter = 1.f;  // a rewarded video may be left (unpaid) after this

  HouseAdInventory inventory;
  // The site and mode played now, for the choice of creative (set by the game; -1 and "" for none).
  std::function<int()> currentSite;
  std::function<std::string()> currentMode;
  // Where impressions, clicks and completed views are reported (the ad server's /house-ads/event); empty
  // reports nothing. Each showing has an id of its own, so a report sent again counts once.
  std::string reportUrl;
  static constexpr int kReportTries = 3;
  // The mixer source a video's sound plays on (the cues' source, which the music ducks under); unset or 0
  // plays the pictures only.
  std::function<engine::SourceId()> videoSound;
  // The ad server's inventory (its /house-ads/inventory.json); empty keeps the bundled one. Fetched with its
  // videos into the creative cache of the data folder once the game runs; the last one read is used at a start
  // without the server, the bundled one when there is none.
  std::string inventoryUrl;
  // Where the bundled videos are, under the resources.
  static constexpr const char* kVideoFolder = "house-ads";

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Reads the inventory from resources/ (house-ads.json); a bad file leaves it empty with one log line.
  void LoadBundledInventory();

  void Load(AdFormat format, const std::string& unitId, Answer answer) override;
  bool IsReady(AdFormat format) override;
  void Show(AdFormat format, const std::string& placement, AdShowHandlers handlers) override;
  void Discard(AdFormat format) override;
  void SetBannerVisible(bool visible) override;

  // What is on screen (tests and the back key read it).
  bool IsShowing() const { return showing_.has_value(); }
  std::optional<AdFormat> ShowingFormat() const;
  const HouseAdCreative* ShowingCreative() const;
  bool IsClosable() const;
  bool IsBannerShown() const;
  // The video of the rewarded ad on screen; null when none plays (no video, or it could not be played).
  const HouseAdVideo* ShowingVideo() const;
  // The downloads from the ad server; null without one (or without a data folder).
  const HouseAdDownloads* GetDownloads() const { return downloads_.get(); }
  // True while a full-screen ad is on screen, and on the frame one closed: that back key press was the ad's.
  bool TakesBackKey() const;
  // The close button (and the back key): closes a closable ad; a rewarded video before its end pays nothing.
  void CloseByViewer();
  // The viewer opens the creative's target.
  void ClickByViewer();

 private:
  struct Showing {
    AdFormat format;
    HouseAdCreative creative;
    AdShowHandlers handlers;
    double shownAt = 0.0;  // real seconds since start
    bool rewarded = false;
    engine::GameObject* root = nullptr;
    std::shared_ptr<HouseAdVideo> video;  // shared: Showing is moved about while the video's worker runs
    double videoAt = 0.0;                 // real seconds of the video's last advance
  };
  double Now();
  void Build(Showing& show);
  bool StartVideo(Showing& show, engine::GameObject& card);
  void UpdateVideo();
  void Refresh();
  void Finish();
  void BuildBanner();
  const HouseAdCreative* PickFor(AdFormat format);
  void Report(const std::string& kind, const std::string& creative);
  void SendReports();

  struct PendingReport {
    std::string body;
    int tries = 0;
    std::shared_ptr<engine::WebRequest> request;
  };
  std::deque<PendingReport> reports_;
  std::shared_ptr<HouseAdDownloads> downloads_;
  std::string showingId_;
  std::string runId_;
  int showings_ = 0;

  std::map<AdFormat, std::optional<HouseAdCreative>> loaded_;
  std::optional<Showing> showing_;
  engine::Ref<engine::Label> countdown_;
  engine::Ref<engine::Label> closeCaption_;
  engine::Ref<engine::GameObject> closeButton_;
  engine::Ref<engine::GameObject> picture_;
  engine::Ref<engine::GameObject> banner_;
  bool bannerWanted_ = false;
  std::size_t turn_ = 0;
  int closedFrame_ = -1;
};
