// The map templates and the factory: every catalog map loads and builds a site a round can play on.
#include <gtest/gtest.h>

#include <functional>

#include "app/MapFactory.h"
#include "app/looks/LookData.h"
#include "diving/Map.h"
#include "diving/MotorBike.h"
#include "diving/RotatePingpong.h"
#include "diving/WoodenBox.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "lang/MultiLanguage.h"
#include "support/RoundFixture.h"

namespace {

using MapFactoryTest = RoundFixture;

// Loads the catalog's map templates, builds their sites in the round's scene and checks that a
// round can be played there: the stages get harder, divers stand on ground, the water surface is
// where the jump is judged, and crates stay afloat. ForEachObject visits a parent before its
// children and reaches the whole site from its root. Tests that build several sites destroy each
// one and run a frame before the next, because searches by type and physics queries cover the
// whole scene and would also find what is left of the previous site.
void ForEachObject(engine::Transform& root, const std::function<void(engine::GameObject&)>& visit) {
  visit(root.GetGameObject());
  for (engine::Transform* child : root.GetChildren()) ForEachObject(*child, visit);
}

TEST_F(MapFactoryTest, EveryCatalogMapHasRisingStagesUnderItsOwnName) {
  auto catalog = resources->LoadJson("MapData");
  ASSERT_TRUE(catalog && catalog->is_array());
  ASSERT_EQ(catalog->size(), static_cast<size_t>(app::MapFactory::kMapCount));
  for (int id = 0; id < app::MapFactory::kMapCount; ++id) {
    auto t = app::MapFactory::LoadTemplate(*resources, id);
    ASSERT_TRUE(t) << "map " << id;
    EXPECT_EQ(t->name, MultiLanguage::MapName(id, 0)) << "map " << id;
    ASSERT_GE(t->stages.size(), 4u) << "map " << id;
    ASSERT_LE(t->stages.size(), 7u) << "map " << id;
    // Starts at 1 because each stage is compared with the one before it.
    for (size_t k = 1; k < t->stages.size(); ++k) {
      const auto& low = t->stages[k - 1];
      const auto& high = t->stages[k];
      EXPECT_GT(high.spawn.y, low.spawn.y) << "map " << id << " stage " << k;
      // The distance from diver to cone must grow, not just the cone's position. With a spawn at
      // 10 and a cone at 30 the distance is 20; a next stage with 12 and 31 has its cone further
      // out but a distance of only 19, and fails.
      EXPECT_GT(high.cone - high.spawn.x, low.cone - low.spawn.x) << "map " << id << " stage " << k;
    }
    // The scene's rippling surface covers X 0 to 120; a site's sea lies within it.
    EXPECT_GE(t->water.left, 0.f) << "map " << id;
    EXPECT_LE(t->water.right, 120.f) << "map " << id;
    for (const auto& stage : t->stages) {
      EXPECT_GT(stage.cone, t->water.left) << "map " << id;
      EXPECT_LT(stage.cone, t->water.right) << "map " << id;
    }
  }
}

TEST_F(MapFactoryTest, TheSiteCarriesItsStagesWaterAndLooks) {
  auto catalog = resources->LoadJson("MapData");
  ASSERT_TRUE(catalog);
  for (const MapPrefab& prefab : app::MapFactory::LoadAll(*resources)) {
    SCOPED_TRACE("map " + std::to_string(prefab.mapID));
    engine::GameObject& site = Scene().Instantiate(prefab.prefab);
    Map* map = site.GetComponent<Map>();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->mapID, prefab.mapID);
    // The three lists are parallel and read with the same stage number, so a shorter one would be
    // indexed past its end during a round.
    ASSERT_EQ(map->BallPosition.size(), map->CameraLookAt.size());
    ASSERT_EQ(map->PlayerSpawnPos.size(), map->CameraLookAt.size());

    int platforms = 0;
    engine::GameObject* water = nullptr;
    ForEachObject(site.GetTransform(), [&](engine::GameObject& object) {
      EXPECT_TRUE(object.GetComponent<app::LookData>()) << object.GetName() << " has no look";
      if (object.CompareTag("Ground")) {
        EXPECT_TRUE(object.GetComponent<engine::Collider>()) << object.GetName();
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: "Platform 2" counts, "OldPlatform" does not.
        if (object.GetName().rfind("Platform", 0) == 0) ++platforms;
      }
      if (object.CompareTag("Water")) water = &object;
    });
    // The catalog is indexed by map id, so its rows must stand in id order. A row without is2p
    // counts as 0 and is held only to the check below.
    if ((*catalog)[prefab.mapID].value("is2p", 0) == 1) EXPECT_GE(platforms, 3);
    // One platform for each stage: an extra ground object named like a platform fails this just as
    // a missing one does.
    EXPECT_EQ(platforms, map->GetStageCount());

    // The judgement's water: a trigger whose top is the surface at -50.
    ASSERT_TRUE(water);
    auto* volume = water->GetComponent<engine::BoxCollider>();
    ASSERT_TRUE(volume);
    EXPECT_TRUE(volume->IsTrigger());
    // The top is the object's height plus half the volume's height: centred at -60 and 20 high, it
    // ends at -50. Neither the object's scale nor an offset of the collider enters the sum, so the
    // water must use neither.
    EXPECT_NEAR(water->GetTransform().GetPosition().y + volume->GetSize().y / 2.f, -50.f, 1e-4f);

    // A motorbike's engine runs silently until a diver kicks it off.
    for (MotorBike* bike : Scene().FindObjectsOfType<MotorBike>()) {
      auto* sound = bike->GetGameObject().GetComponent<engine::AudioSource>();
      ASSERT_TRUE(sound);
      EXPECT_TRUE(sound->IsMute());
      // Mute must not stand in for a missing sound: the clip has to hold frames, or unmuting would
      // bring nothing.
      EXPECT_GT(sound->clip.GetFrameCount(), 0u);
    }

    // Every diver stands on something it can take off from.
    for (size_t k = 0; k < map->PlayerSpawnPos.size(); ++k) {
      ASSERT_TRUE(map->PlayerSpawnPos[k]);
      const glm::vec3 spawn = map->PlayerSpawnPos[k]->GetPosition();
      bool onGround = false;
      // The probe is a ball of radius 0.02 centred 0.05 below the spawn point, so it covers 0.03
      // to 0.07 beneath the feet. Ground further down than that does not count as standing.
      for (engine::Collider* c : physics->OverlapSphere(spawn - glm::vec3(0.f, 0.05f, 0.f), 0.02f))
        onGround |= c->GetGameObject().CompareTag("Ground");
      EXPECT_TRUE(onGround) << "stage " << k;
    }
    Scene().Destroy(site);
    engine->RunFrames(1);
  }
}

