// The game's icon: a rounded square (clear corners, a solid middle) that is the same picture at every size.
#include <gtest/gtest.h>

#include <cstdlib>

#include <SDL2/SDL.h>

#include "app/looks/AppIcon.h"

namespace {

int Alpha(const app::AppIconPixels& icon, int x, int y) { return icon.rgba[(y * icon.size + x) * 4 + 3]; }

TEST(AppIconTest, EachSizeIsARoundedSquareWithClearCorners) {
  for (int size : app::AppIcon::kSizes) {
    const app::AppIconPixels icon = app::AppIcon::Paint(size);
    ASSERT_EQ(icon.size, size);
    ASSERT_EQ(icon.rgba.size(), static_cast<std::size_t>(size * size * 4));
    EXPECT_EQ(Alpha(icon, 0, 0), 0) << size;
    EXPECT_EQ(Alpha(icon, size - 1, size - 1), 0) << size;
    EXPECT_EQ(Alpha(icon, size / 2, size / 2), 255) << size;
    EXPECT_EQ(Alpha(icon, size / 2, size / 20), 255) << size;  // the square reaches near the edge
  }
}

// Each 8 x 8 block of the 512 px icon, averaged, matches the 64 px icon's pixel: the sizes show one picture.
TEST(AppIconTest, TheSmallIconIsTheLargeOneScaledDown) {
  const app::AppIconPixels large = app::AppIcon::Paint(512);
  const app::AppIconPixels small = app::AppIcon::Paint(64);
  double totalDifference = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      for (int channel = 0; channel < 4; ++channel) {
        int sum = 0;
        for (int dy = 0; dy < 8; ++dy)
          for (int dx = 0; dx < 8; ++dx) sum += large.rgba[((y * 8 + dy) * 512 + x * 8 + dx) * 4 + channel];
        totalDifference += std::abs(sum / 64.0 - small.rgba[(y * 64 + x) * 4 + channel]);
      }
  EXPECT_LT(totalDifference / (64 * 64 * 4), 6.0);
}

TEST(AppIconTest, TheSurfaceHoldsThePaintedBytes) {
  const engine::SurfacePtr surface = app::AppIcon::MakeSurface(64);
  ASSERT_TRUE(surface);
  const app::AppIconPixels icon = app::AppIcon::Paint(64);
  const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + 32 * surface->pitch;
  for (int i = 0; i < 64 * 4; ++i) ASSERT_EQ(row[i], icon.rgba[32 * 64 * 4 + i]) << i;
}

}  // namespace
