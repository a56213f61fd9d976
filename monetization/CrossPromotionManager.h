#pragma once
// The cross-promotion service: which of the maker's other apps is advertised on each channel (icon, video,
// banner) and with which content. The lists come from the remote configuration; the current choice of each
// channel is kept in the preference store and moves on once per new day of play and with taps. Pictures and
// videos are downloaded once and kept in a CreativeCache; the presenter (the other CrossPromotionManager, one
// per scene) puts them on screen. Lives for the whole run.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "kit/Picture.h"
#include "monetization/CreativeCache.h"
#include "monetization/CrossPromotionList.h"
#include "monetization/RemoteConfigValue.h"

namespace engine {
class WebRequest;
}

namespace Mossgate::CrossPromotion {

class CrossPromotionManager : public engine::Component, public engine::AppSingleton<CrossPromotionManager> {
 public:
  // The current choice of one channel.
  struct CrossInfo {
    std::optional<std::string> crossApp;
    int indexContent = 0;
    int indexCross = 0;
    std::optional<std::string> contentUrl;
    int countCross = 0;
    int countContent = 0;

    // One object without indentation, the members in this order, absent strings as null.
    std::string ToJson() const;
    // nullopt for text that is not such an object (a damaged store).
    static std::optional<CrossInfo> FromJson(const std::string& text);
  };
  using Handle = int;                                      // of a download in flight; 0 for none
  static constexpr double kDownloadTimeoutSeconds = 20.0;  // wall seconds
  static constexpr const char* kIconKey = "CrossIconInfo";
  static constexpr const char* kVideoKey = "CrossVideoInfo";
  static constexpr const char* kBannerKey = "CrossBannerInfo";
  // The stored setting naming the apps this machine has (comma-separated ids): a desktop cannot ask a package
  // manager, so an app counts as installed only when the player said so.
  static constexpr const char* kInstalledAppsKey = "crossPromotionInstalledApps";

  // Settings. The store page of an app id is storeDetailsPage + "?id=" + the id; relative list addresses are
  // taken below baseUrl (the services); the cache folder defaults to "promotion" in the data folder.
  std::string storeDetailsPage = "https://play.google.com/store/apps/details";
  std::string baseUrl;
  std::filesystem::path cacheFolder;
  std::uintmax_t cacheCapBytes = 32u << 20;
  // Where the remote values and the new-day flag come from (the remote configuration and the time service
  // unless a test says otherwise).
  std::function<RemoteConfigValue(const std::string&)> remoteValue;
  std::function<bool()> isFirstLoginNewDay;

  CrossPromotionList CrossIcons, CrossVideos, CrossBanners;
  CrossInfo CurrentCrossIconInfo, CurrentCrossVideoInfo, CurrentCrossBannerInfo;
  std::optional<Mossgate::Picture> appIcon, appBanner;

  bool EnableCrossPromotion = false, EnableVideoOnStart = false, EnableVideoOnEndgame = false, EnableIconOnMenu = false,
       EnableIconOnEndgame = false, EnableBannerOnSetting = false, EnableBannerOnEndGame = false;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Runs once the time service has started (at once when it has, or when there is none).
  void SetUp(const std::string& platform);

  std::string GetIconURL() const { return CurrentCrossIconInfo.contentUrl.value_or(""); }
  std::string GetVideoURL() const { return CurrentCrossVideoInfo.contentUrl.value_or(""); }
  std::string GetBannerURL() const { return CurrentCrossBannerInfo.contentUrl.value_or(""); }
  std::string GetCurrentCrossAppByIcon() const { return CurrentCrossIconInfo.crossApp.value_or(""); }
  std::string GetCurrentCrossAppByVideo() const { return CurrentCrossVideoInfo.crossApp.value_or(""); }
  std::string GetCurrentCrossAppByBanner() const { return CurrentCrossBannerInfo.crossApp.value_or(""); }
  // Empty when no video app is known.
  std::string GetCurrentUrlStoreCrossAppByVideo() const;

  void NextCrossIconByDay() { NextByDay(CurrentCrossIconInfo, CrossIcons, kIconKey); }
  void NextCrossVideoByDay() { NextByDay(CurrentCrossVideoInfo, CrossVideos, kVideoKey); }
  void NextCrossBannerByDay() { NextByDay(CurrentCrossBannerInfo, CrossBanners, kBannerKey); }
  void NextCrossIconByClick() { NextByClick(CurrentCrossIconInfo, CrossIcons, kIconKey); }
  void NextCrossVideoByClick() { NextByClick(CurrentCrossVideoInfo, CrossVideos, kVideoKey); }
  void NextCrossBannerByClick() { NextByClick(CurrentCrossBannerInfo, CrossBanners, kBannerKey); }

  // Stop the picture download in flight and fetch the current one (set-up does; so does a tap on the icon).
  void FetchIconPicture();
  void FetchBannerPicture();

  static std::optional<std::string> GetKey(const CrossPromotionList& keys, int index);

  bool CheckAppInstallation(const std::string& bundleId) const;
  // Makes the first video app that is not installed current (false), or answers true when all are.
  bool CheckAppDontInstall();

  // Downloads (each address once: later calls use the cached file). The callbacks run on the main thread, in
  // Update; a failure is one log line and no callback.
  Handle GetImage(const std::string& url, std::function<void(Mossgate::Picture)> callback);
  Handle GetText(const std::string& url, std::function<void(std::string)> callback);
  Handle GetVideo(const std::string& url, std::function<void(std::filesystem::path)> callback);
  void StopDownload(Handle handle);
  // How many requests went to the web (tests: once per address).
  int GetRequestsMade() const { return requestsMade_; }
  // Counts that screens watch: set-ups run this app run, and icon and banner pictures arrived.
  int GetSetUpRuns() const { return setUpRuns_; }
  int GetIconArrivals() const { return iconArrivals_; }
  int GetBannerArrivals() const { return bannerArrivals_; }

 private:
  struct Download {
    Handle handle = 0;
    std::string url;
    std::shared_ptr<engine::WebRequest> request;
    double deadline = 0.0;
    bool keep = true;                                      // into the cache
    std::function<void(std::optional<std::string>)> done;  // the bytes, nullopt on failure
  };

  void SetUpChannel(CrossPromotionList& list, CrossInfo& info, const char* key, const std::string& remoteKey,
                    const std::string& platform, bool newDay);
  void NextByDay(CrossInfo& info, const CrossPromotionList& list, const char* key);
  void NextByClick(CrossInfo& info, const CrossPromotionList& list, const char* key);
  void MakeCurrent(CrossInfo& info, const CrossPromotionList& list, int indexCross);
  void Store(const CrossInfo& info, const char* key);
  std::optional<CrossInfo> Load(const char* key) const;
  RemoteConfigValue Remote(const std::string& key) const;
  CreativeCache& Cache();
  Handle StartDownload(const std::string& url, bool keep, std::function<void(std::optional<std::string>)> done);
  void Finish(Download& download);

  std::optional<std::string> pendingSetUp_;  // a set-up waiting for the time service's start
  std::unique_ptr<CreativeCache> cache_;
  std::vector<Download> downloads_;
  Handle nextHandle_ = 1;
  Handle iconDownload_ = 0, bannerDownload_ = 0;
  int requestsMade_ = 0;
  int setUpRuns_ = 0, iconArrivals_ = 0, bannerArrivals_ = 0;
};

}  // namespace Mossgate::CrossPromotion
