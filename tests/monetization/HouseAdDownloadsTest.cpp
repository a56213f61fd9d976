// The ad server's inventory and its videos, fetched from a loopback splorna-services into the creative cache:
// the served inventory replaces the bundled one, its video is kept under a name made from its address, the
// last inventory read serves a start without the server, and nothing but http(s) is ever fetched.
#include "monetization/HouseAdDownloads.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <thread>

#include "LoopbackWebClient.h"
#include "ServicesProcess.h"
#include "engine/core/Log.h"
#include "support/GameFixture.h"

namespace {

using namespace std::chrono_literals;

bool HasCreative(const HouseAdInventory& inventory, const std::string& id) {
  for (const auto& c : inventory.Creatives())
    if (c.id == id) return true;
  return false;
}

// Updates until idle (or ten seconds); the inventory it returned, if any.
std::optional<HouseAdInventory> RunDownloads(HouseAdDownloads& downloads, engine::WebClient& web) {
  std::optional<HouseAdInventory> served;
  const auto end = std::chrono::steady_clock::now() + 10s;
  while (!downloads.IsIdle() && std::chrono::steady_clock::now() < end) {
    if (auto inventory = downloads.Update(&web)) served = std::move(inventory);
    std::this_thread::sleep_for(2ms);
  }
  return served;
}

TEST(HouseAdDownloadsAddress, AFileNameLivesNextToTheInventoryAndOnlyWebAddressesAreFetched) {
  const std::string inventory = "http://127.0.0.1:8765/house-ads/inventory.json";
  struct Case {
    const char* video;
    const char* address;
  } cases[] = {
      {"clip.webm", "http://127.0.0.1:8765/house-ads/clip.webm"},
      {"https://cdn.example/a/b.mp4", "https://cdn.example/a/b.mp4"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(HouseAdDownloads::VideoAddress(inventory, c.video), c.address) << c.video;
  EXPECT_EQ(HouseAdDownloads::VideoAddress("file:///etc/house-ads/inventory.json", "clip.webm"), "");
  EXPECT_EQ(HouseAdDownloads::VideoAddress("inventory.json", "clip.webm"), "");
}

class HouseAdDownloadsTest : public ::testing::Test {
 protected:
  CreativeCache Cache(std::uintmax_t cap = 32u << 20) { return CreativeCache({data.Path() / "creatives", cap}); }
  std::string InventoryUrl() const { return services.BaseUrl() + "/house-ads/inventory.json"; }

  LoopbackWebClient web;
  TempDir data, collector;
  ServicesProcess services{collector.Path() / "collector.db"};
};

TEST_F(HouseAdDownloadsTest, TheServedInventoryAndItsVideoAreKeptAndServeTheNextStartWithoutTheServer) {
  ASSERT_TRUE(services.IsRunning());
  HouseAdDownloads downloads(InventoryUrl(), Cache());
  EXPECT_FALSE(downloads.CachedInventory());
  const auto served = RunDownloads(downloads, web);
  ASSERT_TRUE(served);
  EXPECT_TRUE(HasCreative(*served, "video-rough-cliff"));
  EXPECT_EQ(downloads.GetVideosStored(), 1);
  const auto file = downloads.VideoFile("video-rough-cliff.webm");
  ASSERT_TRUE(file);
  // Named by the address, never by it: 32 hex digits and the known ending, inside the cache's folder.
  EXPECT_TRUE(std::regex_match(file->filename().string(), std::regex("[0-9a-f]{32}\\.webm")));
  EXPECT_EQ(file->parent_path(), data.Path() / "creatives");
  EXPECT_GT(std::filesystem::file_size(*file), 10000u);

  // The next start, the server gone: the kept inventory and video.
  HouseAdDownloads offline("http://127.0.0.1:1/house-ads/inventory.json", Cache());
  EXPECT_FALSE(offline.CachedInventory());  // another address is another inventory
  HouseAdDownloads again(InventoryUrl(), Cache());
  const auto kept = again.CachedInventory();
  ASSERT_TRUE(kept);
  EXPECT_TRUE(HasCreative(*kept, "video-rough-cliff"));
  EXPECT_TRUE(again.VideoFile("video-rough-cliff.webm"));
}

TEST_F(HouseAdDownloadsTest, AServerThatIsNotThereOrAnAddressThatIsNotWebLeavesTheBundledInventory) {
  engine::LogCapture log;
  HouseAdDownloads gone("http://127.0.0.1:1/house-ads/inventory.json", Cache());
  EXPECT_FALSE(RunDownloads(gone, web));
  EXPECT_TRUE(log.Contains("the inventory could not be fetched"));
  HouseAdDownloads local("file:///etc/passwd", Cache());
  EXPECT_FALSE(RunDownloads(local, web));
  EXPECT_TRUE(log.Contains("not http or https"));
}

TEST_F(HouseAdDownloadsTest, AVideoPastTheCacheCapIsNotKeptAndThePlayerFallsBack) {
  ASSERT_TRUE(services.IsRunning());
  HouseAdDownloads downloads(InventoryUrl(), Cache(64 * 1024));  // the inventory fits, the video does not
  ASSERT_TRUE(RunDownloads(downloads, web));
  EXPECT_EQ(downloads.GetVideosStored(), 0);
  EXPECT_FALSE(downloads.VideoFile("video-rough-cliff.webm"));
}

}  // namespace
