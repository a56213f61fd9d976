// A site's sea colours reach the scene's rippling surface once it has built its pieces; a damaged value leaves
// the surface as it is.
#include <gtest/gtest.h>

#include "app/MapFactory.h"
#include "app/looks/LookData.h"
#include "app/looks/SeaColour.h"
#include "diving/Water.h"
#include "support/RoundFixture.h"

namespace {

using SeaColourTest = RoundFixture;

// The look each piece is born with. A piece that still equals it has not been recoloured, which is
// what the damaged-value test relies on.
const nlohmann::json kSceneLook = {{"shape", "mesh"}, {"color", "#3a9ad9d0"}, {"gradient", "#0d3d66"}};

// Sets up a surface 20 units wide from x -10 and 10 units deep, from y -50 to -60. The piece
// builder has to add the LookData, because the tests read that component from the pieces without a
// null check.
Water& AddSurface(engine::Scene& scene) {
  auto& water = scene.CreateObject("WaterSurface").AddComponent<Water>();
  water.spawnLeft = -10.f;
  water.spawnWidth = 20.f;
  water.spawnTop = -50.f;
  water.spawnBottom = -60.f;
  water.watermesh = {"WaterMesh", [](engine::GameObject& root) {
                       root.AddComponent<engine::MeshFilter>();
                       root.AddComponent<app::LookData>().look = kSceneLook;
                     }};
  return water;
}

// With no pieces the expectation fails but the test goes on, so a null value is returned instead
// of calling front() on an empty vector.
nlohmann::json PieceLook(const Water& water) {
  EXPECT_FALSE(water.meshobjects.empty());
  return water.meshobjects.empty() ? nlohmann::json() : water.meshobjects.front()->GetComponent<app::LookData>()->look;
}

TEST_F(SeaColourTest, EverySiteNamesItsSeaAndTheSurfaceTakesIt) {
  for (const MapPrefab& prefab : app::MapFactory::LoadAll(*resources)) {
    SCOPED_TRACE("map " + std::to_string(prefab.mapID));
    Water& water = AddSurface(Scene());
    engine::GameObject& site = Scene().Instantiate(prefab.prefab);
    engine->RunFrames(2);
    auto t = app::MapFactory::LoadTemplate(*resources, prefab.mapID);
    // Stops the test before the entries [0] and [1] are read below; t is checked first because the
    // second half dereferences it.
    ASSERT_TRUE(t && app::SeaColour::IsValid(t->water.look["surface"]));
    ASSERT_FALSE(water.meshobjects.empty());
    for (const auto& piece : water.meshobjects) {
      const nlohmann::json& look = piece->GetComponent<app::LookData>()->look;
      EXPECT_EQ(look["color"], t->water.look["surface"][0]);
      EXPECT_EQ(look["gradient"], t->water.look["surface"][1]);
    }
    // The site and its surface both go before the next map's turn, so a later pass cannot be
    // judged by this map's colours.
    Scene().Destroy(site);
    Scene().Destroy(water.GetGameObject());
    engine->RunFrames(1);
  }
}

TEST_F(SeaColourTest, ADamagedValueLeavesTheSurfaceAsItIs) {
  Water& water = AddSurface(Scene());
  // A bare string, a list with one colour, a pair of numbers and null. All four run against the
  // same surface, so a colour let through by one case would also show in those after it.
  for (const nlohmann::json& bad : {nlohmann::json("#ff0000"), nlohmann::json::array({"#ff0000"}),
                                    nlohmann::json::array({1, 2}), nlohmann::json()}) {
    auto& sea = Make("Sea").AddComponent<app::SeaColour>();
    sea.surface = bad;
    engine->RunFrames(2);
    EXPECT_EQ(PieceLook(water), kSceneLook) << bad.dump();
    EXPECT_FALSE(sea.IsEnabled()) << bad.dump();
  }
}

}  // namespace
