#include "monetization/CommunityController.h"

#include <cctype>

#include "engine/core/Core.h"
#include "monetization/UrlOpener.h"

void CommunityController::Start() { url = RatingURLAndroid(applicationId); }

std::string CommunityController::RatingURLAndroid(const std::string& id) const {
  return storeDetailsPage + "?id=" + id;
}

bool CommunityController::OpenAddress(const std::string& address) {
  UrlOpener* target = opener ? opener : GetEngine().GetService<UrlOpener>();
  if (target && target->Open(address)) return true;
  // No browser (none installed, a headless run, the handler would not start): the player can still go there.
  engine::Log::Warning("CommunityController: no browser could be started; open " + address + " by hand");
  unopened_ = address;
  ++unopenedCount_;
  return false;
}

bool CommunityController::RateGame() {
  if (url.empty()) {
    engine::Log::Warning("Unable to open URL, invalid OS");
    return false;
  }
  return OpenAddress(url);
}

bool CommunityController::InstallGame() {
  const std::string id = promotedAppId ? promotedAppId() : std::string();
  if (id.empty()) return false;
  return OpenStorePage(id);
}

bool CommunityController::OpenStorePage(const std::string& id) {
  // The id comes from remote lists: an application id is letters, digits, dots and underscores, nothing that
  // could add to the store page's query.
  for (char c : id)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_')) {
      engine::Log::Warning("CommunityController: not an application id: " + id);
      return false;
    }
  if (id.empty()) return false;
  urls = RatingURLAndroid(id);
  return OpenAddress(urls);
}

bool CommunityController::MoreGame() { return OpenAddress(urlMoregames); }
bool CommunityController::OpenYoutube() { return OpenAddress(urlYoutube); }
bool CommunityController::OpenFacebook() { return OpenAddress(urlFacebook); }
bool CommunityController::OpenInstagram() { return OpenAddress(urlInstagram); }