// A stage on a swinging board: its spawn point rides with the board, so a diver of any level stands on it.
TEST_F(MapFactoryTest, ASpawnPointOnASwingingBoardRidesWithIt) {
  int riders = 0;
  for (int id = 0; id < app::MapFactory::kMapCount; ++id) {
    auto t = app::MapFactory::LoadTemplate(*resources, id);
    ASSERT_TRUE(t);
    for (size_t k = 0; k < t->stages.size(); ++k) {
      // Stages with an empty "on" have a fixed spawn point and are left out; riders counts those
      // that remain.
      if (t->stages[k].on.empty()) continue;
      SCOPED_TRACE("map " + std::to_string(id) + " stage " + std::to_string(k));
      ++riders;
      engine::GameObject& site = Scene().Instantiate(app::MapFactory::MakePrefab(*t).prefab);
      Map* map = site.GetComponent<Map>();
      engine::Transform* spawn = map->PlayerSpawnPos[k].Get();
      ASSERT_TRUE(spawn && spawn->GetParent());
      EXPECT_EQ(spawn->GetParent()->GetGameObject().GetName(), t->stages[k].on);
      // Taken before any swing starts. These are world positions, so they must match the template
      // even though the spawn point is a child of the board.
      const glm::vec3 before = spawn->GetPosition();
      EXPECT_NEAR(before.x, t->stages[k].spawn.x, 1e-4f);
      EXPECT_NEAR(before.y, t->stages[k].spawn.y, 1e-4f);
      // Starts every swing on the site, not just the board of this stage; the other boards do not
      // affect the checks.
      for (RotatePingpong* swing : Scene().FindObjectsOfType<RotatePingpong>()) swing->StartPingPongRotate(5);
      engine->RunFrames(2);
      EXPECT_GT(glm::length(spawn->GetPosition() - before), 0.5f);  // the level-5 tilt moved the board
      bool onGround = false;
      // Probing again at the moved position shows that the board's collider went along with it,
      // and not only its transform.
      for (engine::Collider* c : physics->OverlapSphere(spawn->GetPosition() - glm::vec3(0.f, 0.05f, 0.f), 0.02f))
        onGround |= c->GetGameObject().CompareTag("Ground");
      EXPECT_TRUE(onGround);
      Scene().Destroy(site);
      engine->RunFrames(1);
    }
  }
  // Without this the test would pass with nothing checked if no template had a stage on a board.
  EXPECT_GE(riders, 1);
}

