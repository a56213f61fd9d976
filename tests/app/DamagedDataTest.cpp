// Damaged resources as a player's install could hold them: every reader logs and goes on with a safe value,
// nothing throws out of it, and no number outside its range reaches the physics or a conversion to an integer.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "app/MapTemplate.h"
#include "app/StickmanTemplate.h"
#include "app/looks/GameSprites.h"
#include "app/looks/MapIcons.h"
#include "diving/StickmanTuckData.h"
#include "engine/core/Log.h"
#include "engine/render/SurfaceTarget.h"
#include "engine/resources/Resources.h"
#include "support/GameFixture.h"

namespace {
using engine::LogCapture;
using engine::LogLevel;

// Spoils valid JSON, hands it to the trick, stickman, map and sprite readers, and checks what
// comes back together with the log lines it caused. The table-driven tests spoil a fresh copy for
// each case, so one fault cannot hide behind another, and a LogCapture opened shortly before the
// reader runs keeps the counts to that case. Two outcomes are told apart: a bad field is replaced
// by its default, or the whole row or template is refused and the optional comes back empty.
// Resource reports a file that does not load as a failed expectation and returns a null json, so
// the caller decides whether to stop.
nlohmann::json Resource(const std::string& name) {
  const auto json = engine::Resources(ResourceRoot()).LoadJson(name);
  EXPECT_TRUE(json.has_value()) << name;
  return json.value_or(nlohmann::json());
}

// The row must be a usable trick as it stands, with a valid id and a pose of eleven numbers;
// otherwise a case that expects a trick could lose it for a reason other than the field it spoils.
nlohmann::json TrickRow() {
  return nlohmann::json::parse(R"({"id": 3, "price": 0, "jointPose": "-20:45:45:40:50:130:-140:-30:125:-135:-30",
      "isBackWards": 0, "rotSpeedMultiply": 1.0, "coinBonusTuck": 1.0, "rotSide": 1})");
}

// Fields out of their range are refused with one warning and the default used; a row without a usable id is
// no trick at all. Never NaN, never a torque sign other than -1 or +1.
TEST(DamagedData, TrickRowNumbersOutOfRangeFallBackToTheirDefaults) {
  // Where isTrick is false, speed and side are placeholders that are not compared. Numbers are
  // tried both as JSON numbers and as text, since a row may hold either: "12147483648" is well
  // formed but lies above 2147483647, the largest 32-bit int.
  const struct {
    const char* key;
    nlohmann::json value;
    bool isTrick;
    float speed;
    int side;
  } cases[] = {
      {"rotSide", 1000000, true, 1.f, 1},
      {"rotSide", "12147483648", true, 1.f, 1},
      {"rotSide", -1e30, true, 1.f, 1},
      {"rotSpeedMultiply", "nan", true, 1.f, 1},
      {"rotSpeedMultiply", 1e30, true, 1.f, 1},
      {"rotSpeedMultiply", "-inf", true, 1.f, 1},
      {"id", 1e10, false, 0.f, 0},
      {"id", "12147483648", false, 0.f, 0},
      {"id", -1, false, 0.f, 0},
      {"jointPose", "1e9:0:0:0:0:0:0:0:0:0:0", false, 0.f, 0},
  };
  for (const auto& c : cases) {
    nlohmann::json row = TrickRow();
    row[c.key] = c.value;
    LogCapture log;
    const auto trick = StickmanTuckData::FromCatalogRow(row);
    // The assertion leaves the whole test, not just this case, so the later cases do not run after
    // a mismatch.
    ASSERT_EQ(trick.has_value(), c.isTrick) << c.key << " " << c.value.dump();
    EXPECT_GE(log.Count(LogLevel::Warning), 1) << c.key;
    // A refused row has no trick to look into; reading through the empty optional below would be
    // undefined.
    if (!trick) continue;
    EXPECT_EQ(trick->rotSpeedMultiply, c.speed) << c.key << " " << c.value.dump();
    EXPECT_EQ(trick->rotSide, c.side) << c.key << " " << c.value.dump();
    EXPECT_TRUE(std::isfinite(trick->coinBonusTuck));
  }
}

