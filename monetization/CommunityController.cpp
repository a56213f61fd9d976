/*
 * Turns button presses into addresses and hands them to the opener. Start builds this game's store
 * address once, so a later change of applicationId does not reach RateGame, while InstallGame asks
 * promotedAppId again on each press and checks the id before it builds an address. Each route ends
 * in OpenAddress, which only logs a warning when no opener is set.
 */
#include "monetization/CommunityController.h"

#include <cctype>

#include "engine/core/Core.h"
#include "monetization/UrlOpener.h"

void CommunityController::Start() { url = RatingURLAndroid(applicationId); }

std::string CommunityController::RatingURLAndroid(const std::string& id) const {
  return storeDetailsPage + "?id=" + id;
}

void CommunityController::OpenAddress(const std::string& address) {
  if (opener) opener->Open(address);
  else engine::Log::Warning("CommunityController: nothing can open " + address);
}

void CommunityController::RateGame() {
  // Empty until Start has run, so an earlier press opens nothing.
  if (url.empty()) {
    engine::Log::Warning("Unable to open URL, invalid OS");
    return;
  }
  OpenAddress(url);
}

void CommunityController::InstallGame() {
  const std::string id = promotedAppId ? promotedAppId() : std::string();
  // An unset promotedAppId and an empty id both end here, without a log line.
  if (id.empty()) return;
  // The id comes from remote lists: an application id is letters, digits, dots and underscores, nothing that
  // could add to the store page's query.
  for (char c : id)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_')) {
      engine::Log::Warning("CommunityController: not an application id: " + id);
      return;
    }
  urls = RatingURLAndroid(id);
  OpenAddress(urls);
}

void CommunityController::MoreGame() { OpenAddress(urlMoregames); }
void CommunityController::OpenYoutube() { OpenAddress(urlYoutube); }
void CommunityController::OpenFacebook() { OpenAddress(urlFacebook); }
void CommunityController::OpenInstagram() { OpenAddress(urlInstagram); }
