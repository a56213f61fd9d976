/*
 * Turns JSON looks into lists of shapes and checks the fields, the counts and the log lines that
 * result. The first tests feed small handwritten looks to BuildLookShapes, with a context that
 * gives the source name and, for body parts, the collider's geometry. The last ones load the
 * game's own stickman templates, build a figure from each and compare the bounds of its poses.
 * Damaged or unknown input must be reported in the log while what can be drawn still is.
 */
#include <gtest/gtest.h>

#include "app/StickmanFactory.h"
#include "app/looks/LookShapes.h"
#include "app/looks/StickmanFigure.h"
#include "engine/core/Log.h"
#include "support/GameFixture.h"

namespace {

using engine::ShapeKind;
using nlohmann::json;

// The source name is what the tests look for in the log to see that a message says which object is
// at fault. The geometry stays at its default; tests of body parts fill it in.
app::LookContext Context() {
  app::LookContext context;
  context.source = "test object";
  return context;
}

TEST(LookShapes, PlainShapesAreReadAsWritten) {
  const json look = json::parse(R"([
    {"shape": "box", "size": [4, 2], "corner": 0.3, "color": "#ff0000", "gradient": "#00ff00", "offset": [1, 2], "z": -3},
    {"shape": "circle", "radius": 1.5, "outline": "#0000ff", "outlineWidth": 0.2, "rotation": 30},
    {"shape": "capsule", "radius": 0.5, "height": 3},
    {"shape": "polygon", "points": [[0, 0], [1, 0], [0, 1]], "color": "#00000080"},
    {"shape": "line", "points": [[0, 0], [5, 5]], "width": 0.3}
  ])");
  const auto shapes = app::BuildLookShapes(look, Context());
  // Stops here on a wrong count, since the checks below index the shapes in the order in which the
  // look lists them.
  ASSERT_EQ(shapes.size(), 5u);
  EXPECT_EQ(shapes[0].kind, ShapeKind::Box);
  EXPECT_EQ(shapes[0].size, glm::vec2(4.f, 2.f));
  // A box keeps its "corner" in the same radius field that circles and capsules use.
  EXPECT_FLOAT_EQ(shapes[0].radius, 0.3f);
  EXPECT_TRUE(shapes[0].hasGradient);
  EXPECT_EQ(shapes[0].gradientBottom, engine::Color(0.f, 1.f, 0.f));
  EXPECT_EQ(shapes[0].offset, glm::vec2(1.f, 2.f));
  EXPECT_FLOAT_EQ(shapes[0].z, -3.f);
  EXPECT_EQ(shapes[1].kind, ShapeKind::Circle);
  EXPECT_TRUE(shapes[1].HasOutline());
  EXPECT_FLOAT_EQ(shapes[1].rotation, 30.f);
  EXPECT_EQ(shapes[2].kind, ShapeKind::Capsule);
  EXPECT_FLOAT_EQ(shapes[2].height, 3.f);
  EXPECT_EQ(shapes[3].points.size(), 3u);
  // The colour's last two digits are its opacity: hex 80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(shapes[3].fill.a, 128.f / 255.f, 1e-3f);
  EXPECT_EQ(shapes[4].kind, ShapeKind::Line);
  EXPECT_FLOAT_EQ(shapes[4].width, 0.3f);
}

