/*
 * Decides which addresses the time service and the connectivity probe get. ChooseOutsideContact
 * starts from the built-in lists and lets the settings replace them in order of strength: contact
 * off first, then the game's own server, then single overrides. SplitAddresses turns a
 * comma-separated text into a list.
 */
#include "app/OutsideContact.h"

#include "kit/ConnectivityProbe.h"
#include "kit/MyTime.h"
#include "monetization/ServicesSettings.h"

namespace app {

OutsideContact ChooseOutsideContact(const ServicesSettings* settings, bool isRealWeb) {
  OutsideContact contact;
  for (std::size_t i = 0; i < contact.timeUrls.size(); ++i) contact.timeUrls[i] = Mossgate::MyTime::kDefaultUrls[i];
  contact.probeUrl = Mossgate::kConnectivityProbeUrl;
  if (settings && settings->isOutsideContactOff) {
    contact.timeUrls.fill({});
    contact.probeUrl.clear();
    return contact;
  }
  // Set only past the off switch, so with contact off it stays false even in a real web run.
  contact.isTimeOnline = isRealWeb;
  if (settings && !settings->baseUrl.empty()) {
    contact.timeUrls.fill(settings->RemoteConfigUrl());
    contact.probeUrl = settings->RemoteConfigUrl();
    return contact;
  }
  // The five slots are filled by wrapping round: two given hosts a and b become a, b, a, b, a.
  if (settings && !settings->timeUrls.empty())
    for (std::size_t i = 0; i < contact.timeUrls.size(); ++i)
      contact.timeUrls[i] = settings->timeUrls[i % settings->timeUrls.size()];
  if (settings && !settings->probeUrl.empty()) contact.probeUrl = settings->probeUrl;
  return contact;
}

std::vector<std::string> SplitAddresses(const std::string& list) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= list.size()) {
    // Without a further comma the end is the list's size, so start then passes it and the loop
    // stops.
    const std::size_t end = std::min(list.find(',', start), list.size());
    std::string part = list.substr(start, end - start);
    while (!part.empty() && part.front() == ' ') part.erase(part.begin());
    while (!part.empty() && part.back() == ' ') part.pop_back();
    if (!part.empty()) parts.push_back(part);
    start = end + 1;
  }
  return parts;
}

}  // namespace app
