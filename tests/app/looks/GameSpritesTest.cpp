/*
 * Fills a sprite atlas from the game's resources, then paints sprites by name into surfaces and
 * judges them by their raw pixels. One test samples single pixels of the two verdict marks; the
 * other turns whole icons into byte strings and requires that no two in a group are equal. The
 * fixture's setup has to run first, as both tests paint from the atlas it fills.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <SDL2/SDL.h>

#include "app/looks/GameSprites.h"
#include "app/looks/IconNames.h"
#include "app/looks/MapIcons.h"
#include "engine/render/SurfaceTarget.h"
#include "support/GameFixture.h"

namespace {

// The picture's pixels as bytes, to tell pictures apart.
std::string Pixels(SDL_Surface* surface) {
  std::string bytes;
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    // Rows are pitch bytes apart, which can exceed w * 4, so each is copied without its padding;
    // padding bytes could make equal pictures differ.
    const char* row = static_cast<const char*>(surface->pixels) + y * surface->pitch;
    bytes.append(row, surface->w * 4);
  }
  SDL_UnlockSurface(surface);
  return bytes;
}

SDL_Color PixelAt(SDL_Surface* surface, int x, int y) {
  // The pitch counts bytes, so it is divided by 4 to index 32-bit pixels.
  Uint32 value = static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
  SDL_Color c;
  SDL_GetRGBA(value, surface->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

class GameSpritesTest : public GameFixture {
 protected:
  void SetUp() override { app::GameSprites::RegisterAll(atlas, *resources, app::MapIcons::Builder(*resources)); }
  engine::SurfaceTarget target{{64, 64}};
  // Declared after target, whose renderer it takes: members are destroyed in reverse order, so the
  // renderer outlives the atlas.
  engine::SpriteAtlas atlas{target.GetRenderer()};
};

TEST_F(GameSpritesTest, TheVerdictMarksAreAGreenTickAndARedCross) {
  auto v = atlas.PaintSurface("v", app::GameSprites::kMarkSize);
  auto x = atlas.PaintSurface("x", app::GameSprites::kMarkSize);
  ASSERT_TRUE(v && x);
  const SDL_Color rimV = PixelAt(v.get(), 48, 80), rimX = PixelAt(x.get(), 48, 80);
  EXPECT_GT(rimV.g, rimV.r + 60);
  EXPECT_GT(rimX.r, rimX.g + 60);
  EXPECT_EQ(PixelAt(v.get(), 1, 1).a, 0);  // the corners stay transparent
}

TEST_F(GameSpritesTest, EveryIconIsThereAndNoTwoLookAlike) {
  struct Group {
    std::vector<std::string> names;
    glm::ivec2 size;
  };
  std::vector<Group> groups(3);
  for (const char* name : app::kStickmanIconNames) groups[0].names.push_back(name);
  groups[0].size = app::GameSprites::kStickmanIconSize;
  for (int id = 0; id < 22; ++id) groups[1].names.push_back(app::TrickIconById(id));
  groups[1].size = app::GameSprites::kTrickIconSize;
  for (int id = 0; id < app::GameSprites::kMapCount; ++id) groups[2].names.push_back(app::MapIconName(id));
  groups[2].size = app::GameSprites::kMapIconSize;
  for (const Group& group : groups) {
    // A fresh set for each group: icons are compared only with others painted at the same size.
    std::set<std::string> seen;
    for (const std::string& name : group.names) {
      SCOPED_TRACE(name);
      ASSERT_TRUE(atlas.Has(name));
      auto picture = atlas.PaintSurface(name, group.size);
      ASSERT_TRUE(picture);
      EXPECT_TRUE(seen.insert(Pixels(picture.get())).second) << "looks like an earlier icon";
    }
  }
  // The catalog's shared names exist too (two gainers share "gainer").
  for (const char* name : app::kTrickIconNames) EXPECT_TRUE(atlas.Has(name)) << name;
}

}  // namespace
