/*
 * Decides by prefix and characters alone whether a text is an http or https address with a host.
 */
#include "monetization/UrlOpener.h"

#include <algorithm>
#include <cctype>

bool IsWebAddress(const std::string& url) {
  std::string lower(url.size(), '\0');
  std::transform(url.begin(), url.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  size_t hostStart = 0;
  if (lower.starts_with("http://")) hostStart = 7;
  else if (lower.starts_with("https://")) hostStart = 8;
  else return false;
  if (hostStart >= url.size() || url[hostStart] == '/') return false;
  return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}
