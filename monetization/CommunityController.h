#pragma once
// Opens outside pages: this game's store page, the store page of the app the cross promotion advertises, the
// developer's list of apps, the video channel and the social pages. Every address is a setting.
#include <functional>
#include <string>

#include "engine/core/Core.h"

class UrlOpener;

class CommunityController : public engine::Component {
 public:
  // Settings. The store page of an application id is storeDetailsPage + "?id=" + the id.
  std::string storeDetailsPage = "https://play.google.com/store/apps/details";
  std::string applicationId = "com.mossgate.splorna";
  std::string urlYoutube = "https://www.youtube.com/@mossgategames?sub_confirmation=1";
  std::string urlFacebook = "https://www.facebook.com/mossgategames";
  std::string urlInstagram = "https://www.instagram.com/mossgategames";
  std::string urlMoregames = "https://play.google.com/store/apps/dev?id=mossgate";
  UrlOpener* opener = nullptr;  // set in the scene; without one, the engine's UrlOpener service (or nothing)
  // The application id of the app the cross promotion currently advertises; empty when none is known.
  std::function<std::string()> promotedAppId;

  std::string url;   // this app's store page, filled on the first frame
  std::string urls;  // the last promoted app's store page that was opened

  void Start() override;

  std::string RatingURLAndroid(const std::string& id) const;
  // Each answers whether the page was handed to the system's browser. When it could not be, the log says so
  // and the address waits for the screens to show it to the player, to open by hand.
  bool RateGame();
  bool InstallGame();
  // The store page of an application id (kept in urls); an id that is not a plain one opens nothing.
  bool OpenStorePage(const std::string& id);
  bool MoreGame();
  bool OpenYoutube();
  bool OpenFacebook();
  bool OpenInstagram();
  void ShareGame() {}

  // The last address no browser could be started for, and how many there were (screens watch the count).
  const std::string& GetUnopenedAddress() const { return unopened_; }
  int GetUnopenedCount() const { return unopenedCount_; }

 private:
  bool OpenAddress(const std::string& address);

  std::string unopened_;
  int unopenedCount_ = 0;
};
