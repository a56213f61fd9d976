#pragma once
// Brings the ad server's inventory and the videos it names into the creative cache, one request at a time and
// off the frame: the inventory first (kept in the cache too, so a start without the server uses the last one
// read), then every video not cached yet. A video named by a file name lives next to the inventory on the
// server; an http(s) address is fetched as it is; anything else is never fetched. The cache gives every file a
// name made from its address, keeps to its size cap and drops the oldest files first.
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "monetization/CreativeCache.h"
#include "monetization/HouseAdInventory.h"

namespace engine {
class WebClient;
class WebRequest;
}  // namespace engine

class HouseAdDownloads {
 public:
  HouseAdDownloads(std::string inventoryUrl, CreativeCache cache);
  ~HouseAdDownloads();

  // The address a creative's video is fetched from: an http(s) address as it is, a file name next to the
  // inventory; empty when there is none.
  static std::string VideoAddress(const std::string& inventoryUrl, const std::string& video);

  // The inventory kept from an earlier start, if there is a readable one.
  std::optional<HouseAdInventory> CachedInventory() const;
  // Advances the downloads; a newly fetched inventory that could be read (and is not empty) once.
  std::optional<HouseAdInventory> Update(engine::WebClient* web);
  // The cached file of a creative's video, if it has been downloaded.
  std::optional<std::filesystem::path> VideoFile(const std::string& video) const;
  bool IsIdle() const { return inventoryDone_ && queue_.empty() && !request_; }
  int GetVideosStored() const { return videosStored_; }

 private:
  void QueueVideos(const HouseAdInventory& inventory);
  std::optional<HouseAdInventory> Finish(const engine::WebRequest& request);

  std::string inventoryUrl_;
  CreativeCache cache_;
  std::deque<std::string> queue_;  // video addresses still to fetch
  std::shared_ptr<engine::WebRequest> request_;
  std::string requested_;          // the address of request_
  bool inventoryDone_ = false;
  int videosStored_ = 0;
};
