// Templates far larger than any the game ships (a damaged or hostile install): refused whole, or their look
// left out, with one clear line, before they cost memory, bodies or drawing; the shipped ones stay well inside.
#include <gtest/gtest.h>

#include "app/MapTemplate.h"
#include "app/StickmanTemplate.h"
#include "app/looks/LookShapes.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "support/GameFixture.h"

namespace {
using engine::LogCapture;
using engine::LogLevel;
using nlohmann::json;

// A failed load marks the test failed but doesn't stop it: the caller gets a null value and
// carries on.
json Resource(const std::string& name) {
  const auto loaded = engine::Resources(ResourceRoot()).LoadJson(name);
  EXPECT_TRUE(loaded.has_value()) << name;
  return loaded.value_or(json());
}

// A plain decoration: no collider, one box.
json Decoration(int i) {
  // The JSON library turns a brace list of pairs that each start with a string into an object, so
  // the look becomes an object with one key, while the position, which starts with a number,
  // becomes an array of two.
  return {{"name", "Deco" + std::to_string(i)}, {"position", {i, -70}}, {"look", {{"shape", "box"}}}};
}

// The extras go in at the top level of a fresh copy of map 0, so the total is the shipped count
// plus extraObjects.
json MapWith(size_t extraObjects) {
  json t = Resource("maps/0");
  for (size_t i = 0; i < extraObjects; ++i) t["objects"].push_back(Decoration(static_cast<int>(i)));
  return t;
}

// Counts each object and, by recursion, everything below it: a parent with two childless children
// gives 3.
size_t ObjectCount(const json& objects) {
  size_t n = 0;
  for (const auto& o : objects) n += 1 + (o.contains("children") ? ObjectCount(o["children"]) : 0);
  return n;
}

TEST(TemplateCaps, EveryShippedMapIsFarInsideTheCaps) {
  for (int id = 0; id < 10; ++id) {
    const json t = Resource("maps/" + std::to_string(id));
    // Ten times the shipped count must still fit, so with the cap of 500 a shipped map may hold at
    // most 50 objects.
    EXPECT_LE(ObjectCount(t["objects"]) * 10, app::MapTemplate::kMaxObjects) << id;
    LogCapture log;
    EXPECT_TRUE(app::MapTemplate::FromJson(t, "maps/" + std::to_string(id))) << id;
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << id;
  }
}

TEST(TemplateCaps, AMapOverItsObjectCapIsRefusedWithOneLine) {
  const size_t shipped = ObjectCount(Resource("maps/0")["objects"]);
  // The room left beside the shipped objects: if map 0 held 40, this would be 460. The subtraction
  // is unsigned, so it needs the shipped count to be no larger than the cap.
  const size_t toCap = app::MapTemplate::kMaxObjects - shipped;
  {
    // Exactly 500 objects still load without an error, which pins the cap as inclusive.
    LogCapture log;
    EXPECT_TRUE(app::MapTemplate::FromJson(MapWith(toCap), "at the cap"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
  }
  // Over the cap at the top, over it through children, and the size that cost gigabytes before the cap.
  json nested = MapWith(0);
  json parent = Decoration(-1);
  // The parent and its toCap children add toCap + 1 objects, one too many, though the top-level
  // list grows by a single entry. A count that skipped children would let this map through.
  for (size_t i = 0; i < toCap; ++i) parent["children"].push_back(Decoration(static_cast<int>(i)));
  nested["objects"].push_back(parent);
  const struct {
    const char* what;
    json map;
  } cases[] = {
      {"one object over", MapWith(toCap + 1)}, {"over through children", nested}, {"twenty thousand", MapWith(20000)}};
  for (const auto& c : cases) {
    LogCapture log;
    EXPECT_FALSE(app::MapTemplate::FromJson(c.map, "maps/0")) << c.what;
    // Stops here when nothing was logged, since the failure message below reads the first line.
    ASSERT_EQ(log.Lines().size(), 1u) << c.what;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "map template maps/0: more than 500 objects (children included)"))
        << c.what << ": " << log.Lines()[0].text;
  }
}

TEST(TemplateCaps, AMapOverItsShapeOrBackgroundCapIsRefusedWithOneLine) {
  json manyShapes = Resource("maps/0");
  json look = json::array();
  // 20 objects with 200 boxes each make 4000 shapes, and map 0's own shapes take the total over.
  // Each look stays under the 256 allowed for one look, so it is the map's total that is tested.
  for (int i = 0; i < 200; ++i) look.push_back({{"shape", "box"}});
  for (int i = 0; i < 20; ++i) {
    json o = Decoration(i);
    o["look"] = look;
    manyShapes["objects"].push_back(o);
  }
  json manyBackgrounds = Resource("maps/0");
  manyBackgrounds["backgrounds"]["pictures"] = json::array();
  // The shipped pictures were replaced by an empty list, so running up to and including the cap of
  // 16 gives exactly 17.
  for (size_t i = 0; i <= app::MapTemplate::kMaxBackgrounds; ++i)
    manyBackgrounds["backgrounds"]["pictures"].push_back({{"shape", "box"}});
  const struct {
    const char* what;
    json map;
    const char* line;
  } cases[] = {{"4000 shapes and more", manyShapes, "shapes in its looks, at most 4000; refused"},
               {"17 backgrounds", manyBackgrounds, "17 background pictures, at most 16; refused"}};
  for (const auto& c : cases) {
    LogCapture log;
    EXPECT_FALSE(app::MapTemplate::FromJson(c.map, "maps/0")) << c.what;
    ASSERT_EQ(log.Lines().size(), 1u) << c.what;
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.line)) << c.what << ": " << log.Lines()[0].text;
  }
}

