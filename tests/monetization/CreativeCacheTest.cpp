// The cache of downloaded creatives: names made from the address (never taken from it), http and https only,
// a size cap that removes the oldest files first.
#include <gtest/gtest.h>

#include <regex>

#include "engine/core/Log.h"
#include "monetization/CreativeCache.h"
#include "support/GameFixture.h"

namespace {

TEST(CreativeCacheTest, ANameIsAHashOfTheAddressWithAKnownEndingOrNothing) {
  struct Case {
    const char* address;
    const char* extension;  // null: refused
  };
  // The ending is read from the path without query or fragment and put in lower case, so
  // clip.MP4?size=720#t gives mp4. Only the last path segment counts: the .png in the middle of
  // a.png/../../evil does not help it.
  const Case cases[] = {
      {"http://127.0.0.1:8765/house-ads/cliff.png", "png"},
      {"https://ads.example/v/clip.MP4?size=720#t", "mp4"},
      {"http://h/a.jpeg", "jpeg"},
      {"https://h/list.json", "json"},
      {"file:///etc/passwd.png", nullptr},
      {"ftp://h/a.png", nullptr},
      {"http://h/../../home/run.sh", nullptr},
      {"http://h/a.png/../../evil", nullptr},
      {"http://h/a png", nullptr},
      {"http://h", nullptr},
      {"HTTP://H/A.WEBM", "webm"},
  };
  const std::regex shape("[0-9a-f]{32}\\.[a-z0-9]+");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    const auto name = CreativeCache::FileNameFor(c.address);
    if (!c.extension) {
      EXPECT_FALSE(name);
      continue;
    }
    ASSERT_TRUE(name);
    EXPECT_TRUE(std::regex_match(*name, shape)) << *name;
    // 32 hex digits and the dot take positions 0 to 32, so the ending starts at 33.
    EXPECT_EQ(name->substr(33), c.extension);
  }
  // The same address must give the same name, or Find could not reach what Store wrote.
  EXPECT_EQ(CreativeCache::FileNameFor("http://h/a.png"), CreativeCache::FileNameFor("http://h/a.png"));
  EXPECT_NE(CreativeCache::FileNameFor("http://h/a.png"), CreativeCache::FileNameFor("http://h/b.png"));
  // Its ending is a known one, so the length alone refuses it.
  EXPECT_FALSE(CreativeCache::FileNameFor("http://h/" + std::string(3000, 'a') + ".png"));
}

TEST(CreativeCacheTest, TheCapRemovesTheOldestFilesFirst) {
  TempDir dir;
  CreativeCache cache({dir.Path() / "creatives", 100});
  const std::string forty(40, 'x');
  ASSERT_TRUE(cache.Store("http://h/a.png", forty));
  ASSERT_TRUE(cache.Store("http://h/b.mp4", forty));
  EXPECT_EQ(cache.TotalBytes(), 80u);
  // 80 + 40 = 120 is over the cap of 100; without a the total is 80 again.
  ASSERT_TRUE(cache.Store("http://h/c.png", forty));  // a goes to make room
  EXPECT_FALSE(cache.Find("http://h/a.png"));
  EXPECT_TRUE(cache.Find("http://h/b.mp4"));
  EXPECT_TRUE(cache.Find("http://h/c.png"));
  EXPECT_LE(cache.TotalBytes(), 100u);
  // The old 40 bytes of b must not count beside the new 50: 40 + 50 = 90 fits, while 80 + 50 = 130
  // would push c out. Storing b again also makes it newer than c.
  ASSERT_TRUE(cache.Store("http://h/b.mp4", std::string(50, 'y')));  // replaced: c (older) stays, nothing else goes
  EXPECT_TRUE(cache.Find("http://h/c.png"));
  EXPECT_EQ(cache.TotalBytes(), 90u);
  // 90 + 40 = 130 is over the cap; removing c leaves 50 + 40 = 90.
  ASSERT_TRUE(cache.Store("http://h/d.json", forty));  // c is now the oldest
  EXPECT_FALSE(cache.Find("http://h/c.png"));
  EXPECT_TRUE(cache.Find("http://h/b.mp4"));
}

TEST(CreativeCacheTest, ARefusedAddressOrAnOversizedCreativeIsNotKeptWithOneLine) {
  TempDir dir;
  CreativeCache cache({dir.Path() / "creatives", 100});
  // The first two are small enough and fail on their address; the last has a good address but is
  // one byte over the cap.
  for (const auto& [address, size] : {std::pair<std::string, std::size_t>{"file:///tmp/x.png", 10},
                                      {"http://h/x.exe", 10},
                                      {"http://h/big.png", 101}}) {
    SCOPED_TRACE(address);
    engine::LogCapture log;
    EXPECT_FALSE(cache.Store(address, std::string(size, 'z')));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  }
  EXPECT_EQ(cache.TotalBytes(), 0u);
}

}  // namespace