TEST(DamagedData, StickmanTemplateFaultsRefuseTheTemplateWithOneLine) {
  const nlohmann::json good = Resource("stickmen/0");
  // The unspoiled template has to load first. If it were refused itself, every EXPECT_FALSE below
  // would pass without its fault having been noticed.
  ASSERT_TRUE(app::StickmanTemplate::FromJson(good, "good"));
  const struct {
    // The lambdas capture nothing, which is what lets them convert to plain function pointers; a
    // case that needs a capture would need std::function here.
    const char* what;
    void (*damage)(nlohmann::json&);
  } cases[] = {
      {"a part naming itself as its parent", [](nlohmann::json& t) { t["parts"][1]["parent"] = t["parts"][1]["name"]; }},
      {"a mass of 1e30", [](nlohmann::json& t) { t["parts"][0]["mass"] = 1e30; }},
      {"a radius of 1e10", [](nlohmann::json& t) { t["parts"][1]["collider"]["radius"] = 1e10; }},
      {"a direction of 1e20", [](nlohmann::json& t) { t["parts"][2]["collider"]["direction"] = 1e20; }},
      {"a position of 1e30", [](nlohmann::json& t) { t["parts"][3]["position"] = {1e30, 0}; }},
      {"an item name that is a number", [](nlohmann::json& t) { t["itemHolding"] = {{"name", 5}, {"part", "Body"}}; }},
  };
  for (const auto& c : cases) {
    nlohmann::json damaged = good;
    c.damage(damaged);
    LogCapture log;
    EXPECT_FALSE(app::StickmanTemplate::FromJson(damaged, "damaged")) << c.what;
    // Exactly one error: a fault that is reported again further up, or that sets off follow-up
    // errors, fails the case just as silence does.
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.what;
  }
}

TEST(DamagedData, StickmanTemplateRatingsOutOfRangeTakeTheirDefaults) {
  nlohmann::json t = Resource("stickmen/0");
  // Three ratings are spoiled at once, two by range and one by type, to show that each falls back
  // on its own and that the first bad one does not end the reading.
  t["mass"] = 1e30;
  t["stickid"] = -5e20;
  t["pitch"] = "high";
  LogCapture log;
  const auto stickman = app::StickmanTemplate::FromJson(t, "ratings");
  ASSERT_TRUE(stickman);
  EXPECT_EQ(stickman->mass, 5);
  EXPECT_EQ(stickman->stickid, 0);
  EXPECT_EQ(stickman->pitch, 1.f);
  // Each warning has to carry the path of its field, so that three faults in one template can be
  // told apart in the log.
  for (const char* field : {"template.mass", "template.stickid", "template.pitch"})
    EXPECT_TRUE(log.Contains(LogLevel::Warning, field)) << field;
}

// A key the reader does not know (a misspelling, a field of another version) keeps the template and is named
// once, where it stands; the shipped templates hold none.
TEST(DamagedData, UnknownStickmanTemplateKeysAreNamedOnceEach) {
  const nlohmann::json good = Resource("stickmen/0");
  const struct {
    const char* what;
    void (*damage)(nlohmann::json&);
    // The text the warning must contain. For a part it includes the index and the part's name, so
    // the part cases depend on the order of parts in stickmen/0: index 3 there is ArmRL.
    const char* named;
  } cases[] = {
      {"at the top", [](nlohmann::json& t) { t["partSprng"] = 4000; }, "\"partSprng\""},
      {"in a part", [](nlohmann::json& t) { t["parts"][3]["angulrDrag"] = 2; },
       "part 3 (ArmRL): unknown key \"angulrDrag\""},
      {"in a collider", [](nlohmann::json& t) { t["parts"][1]["collider"]["radiu"] = 1; }, "\"radiu\""},
      {"in a hinge", [](nlohmann::json& t) { t["parts"][2]["hinge"]["useLimit"] = true; }, "\"useLimit\""},
      {"in the arrow", [](nlohmann::json& t) { t["arrow"]["colour"] = "#fff"; }, "arrow: unknown key \"colour\""},
  };
  for (const auto& c : cases) {
    nlohmann::json t = good;
    c.damage(t);
    LogCapture log;
    EXPECT_TRUE(app::StickmanTemplate::FromJson(t, "stickmen/0")) << c.what;
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << c.what;
    // Together with the warning count this shows that the warning is the only line at any level;
    // an extra error or info line would fail here.
    EXPECT_EQ(log.Lines().size(), 1u) << c.what;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.named)) << c.what;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "stickman template stickmen/0")) << c.what;
  }
  engine::Resources resources(ResourceRoot());
  // Ids 0 to 11 are read unchanged and must log nothing at all, so a key added to one of these
  // templates has to be made known to the reader as well.
  for (int id = 0; id < 12; ++id) {
    LogCapture log;
    const std::string name = "stickmen/" + std::to_string(id);
    EXPECT_TRUE(app::StickmanTemplate::FromJson(Resource(name), name));
    EXPECT_TRUE(log.Lines().empty()) << name << ": " << (log.Lines().empty() ? "" : log.Lines()[0].text);
  }
}