TEST(LookShapes, DamagedLooksLogOneLineAndDrawNothingOfThemselves) {
  struct Case {
    const char* look;
    // Null marks a case that still yields its shape; otherwise it is the text the log has to
    // contain.
    const char* logged;
  };
  const Case cases[] = {
      {R"({"shape": "hexagon"})", "unknown shape"},
      {R"({"shape": "polygon", "points": [[0, 0], [1, 1]]})", "three points"},
      {R"({"draw": "tentacle"})", "unknown drawing"},
      {R"(42)", "not an object"},
      {R"({"shape": "box", "size": "big"})", nullptr},  // a bad value keeps its default: still a box
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.look);
    // A new capture for each case, so a line logged by an earlier one cannot satisfy this check.
    engine::LogCapture log;
    const auto shapes = app::BuildLookShapes(json::parse(c.look), Context());
    if (c.logged) {
      EXPECT_TRUE(shapes.empty());
      EXPECT_TRUE(log.Contains(c.logged));
      EXPECT_TRUE(log.Contains("test object"));
    } else {
      ASSERT_EQ(shapes.size(), 1u);
      // The unreadable size falls back to 1 by 1.
      EXPECT_EQ(shapes[0].size, glm::vec2(1.f, 1.f));
    }
  }
  // A stickman's root look is a palette, not a shape: nothing drawn, nothing logged.
  engine::LogCapture log;
  EXPECT_TRUE(app::BuildLookShapes(json::parse(R"({"style": "simple", "skin": "#ffffff"})"), Context()).empty());
  EXPECT_TRUE(log.Lines().empty());
}

TEST(LookShapes, PartsTakeTheirSizeFromTheColliderAndAddTheirFeatures) {
  app::LookContext limb = Context();
  // A capsule centred 0.4 below the joint, 0.1 in radius and 0.8 long. The looks below give
  // neither offset nor height, so the values checked can only come from here.
  limb.geometry = {app::LookGeometry::Capsule, {0.f, -0.4f}, 0.1f, 0.8f, {}};
  const auto arm = app::BuildLookShapes(json::parse(R"({"draw": "limb", "color": "#ffffff", "width": 0.2})"), limb);
  ASSERT_EQ(arm.size(), 1u);
  EXPECT_EQ(arm[0].kind, ShapeKind::Capsule);
  EXPECT_NEAR(arm[0].offset.y, -0.4f, 1e-4f);
  EXPECT_NEAR(arm[0].height, 0.8f, 1e-4f);
  EXPECT_TRUE(arm[0].HasOutline());
  const auto withHand =
      app::BuildLookShapes(json::parse(R"({"draw": "limb", "width": 0.2, "features": ["hand"]})"), limb);
  // One capsule for the limb and one shape for the hand.
  EXPECT_EQ(withHand.size(), 2u);

  app::LookContext head = Context();
  head.geometry = {app::LookGeometry::Sphere, {0.f, 0.42f}, 0.38f, 0.f, {}};
  // The baseline for the loop: a head with eyes alone. Each feature has to add at least one shape
  // to it, so a feature that is accepted but draws nothing fails.
  const auto plain = app::BuildLookShapes(json::parse(R"({"draw": "head", "features": ["eyes"]})"), head);
  for (const char* feature : {"santa_hat", "beard", "helmet", "hard_hat", "straw_hat", "cap", "glasses",
                              "bandages", "long_hair"}) {
    SCOPED_TRACE(feature);
    json look = json::parse(R"({"draw": "head", "features": ["eyes"]})");
    look["features"].push_back(feature);
    EXPECT_GT(app::BuildLookShapes(look, head).size(), plain.size());
  }
}

// A feature the drawing does not know is named in one warning, however often the look lists it; the part and
// its known features are drawn all the same.
TEST(LookShapes, UnknownFeaturesAreNamedOnceAndTheRestIsDrawn) {
  struct Case {
    const char* look;
    const char* named;
    // Counts the part itself plus its known features: a head with eyes makes 2, and a foot whose
    // only feature is unknown makes 1.
    size_t shapes;
  };
  // One sphere serves all the parts here, since only the number of shapes and the log lines are
  // compared, not sizes.
  app::LookContext head = Context();
  head.geometry = {app::LookGeometry::Sphere, {0.f, 0.42f}, 0.38f, 0.f, {}};
  const Case cases[] = {
      {R"({"draw": "head", "features": ["eyes", "monocle", "monocle"]})", "\"monocle\" of a head", 2},
      {R"({"draw": "torso", "features": ["tie", "cape"]})", "\"cape\" of a torso", 2},
      {R"({"draw": "limb", "features": ["hand", "hook"]})", "\"hook\" of a limb", 2},
      {R"({"draw": "foot", "features": ["eyes"]})", "\"eyes\" of a foot", 1},
      {R"({"draw": "limb", "features": ["belt"]})", "\"belt\" of a limb", 1},  // a torso's feature
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.look);
    engine::LogCapture log;
    EXPECT_EQ(app::BuildLookShapes(json::parse(c.look), head).size(), c.shapes);
    // Exactly one line, so the "monocle" listed twice must not be reported twice, and the known
    // features must not be reported at all.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.named));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "test object"));
  }
}

// Of the eyes a head can have, one pair is drawn: the first of hollow, glowing and plain eyes that it lists.
TEST(LookShapes, AHeadDrawsOnePairOfEyes) {
  app::LookContext head = Context();
  head.geometry = {app::LookGeometry::Sphere, {0.f, 0.42f}, 0.38f, 0.f, {}};
  // Plain eyes are listed first, yet the glowing ones win: the choice follows the drawing's own
  // order of preference, not the look's. Drawing both would make 4 shapes, as the head takes 1,
  // plain eyes 1 and glowing eyes 2.
  const auto glowing =
      app::BuildLookShapes(json::parse(R"({"draw": "head", "features": ["eyes", "glowing_eyes"]})"), head);
  ASSERT_EQ(glowing.size(), 3u);  // the head and the glowing eyes' two circles
  // Index 0 is the head, so index 1 is the first of the glowing circles, a see-through yellow with
  // opacity 110 of 255.
  EXPECT_EQ(glowing[1].fill, engine::Color::FromBytes(255, 240, 120, 110));
  const auto hair = app::BuildLookShapes(json::parse(R"({"draw": "head", "features": ["long_hair"]})"), head);
  // Without any eyes listed none are added: the two shapes are the hair and the head, in drawing
  // order from back to front.
  ASSERT_EQ(hair.size(), 2u);
  EXPECT_EQ(hair[0].kind, ShapeKind::Polygon) << "long hair is drawn behind the head";
}

// Adds nothing to GameFixture; it gives these tests their own name and access to the game's
// resources.
class StickmanFigureTest : public GameFixture {};

TEST_F(StickmanFigureTest, EveryTemplatesLookIsKnownToTheDrawing) {
  for (int id = 0; id < app::StickmanFactory::kStickmanCount; ++id) {
    auto stickman = app::StickmanFactory::LoadTemplate(*resources, id);
    ASSERT_TRUE(stickman) << id;
    // Opened after the template is loaded, so only lines logged while building the figure count. A
    // feature or drawing name that the code does not know would show up here.
    engine::LogCapture log;
    app::StickmanFigure figure(*stickman);
    EXPECT_TRUE(log.Lines().empty()) << id << ": " << (log.Lines().empty() ? "" : log.Lines()[0].text);
  }
}

TEST_F(StickmanFigureTest, EveryTemplateDrawsAndAPoseMovesTheLimbs) {
  for (int id = 0; id < app::StickmanFactory::kStickmanCount; ++id) {
    SCOPED_TRACE(id);
    auto stickman = app::StickmanFactory::LoadTemplate(*resources, id);
    ASSERT_TRUE(stickman);
    app::StickmanFigure figure(*stickman);
    // An empty list of angles gives the rest pose, against which both poses below are measured.
    const auto rest = figure.Pose({});
    EXPECT_GE(rest.size(), 12u);
    const engine::Rect2D standing = app::StickmanFigure::Bounds(rest);
    EXPECT_GT(standing.GetSize().y, 3.5f);  // a standing diver is about 4.3 units tall
    EXPECT_LT(standing.GetSize().x, 2.5f);
    // Both arms raised overhead (150 degrees at the shoulders): the hands rise above the head (of the simple
    // stickman; hats of others stand taller still).
    const float raised[] = {0.f, 150.f, 0.f, 150.f};
    // Checked for template 0 only. Angles go by position in the list: entries 1 and 3 are the
    // shoulders, and the hands must reach at least 0.25 units above the standing figure's top.
    if (id == 0) EXPECT_GT(app::StickmanFigure::Bounds(figure.Pose(raised)).max.y, standing.max.y + 0.25f);
    // Knees pulled up (thighs 90, shins -90): the tuck is shorter.
    const float tuck[] = {0.f, 0.f, 0.f, 0.f, 0.f, 90.f, -90.f, 0.f, 90.f, -90.f, 0.f};
    // Entries 5 and 8 are the thighs, 6 and 9 the shins. For a diver 4.3 units tall, the tuck has
    // to measure less than 3.5.
    EXPECT_LT(app::StickmanFigure::Bounds(figure.Pose(tuck)).GetSize().y, standing.GetSize().y - 0.8f);
  }
}

}  // namespace
