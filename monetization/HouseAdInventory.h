#pragma once
// The house-ad network's inventory: the creatives it can show (the game's own sites and modes, the maker's
// other games), read from a JSON list, bundled in resources/ or served by an ad server. Each creative is drawn
// by the game itself from its words, colours and a picture of the game's own sprites; nothing is downloaded
// to show it. A reader of outside data: every field is checked and bounded, a bad creative is skipped with
// one log line, and a document that cannot be read gives an empty inventory (every request then "no fill").
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "monetization/AdSdk.h"

struct HouseAdCreative {
  std::string id;
  std::string title;
  std::string line;
  std::string sprite;    // a picture of the game's own sprites; empty draws none
  std::string target;    // what the ad promotes: "site:N", "mode:1p", "mode:2p" or an address
  int site = -1;         // the diving site it shows, -1 for none: picks by the site played
  std::string mode;      // "1p", "2p" or empty: picks by the mode played
  unsigned formats = 0;  // bit per AdFormat it may serve
  float seconds = 3.f;   // interstitial and app-open: closable after this; rewarded: the video's length
  // The rewarded video: a file name in resources/house-ads/ ("name.webm" or "name.mp4") or an http(s) address;
  // empty (or a video that cannot be played) shows the drawn card for its seconds instead.
  std::string video;
  float hue[3] = {0.1f, 0.45f, 0.8f};

  bool Serves(AdFormat format) const { return (formats >> static_cast<unsigned>(format)) & 1u; }
};

class HouseAdInventory {
 public:
  static constexpr std::size_t kMaxBytes = 256 * 1024;
  static constexpr std::size_t kMaxCreatives = 64;
  static constexpr std::size_t kMaxText = 80;
  static constexpr float kMaxSeconds = 60.f;
  static constexpr std::size_t kMaxAddress = 512;
  // A bundled video's file name or an http(s) address, as the "video" field takes them.
  static bool IsVideoName(std::string_view text);

  // Reads a JSON array of creatives; skipped creatives are counted in skipped (one log line for them all).
  static HouseAdInventory Parse(std::string_view text, std::string* error = nullptr);

  const std::vector<HouseAdCreative>& Creatives() const { return creatives_; }
  std::size_t Skipped() const { return skipped_; }
  bool Serves(AdFormat format) const;
  // The creative for the next request of that format: the ones for the site and mode played first, in turn.
  const HouseAdCreative* Pick(AdFormat format, int site, const std::string& mode, std::size_t turn) const;

 private:
  std::vector<HouseAdCreative> creatives_;
  std::size_t skipped_ = 0;
};