// Unlike the stickman's ratings, these map numbers have no fallback: one bad value costs the whole
// template.
TEST(DamagedData, MapTemplateNumbersOutOfRangeRefuseTheTemplate) {
  const nlohmann::json good = Resource("maps/0");
  ASSERT_TRUE(app::MapTemplate::FromJson(good, "good"));
  const struct {
    const char* what;
    void (*damage)(nlohmann::json&);
  } cases[] = {
      {"an id of 1e10", [](nlohmann::json& t) { t["id"] = 10000000000LL; }},
      {"a cloud count of 1e30", [](nlohmann::json& t) { t["clouds"] = {{"count", 1e30}}; }},
      {"a water depth of 1e25", [](nlohmann::json& t) { t["water"]["depth"] = 1e25; }},
  };
  for (const auto& c : cases) {
    nlohmann::json damaged = good;
    c.damage(damaged);
    LogCapture log;
    EXPECT_FALSE(app::MapTemplate::FromJson(damaged, "damaged")) << c.what;
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.what;
  }
}

// The sprite painter reads the trick catalog on every start of the renderer: damaged rows get no icon.
TEST(DamagedData, TrickRowsThatAreNotObjectsOrHaveATextIdGetNoIcon) {
  TempDir dir;
  // The tree is copied because the test rewrites the trick catalog; the shipped file must stay as
  // it is for the other tests.
  std::filesystem::copy(ResourceRoot(), dir.Path() / "r", std::filesystem::copy_options::recursive);
  nlohmann::json tricks = Resource("TuckData");
  // Four bad rows follow the good ones: a bare number, a text id, an id too large for an integer
  // and an empty array. The count of refused rows at the end must match them.
  tricks.push_back(7);
  tricks.push_back({{"id", "twelve"}});
  tricks.push_back({{"id", 1e30}});
  tricks.push_back(nlohmann::json::array());
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the resources are read from it.
  std::ofstream(dir.Path() / "r" / "TuckData.json") << tricks.dump();
  const engine::Resources resources(dir.Path() / "r");
  // The target is declared before the atlas that uses its renderer, so it is destroyed after it.
  engine::SurfaceTarget target{{64, 64}};
  engine::SpriteAtlas atlas{target.GetRenderer()};
  LogCapture log;
  EXPECT_NO_THROW(app::GameSprites::RegisterAll(atlas, resources, app::MapIcons::Builder(resources)));
  // The good rows must survive their damaged neighbours: trick 0 still gets its icon.
  EXPECT_TRUE(atlas.Has("trick-0"));
  int refused = 0;
  // The comparison adds 1 for a matching line and 0 otherwise. Only lines with this prefix count,
  // so other messages logged while the sprites are painted do not disturb the total.
  for (const auto& line : log.Lines()) refused += line.text.find("sprites: TuckData row") != std::string::npos;
  EXPECT_EQ(refused, 4);
}

}  // namespace
