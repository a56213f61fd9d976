#include "monetization/HouseAdDownloads.h"

#include <algorithm>

#include "engine/core/Core.h"
#include "engine/web/Web.h"

namespace {

bool IsWebAddress(const std::string& text) { return text.starts_with("http://") || text.starts_with("https://"); }

std::string ReadFile(const std::filesystem::path& file) {
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  if (error || size > HouseAdInventory::kMaxBytes) return {};
  std::string text(static_cast<std::size_t>(size), '\0');
  FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) return {};
  const std::size_t got = std::fread(text.data(), 1, text.size(), in);
  std::fclose(in);
  text.resize(got);
  return text;
}

}  // namespace

HouseAdDownloads::HouseAdDownloads(std::string inventoryUrl, CreativeCache cache)
    : inventoryUrl_(std::move(inventoryUrl)), cache_(std::move(cache)) {}

HouseAdDownloads::~HouseAdDownloads() = default;

std::string HouseAdDownloads::VideoAddress(const std::string& inventoryUrl, const std::string& video) {
  if (video.empty()) return {};
  if (IsWebAddress(video)) return video;
  const auto slash = inventoryUrl.rfind('/');
  if (!IsWebAddress(inventoryUrl) || slash == std::string::npos) return {};
  return inventoryUrl.substr(0, slash + 1) + video;
}

std::optional<HouseAdInventory> HouseAdDownloads::CachedInventory() const {
  const auto file = cache_.Find(inventoryUrl_);
  if (!file) return std::nullopt;
  std::string error;
  HouseAdInventory inventory = HouseAdInventory::Parse(ReadFile(*file), &error);
  if (!error.empty() || inventory.Creatives().empty()) return std::nullopt;
  return inventory;
}

std::optional<std::filesystem::path> HouseAdDownloads::VideoFile(const std::string& video) const {
  const std::string address = VideoAddress(inventoryUrl_, video);
  return address.empty() ? std::nullopt : cache_.Find(address);
}

std::optional<HouseAdInventory> HouseAdDownloads::Update(engine::WebClient* web) {
  if (!web) return std::nullopt;
  if (request_) {
    if (!request_->IsDone()) return std::nullopt;
    auto done = std::move(request_);
    request_.reset();
    return Finish(*done);
  }
  if (!inventoryDone_) {
    if (!CreativeCache::FileNameFor(inventoryUrl_)) {
      engine::Log::Warning("house ads: the inventory address is not http or https, the bundled one stays");
      inventoryDone_ = true;
      return std::nullopt;
    }
    requested_ = inventoryUrl_;
  } else if (!queue_.empty()) {
    requested_ = queue_.front();
    queue_.pop_front();
  } else {
    return std::nullopt;
  }
  request_ = web->Get(requested_);
  return std::nullopt;
}

std::optional<HouseAdInventory> HouseAdDownloads::Finish(const engine::WebRequest& request) {
  const bool ok = !request.HasError() && request.GetResponseCode() == 200;
  const auto& bytes = request.GetBytes();
  const std::string_view body(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!inventoryDone_) {
    inventoryDone_ = true;
    if (!ok) {
      engine::Log::Warning("house ads: the inventory could not be fetched (" +
                           (request.HasError() ? request.GetError() : std::to_string(request.GetResponseCode())) +
                           "), the kept or bundled one stays");
      return std::nullopt;
    }
    std::string error;
    HouseAdInventory inventory = HouseAdInventory::Parse(body, &error);
    if (!error.empty() || inventory.Creatives().empty()) {
      engine::Log::Warning("house ads: the served inventory was refused (" + (error.empty() ? "empty" : error) +
                           "), the kept or bundled one stays");
      return std::nullopt;
    }
    cache_.Store(inventoryUrl_, body);
    QueueVideos(inventory);
    return inventory;
  }
  if (!ok) {
    engine::Log::Warning("house ads: a video could not be fetched: " + requested_);
    return std::nullopt;
  }
  if (cache_.Store(requested_, body)) ++videosStored_;
  return std::nullopt;
}

void HouseAdDownloads::QueueVideos(const HouseAdInventory& inventory) {
  for (const HouseAdCreative& c : inventory.Creatives()) {
    const std::string address = VideoAddress(inventoryUrl_, c.video);
    // Only addresses the cache can name (http or https, a known ending) are ever fetched.
    if (address.empty() || !CreativeCache::FileNameFor(address) || cache_.Find(address)) continue;
    if (std::find(queue_.begin(), queue_.end(), address) == queue_.end()) queue_.push_back(address);
  }
}
