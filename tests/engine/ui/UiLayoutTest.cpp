/*
 * Checks where widgets, touch areas and grid children end up for different screen sizes. Canvas
 * coordinates have their origin at the centre with y pointing up, while screen positions start at
 * the top-left corner. Tests set the screen size, anchors or grid settings first and then run a
 * layout, because positions and bounds are read from its result. Expected values are worked out
 * from the visible half extents or from the parent's rectangle.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace engine;

namespace {

class UiLayoutTest : public UiFixture {};

// A screen size and the half extents it must show. The scale is the smaller of width / 1280 and
// height / 720: for 2560 x 1080 that is min(2, 1.5) = 1.5, which gives 1706.7 x 720 units, or
// halves of 853.3 and 360.
struct ScreenCase {
  const char* name;
  glm::ivec2 screen;
  float visibleHalfWidth;   // canvas units from the centre to the left or right edge
  float visibleHalfHeight;  // and to the top or bottom edge
};

class UiLayoutScreens : public UiLayoutTest, public ::testing::WithParamInterface<ScreenCase> {};

// The reference area is always whole on screen: the canvas matches the tighter axis and shows more along the
// other one.
TEST_P(UiLayoutScreens, TheCanvasMatchesTheTighterAxisAndShowsMoreAlongTheOther) {
  const ScreenCase& c = GetParam();
  canvas.SetScreenSize(c.screen);
  const UiBounds visible = canvas.GetVisibleBounds();
  EXPECT_NEAR(visible.max.x, c.visibleHalfWidth, 0.05f) << c.name;
  EXPECT_NEAR(visible.min.x, -c.visibleHalfWidth, 0.05f) << c.name;
  EXPECT_NEAR(visible.max.y, c.visibleHalfHeight, 0.05f) << c.name;
  EXPECT_NEAR(visible.min.y, -c.visibleHalfHeight, 0.05f) << c.name;
  // Neither half may drop below the reference's 640 x 360. The 0.01 only absorbs rounding.
  EXPECT_GE(visible.max.x, 640.f - 0.01f) << c.name;
  EXPECT_GE(visible.max.y, 360.f - 0.01f) << c.name;
  // The screen's corners are the visible canvas's corners.
  const glm::vec2 topLeft = canvas.ScreenToCanvas({0.f, 0.f});
  // Screen y grows downwards and canvas y upwards, so the screen's origin maps to the smallest x
  // but the largest y.
  EXPECT_NEAR(topLeft.x, visible.min.x, 0.05f) << c.name;
  EXPECT_NEAR(topLeft.y, visible.max.y, 0.05f) << c.name;
  // Converting a point there and back must return it, so the two conversions have to stay exact
  // inverses.
  const glm::vec2 back = canvas.CanvasToScreen(canvas.ScreenToCanvas({123.f, 45.f}));
  EXPECT_NEAR(back.x, 123.f, 1e-3f);
  EXPECT_NEAR(back.y, 45.f, 1e-3f);
}

TEST_P(UiLayoutScreens, PinnedAndStretchedWidgetsFollowTheVisibleEdges) {
  const ScreenCase& c = GetParam();
  canvas.SetScreenSize(c.screen);
  // A coin counter 60 units in from the top-right corner, and a bar stretched along the bottom with 20 units of
  // margin at each side.
  Widget& coins = MakeWidget("coins", {0, 0}, {100, 40});
  // The fraction (1, 1) is the top-right corner and the offset is added to it. On the reference
  // screen the widget lands at (640 - 60, 360 - 60) = (580, 300).
  coins.SetAnchor(UiAnchor::Pin(UiAnchor::Target::Canvas, {1.f, 1.f}, {-60.f, -60.f}));
  Widget& bar = MakeWidget("bar", {0, 0}, {10, 30});
  bar.SetPivot({0.5f, 0.f});
  // The last two pairs are insets from the lower-left and upper-right anchors, and a negative one
  // pushes outwards. Both anchors sit on the bottom edge, so 10 and -40 give a bar from 10 to 40
  // units above it, which is -350..-320 on the reference screen.
  bar.SetAnchor(UiAnchor::Stretch(UiAnchor::Target::Canvas, {0.f, 0.f}, {1.f, 0.f}, {20.f, 10.f}, {20.f, -40.f}));
  canvas.Layout();
  EXPECT_NEAR(coins.GetPose().position.x, c.visibleHalfWidth - 60.f, 0.05f) << c.name;
  EXPECT_NEAR(coins.GetPose().position.y, c.visibleHalfHeight - 60.f, 1e-3f) << c.name;
  EXPECT_EQ(coins.GetSize(), glm::vec2(100, 40)) << c.name;  // pinned: the size stays
  const UiBounds b = bar.GetBounds();
  EXPECT_NEAR(b.min.x, -c.visibleHalfWidth + 20.f, 0.05f) << c.name;
  EXPECT_NEAR(b.max.x, c.visibleHalfWidth - 20.f, 0.05f) << c.name;
  EXPECT_NEAR(b.min.y, -c.visibleHalfHeight + 10.f, 1e-3f) << c.name;
  EXPECT_NEAR(b.max.y, -c.visibleHalfHeight + 40.f, 1e-3f) << c.name;
}

// In the last two cases the width is the tighter axis. For 1024 x 768 the scale is 1024 / 1280 =
// 0.8, so 768 / 0.8 = 960 units are visible vertically, half of which is 480.
INSTANTIATE_TEST_SUITE_P(Screens, UiLayoutScreens,
                         ::testing::Values(ScreenCase{"reference", {1280, 720}, 640.f, 360.f},
                                           ScreenCase{"reference doubled", {2560, 1440}, 640.f, 360.f},
                                           ScreenCase{"small 16:9", {640, 360}, 640.f, 360.f},
                                           ScreenCase{"wide 21:9", {2560, 1080}, 2560.f / 1080.f * 360.f, 360.f},
                                           ScreenCase{"narrow 4:3", {1024, 768}, 640.f, 480.f},
                                           ScreenCase{"portrait 9:16", {450, 800}, 640.f, 800.f / 450.f * 640.f}));

TEST_F(UiLayoutTest, AChildAnchoredToItsParentFollowsTheParentsRectangleAndScale) {
  Widget& frame = MakeWidget("frame", {100, 50}, {400, 200});
  frame.GetTransform().SetLocalScale({0.5f, 0.5f, 1.f});
  Widget& fill = MakeWidget("fill", {0, 0}, {1, 1}, &frame.GetGameObject());
  // The stretch replaces the size of 1 x 1. The insets are not scaled with the parent: 10 units
  // leave 10..190 across, whereas insets halved by the parent's scale would leave 5..195.
  fill.SetAnchor(UiAnchor::Stretch(UiAnchor::Target::Parent, {0.f, 0.f}, {1.f, 1.f}, {10.f, 10.f}, {10.f, 10.f}));
  canvas.Layout();
  // The frame covers (0, 0)..(200, 100) on the canvas; insets are canvas units.
  const UiBounds b = fill.GetBounds();
  EXPECT_NEAR(b.min.x, 10.f, 1e-3f);
  EXPECT_NEAR(b.min.y, 10.f, 1e-3f);
  EXPECT_NEAR(b.max.x, 190.f, 1e-3f);
  EXPECT_NEAR(b.max.y, 90.f, 1e-3f);
}

TEST_F(UiLayoutTest, AScreenTouchAreaCoversWhateverTheScreenShows) {
  canvas.SetScreenSize({2560, 1080});
  GameObject& go = Make("touch");
  // Without explicit corners the area spans the full screen, so on this wide screen it must reach
  // past the reference width.
  TouchArea& area = TouchArea::AddToScreen(go);
  canvas.Layout();
  const UiBounds b = area.GetWidget()->GetBounds();
  const UiBounds v = canvas.GetVisibleBounds();
  EXPECT_NEAR(b.min.x, v.min.x, 1e-3f);
  EXPECT_NEAR(b.max.x, v.max.x, 1e-3f);
  EXPECT_NEAR(b.min.y, v.min.y, 1e-3f);
  EXPECT_NEAR(b.max.y, v.max.y, 1e-3f);
}

TEST_F(UiLayoutTest, AGridPlacesItsActiveChildrenInRowsAndClosesGapsWhenOneHides) {
  GameObject& g = Make("grid");
  Grid& grid = g.AddComponent<Grid>();
  grid.SetArrangement(Grid::Arrangement::Horizontal);
  grid.SetCellSize({100, 50});
  grid.SetMaxPerLine(3);
  std::vector<GameObject*> cells;
  // With three cells to a line, cell i sits at (i % 3 * 100, -(i / 3) * 50) in the grid's own
  // space, so cell 3 opens the second row at (0, -50).
  for (int i = 0; i < 5; ++i) cells.push_back(&Make("cell" + std::to_string(i), &g));
  canvas.Layout();
  auto at = [&](int i) { return glm::vec2(cells[i]->GetTransform().GetLocalPosition()); };
  EXPECT_EQ(at(0), glm::vec2(0, 0));
  EXPECT_EQ(at(2), glm::vec2(200, 0));
  EXPECT_EQ(at(3), glm::vec2(0, -50));
  // The active cells 0, 2, 3 and 4 now take slots 0 to 3. Cell 2 moves to (100, 0), and cell 4
  // becomes the first of the second row.
  cells[1]->SetActive(false);
  canvas.Layout();
  EXPECT_EQ(at(2), glm::vec2(100, 0));
  EXPECT_EQ(at(4), glm::vec2(0, -50));
}

TEST_F(UiLayoutTest, AVerticalGridCentredOnItsPivot) {
  GameObject& g = Make("grid");
  Grid& grid = g.AddComponent<Grid>();
  grid.SetArrangement(Grid::Arrangement::Vertical);
  grid.SetCellSize({100, 50});
  // Three rows at 0, -50 and -100 are shifted up by 50 so that their middle falls on the grid's
  // origin, giving 50, 0 and -50.
  grid.SetPivot({0.5f, 0.5f});
  for (int i = 0; i < 3; ++i) Make("row" + std::to_string(i), &g);
  // Places the children at once, without a canvas layout.
  grid.Reposition();
  EXPECT_EQ(glm::vec2(g.GetTransform().GetChild(0)->GetLocalPosition()), glm::vec2(0, 50));
  EXPECT_EQ(glm::vec2(g.GetTransform().GetChild(2)->GetLocalPosition()), glm::vec2(0, -50));
}

}  // namespace
