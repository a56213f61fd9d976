// Pictures made at run time: each one added gets a name of its own, a picture whose bytes do not match its size
// is refused, the oldest go beyond the limit, and a renderer that starts listening hears of those held first.
#include "engine/ui/SpritePictures.h"

#include <gtest/gtest.h>

#include <set>

namespace {

engine::SpritePictures::Picture Solid(int w, int h) {
  return {w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, 200)};
}

TEST(SpritePicturesTest, EachPictureHasItsOwnNameAndBadOnesAreRefused) {
  engine::SpritePictures pictures;
  std::set<std::string> names;
  for (int i = 0; i < 3; ++i) names.insert(pictures.Add(Solid(2, 3)));
  EXPECT_EQ(names.size(), 3u);
  const engine::SpritePictures::Picture bad[] = {
      {0, 4, {}}, {2, 2, std::vector<std::uint8_t>(15)}, {5000, 1, std::vector<std::uint8_t>(20000)}, {-1, -1, {}}};
  for (const auto& picture : bad) EXPECT_EQ(pictures.Add(picture), "");
  EXPECT_EQ(pictures.Count(), 3u);
  ASSERT_NE(pictures.Find(*names.begin()), nullptr);
  EXPECT_EQ(pictures.Find(*names.begin())->height, 3);
  EXPECT_EQ(pictures.Find("picture:999"), nullptr);
}

TEST(SpritePicturesTest, TheOldestGoBeyondTheLimitAndAListenerHearsOfTheHeldOnesFirst) {
  engine::SpritePictures pictures;
  const std::string first = pictures.Add(Solid(1, 1));
  std::string last;
  for (std::size_t i = 0; i < engine::SpritePictures::kMaxPictures; ++i) last = pictures.Add(Solid(1, 1));
  EXPECT_EQ(pictures.Count(), engine::SpritePictures::kMaxPictures);
  EXPECT_EQ(pictures.Find(first), nullptr);
  std::vector<std::string> heard;
  pictures.SetOnAdded([&](const std::string& name, const engine::SpritePictures::Picture&) { heard.push_back(name); });
  EXPECT_EQ(heard.size(), engine::SpritePictures::kMaxPictures);
  EXPECT_EQ(heard.back(), last);
  const std::string next = pictures.Add(Solid(1, 1));
  EXPECT_EQ(heard.back(), next);
}

}  // namespace