TEST(TemplateCaps, AStickmanWithMorePartsThanADiverIsRefusedBeforeItsPartsAreRead) {
  const json good = Resource("stickmen/0");
  json thirteen = good;
  // The thirteenth part is a copy of a valid one, leaving the count as the only thing wrong.
  thirteen["parts"].push_back(good["parts"][5]);
  // Parts that would each be a fault of their own: a list this long is refused as a whole, in one line.
  json hundredThousand = good;
  for (int i = 0; i < 100000; ++i) hundredThousand["parts"].push_back(json::object());
  const struct {
    const char* what;
    json stickman;
    const char* line;
  } cases[] = {{"thirteen", thirteen, "13 parts; a diver has twelve"},
               {"a hundred thousand", hundredThousand, "100012 parts; a diver has twelve"}};
  for (const auto& c : cases) {
    LogCapture log;
    EXPECT_FALSE(app::StickmanTemplate::FromJson(c.stickman, "stickmen/0")) << c.what;
    ASSERT_EQ(log.Lines().size(), 1u) << c.what;
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.line)) << c.what << ": " << log.Lines()[0].text;
  }
}

TEST(TemplateCaps, ALookOverItsShapeOrPointCapIsLeftOutWithOneWarning) {
  app::LookContext context;
  // The warnings name the look by this source, hence "look of Tower" in the expected lines.
  context.source = "Tower";
  auto boxes = [](size_t n) {
    json look = json::array();
    for (size_t i = 0; i < n; ++i) look.push_back({{"shape", "box"}});
    return look;
  };
  auto polygon = [](size_t n) {
    json points = json::array();
    // The points repeat after 35, which is enough here because the cap goes by the number of
    // points, repeated ones included.
    for (size_t i = 0; i < n; ++i) points.push_back({static_cast<double>(i % 7), static_cast<double>(i % 5)});
    return json{{"shape", "polygon"}, {"points", points}};
  };
  {
    LogCapture log;
    EXPECT_EQ(app::BuildLookShapes(boxes(app::kMaxLookShapes), context).size(), app::kMaxLookShapes);
    EXPECT_EQ(app::BuildLookShapes(polygon(app::kMaxShapePoints), context).size(), 1u);
    EXPECT_TRUE(log.Lines().empty());
  }
  const struct {
    const char* what;
    json look;
    // Too many shapes lose the whole look, not just the surplus, so 0 remain; a single shape with
    // too many points is dropped alone, so the box beside the long line stays.
    size_t kept;
    const char* line;
  } cases[] = {
      {"257 shapes", boxes(app::kMaxLookShapes + 1), 0, "look of Tower: 257 shapes, at most 256; left out"},
      {"a polygon of 1025 points", polygon(app::kMaxShapePoints + 1), 0,
       "look of Tower: a polygon of 1025 points, at most 1024; left out"},
      {"one long line among boxes",
       json::array({json{{"shape", "box"}}, json{{"shape", "line"}, {"points", polygon(5000)["points"]}}}), 1,
       "look of Tower: a line of 5000 points, at most 1024; left out"},
  };
  for (const auto& c : cases) {
    LogCapture log;
    EXPECT_EQ(app::BuildLookShapes(c.look, context).size(), c.kept) << c.what;
    ASSERT_EQ(log.Lines().size(), 1u) << c.what;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.line)) << c.what << ": " << log.Lines()[0].text;
  }
}

}  // namespace
