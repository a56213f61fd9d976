// The backgrounds of a site as the factory builds them: one picture shows at a time, on every site, also on
// the sites that change theirs only every few seconds (before their first change, and after it).
#include <gtest/gtest.h>

#include "app/MapFactory.h"
#include "diving/RandomBG.h"
#include "support/RoundFixture.h"

namespace {

using MapBackgroundTest = RoundFixture;

int ShownPictures(const RandomBG& backgrounds) {
  int shown = 0;
  for (const auto& picture : backgrounds.BG) shown += picture && picture->IsActiveSelf() ? 1 : 0;
  return shown;
}

TEST_F(MapBackgroundTest, OnePictureShowsAtATimeOnEverySite) {
  for (const MapPrefab& prefab : app::MapFactory::LoadAll(*resources)) {
    SCOPED_TRACE("map " + std::to_string(prefab.mapID));
    engine::GameObject& site = Scene().Instantiate(prefab.prefab);
    engine->RunFrames(1);
    auto found = Scene().FindObjectsOfType<RandomBG>();
    ASSERT_EQ(found.size(), 1u);
    RandomBG& backgrounds = *found.front();
    ASSERT_GE(backgrounds.BG.size(), 2u);
    // A site that changes its picture every few seconds shows its first one until then; the others fade the
    // first one out over their pick, and once the fade is over only the pick is left.
    if (backgrounds.isAutoRandomBG) EXPECT_EQ(ShownPictures(backgrounds), 1);
    RunSeconds(backgrounds.fadeSeconds + 0.5);
    EXPECT_EQ(ShownPictures(backgrounds), 1);
    if (backgrounds.isAutoRandomBG) {
      RunSeconds(RandomBG::kAutoSeconds);
      EXPECT_EQ(ShownPictures(backgrounds), 1);
      ASSERT_GE(backgrounds.indexBG, 0);
      EXPECT_TRUE(backgrounds.BG[backgrounds.indexBG]->IsActiveSelf());
    }
    Scene().Destroy(site);
    engine->RunFrames(1);
  }
}

}  // namespace
