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
  UrlOpener* opener = nullptr;  // set in the scene; without one nothing opens
  // The application id of the app the cross promotion currently advertises; empty when none is known.
  std::function<std::string()> promotedAppId;

  std::string url;   // this app's store page, filled on the first frame
  std::string urls;  // the last promoted app's store page that was opened

  void Start() override;

  std::string RatingURLAndroid(const std::string& id) const;
  void RateGame();
  void InstallGame();
  void MoreGame();
  void OpenYoutube();
  void OpenFacebook();
  void OpenInstagram();
  void ShareGame() {}

 private:
  void OpenAddress(const std::string& address);
};