// The crates float where they were put: in the water, at the surface, not sinking or drifting off.
TEST_F(MapFactoryTest, TheCratesFloatAtTheSurface) {
  for (const MapPrefab& prefab : app::MapFactory::LoadAll(*resources)) {
    SCOPED_TRACE("map " + std::to_string(prefab.mapID));
    engine::GameObject& site = Scene().Instantiate(prefab.prefab);
    // Eight seconds give a crate that sinks or drifts the time to leave the tolerance below, which
    // a check right after building would not show.
    RunSeconds(8.0);
    auto crates = Scene().FindObjectsOfType<WoodenBox>();
    EXPECT_FALSE(crates.empty());
    for (WoodenBox* crate : crates) {
      const glm::vec3 at = crate->GetTransform().GetPosition();
      EXPECT_NEAR(at.y, -50.f, 1.f) << crate->GetGameObject().GetName();
      // The play takes place in the plane z = 0, so the tolerance is far tighter here than for the
      // height, where bobbing is allowed.
      EXPECT_NEAR(at.z, 0.f, 1e-3f);
    }
    Scene().Destroy(site);
    engine->RunFrames(1);
  }
}

// Calls the template reader directly and builds no site: a refused template must not get as far as
// the factory.
TEST_F(MapFactoryTest, ADamagedTemplateIsRefusedWithOneLine) {
  auto good = resources->LoadJson("maps/0");
  ASSERT_TRUE(good);
  struct Case {
    const char* what;
    std::function<void(nlohmann::json&)> damage;
    // A part of the expected message. Since just one error is allowed, finding this text shows
    // that the template was refused for the fault put in and not for some other reason.
    const char* line;
  };
  const std::vector<Case> cases = {
      {"three stages", [](nlohmann::json& j) {
         while (j["stages"].size() > 3) j["stages"].erase(j["stages"].size() - 1);
       }, "4 to 7 stages"},
      {"no look", [](nlohmann::json& j) { j["objects"][0].erase("look"); }, "\"look\" is missing"},
      {"unknown prop", [](nlohmann::json& j) { j["objects"][0]["prop"] = "Trampoline"; }, "not a known prop"},
      {"cone behind the diver", [](nlohmann::json& j) { j["stages"][0]["cone"] = -100; }, "not seaward"},
      {"text for a number", [](nlohmann::json& j) { j["water"]["left"] = "far"; }, "water.left is not a number"},
      {"not an object", [](nlohmann::json& j) { j = nlohmann::json::array(); }, "not an object"},
      {"riding nothing", [](nlohmann::json& j) { j["stages"][0]["on"] = "Nowhere"; }, "is not an object"},
  };
  for (const Case& c : cases) {
    // Each case damages its own copy, so the faults do not add up from one case to the next.
    nlohmann::json damaged = *good;
    c.damage(damaged);
    engine::LogCapture log;
    EXPECT_FALSE(app::MapTemplate::FromJson(damaged, "maps/0")) << c.what;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << c.what;
    EXPECT_TRUE(log.Contains(c.line)) << c.what;
  }
}

}  // namespace
