/*
 * Scrolls a clipped list by clicks, code and drags, and checks where the rows and the view end up.
 * Scrolling moves the view's transform while the clip window shifts the opposite way, so the
 * window stays on the canvas and the rows travel under it. A SpringPanel eases the view to a
 * target, and ScrollView adds momentum and pulls the content back inside its ends. The tests feed
 * touches and then run enough frames for the motion to settle.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace engine;

namespace {

// A vertical list: a 400 x 300 window at the canvas centre over ten 100 x 50 rows (y 125 down to -325), each
// row a touch area that centres itself when clicked.
class ScrollViewTest : public UiFixture {
 protected:
  ScrollViewTest() {
    view = &Make("view");
    panel = &view->AddComponent<Panel>();
    panel->SetClipping(true);
    panel->SetClipSize({400, 300});
    scroll = &view->AddComponent<ScrollView>();
    GameObject& list = Make("list", view);
    // The window's top edge is at 150 and a row is 50 high, so a first row centred at 125 touches
    // the edge exactly. This is the resting position with the view at y 0.
    list.GetTransform().SetLocalPosition({0, 125, 0});
    Grid& grid = list.AddComponent<Grid>();
    grid.SetCellSize({100, 50});
    for (int i = 0; i < 10; ++i) {
      TouchArea& row = MakeArea("row" + std::to_string(i), {0, 0}, {100, 50}, &list);
      row.GetGameObject().AddComponent<CenterOnClick>();
      rows.push_back(&row.GetGameObject());
    }
    Frame();
  }
  // Reads the row's position on the canvas, which includes the scroll of the view above it, unlike
  // its local position.
  float RowY(int i) const { return UiPose::Of(*rows[i]).position.y; }
  float ViewY() const { return view->GetTransform().GetLocalPosition().y; }

  GameObject* view = nullptr;
  Panel* panel = nullptr;
  ScrollView* scroll = nullptr;
  std::vector<GameObject*> rows;
};

TEST_F(ScrollViewTest, ClickingARowSpringsItToTheCentreOfTheWindowWhileTheWindowStays) {
  const UiBounds window = panel->GetOwnCanvasClip();
  // Row 6 sits at 125 - 6 * 50. Checking this first proves the grid has already placed the rows
  // before the click.
  ASSERT_FLOAT_EQ(RowY(6), -175.f);
  Tap({0, -125});  // row 5: its lower half is visible at the window's bottom edge
  Frame(200);
  EXPECT_NEAR(RowY(5), 0.f, 0.02f);
  EXPECT_FALSE(view->GetComponent<SpringPanel>()->IsEnabled());  // arrived and stopped
  const UiBounds after = panel->GetOwnCanvasClip();
  EXPECT_NEAR(after.min.y, window.min.y, 1e-3f);
  EXPECT_NEAR(after.max.y, window.max.y, 1e-3f);
  EXPECT_EQ(journal.back(), "row5.click");
}

TEST_F(ScrollViewTest, CentreOnFromCodeMovesOnlyAlongTheScrollAxis) {
  // Pushed sideways, the row would also need a horizontal move to be centred; the view's x must
  // stay 0 all the same.
  rows[2]->GetTransform().SetLocalPosition({120, rows[2]->GetTransform().GetLocalPosition().y, 0});
  rows[2]->GetComponent<CenterOnClick>()->CenterOn();
  Frame(200);
  EXPECT_NEAR(RowY(2), 0.f, 0.02f);
  EXPECT_EQ(view->GetTransform().GetLocalPosition().x, 0.f);
}

TEST_F(ScrollViewTest, TheSpringIsTheSameAtAnyFrameRateAndEndsExactlyOnItsTarget) {
  GameObject& a = Make("a");
  GameObject& b = Make("b");
  SpringPanel& fast = SpringPanel::Begin(a, {0, 100, 0}, 8.f);
  SpringPanel::Begin(b, {0, 100, 0}, 8.f);
  int finished = 0;
  fast.OnFinished().Add([&] { ++finished; });
  // a at 100 frames a second, b stepped by hand at 25: after 0.2 s both have covered 1 - e^-1.6 of the way.
  b.GetComponent<SpringPanel>()->SetEnabled(false);
  Frame(20);
  // Strength 8 over 0.2 s gives the exponent 1.6, so about 79.8 of the 100 units are covered.
  const float expected = 100.f * (1.f - std::exp(-1.6f));
  EXPECT_NEAR(a.GetTransform().GetLocalPosition().y, expected, 0.01f);
  engine.GetTime().SetTargetFrameRate(25);
  b.GetComponent<SpringPanel>()->SetEnabled(true);
  a.GetComponent<SpringPanel>()->SetEnabled(false);
  // 5 frames at 25 a second are the same 0.2 s as the 20 frames at 100. A spring that moved a
  // fixed share per frame would fall short here.
  Frame(5);
  EXPECT_NEAR(b.GetTransform().GetLocalPosition().y, expected, 0.01f);
  a.GetComponent<SpringPanel>()->SetEnabled(true);
  Frame(100);
  // An exponential approach never quite arrives by itself, so the exact comparison requires a
  // final snap to the target; finishing is reported once.
  EXPECT_EQ(a.GetTransform().GetLocalPosition().y, 100.f);
  EXPECT_EQ(finished, 1);
}

TEST_F(ScrollViewTest, ADragScrollsAlongItsAxisAndTheRowGetsNoClick) {
  Down({0, 10});  // on row 2 (y 0..50)
  Move({40, 40});
  // The finger rose from y 10 to 40 and the view follows it one to one; the 40 units sideways are
  // ignored.
  EXPECT_NEAR(ViewY(), 30.f, 1e-3f);
  EXPECT_EQ(view->GetTransform().GetLocalPosition().x, 0.f);  // vertical only
  Up({40, 40});
  // Scrolling takes away the click, but the release must still arrive, or the row would stay
  // pressed.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "row2.click"), 0);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "row2.release"), 1);
}

TEST_F(ScrollViewTest, ASmallWobbleUnderTheThresholdIsStillAClick) {
  // The finger moves only 6 units in total, too little to count as a drag.
  Down({0, 10});
  Move({0, 16});
  Up({0, 16});
  EXPECT_EQ(journal.back(), "row2.click");
  Frame(200);
  EXPECT_NEAR(RowY(2), 0.f, 0.02f);  // and the click centred it
}

TEST_F(ScrollViewTest, PulledPastItsTopTheListSpringsBackInside) {
  // Dragging down from the resting position pulls the first row away from the window's top. The
  // view may follow past its end while the finger holds it and must return to 0 once released.
  Down({0, 0});
  Move({0, -20});
  Move({0, -120});
  EXPECT_LT(ViewY(), -50.f);
  Up({0, -120});
  Frame(300);
  EXPECT_NEAR(ViewY(), 0.f, 0.05f);
  EXPECT_NEAR(glm::length(scroll->GetConstrainOffset()), 0.f, 0.05f);
}

TEST_F(ScrollViewTest, AFlungListCoastsThenStopsInsideItsEnds) {
  Down({0, -100});
  // Five moves of 20 units build up speed, and the finger lifts while still moving, so momentum is
  // left over.
  for (int i = 1; i <= 5; ++i) Move({0, -100.f + 20.f * i});
  Up({0, 0});
  const float released = ViewY();
  Frame(5);
  EXPECT_GT(ViewY(), released + 1.f);  // momentum carries on after the finger lifted
  Frame(500);
  EXPECT_EQ(scroll->GetMomentum(), glm::vec2(0.f));
  EXPECT_NEAR(glm::length(scroll->GetConstrainOffset()), 0.f, 0.05f);
  EXPECT_GE(ViewY(), 0.f);
  // The view can travel from 0 to 500 - 300 = 200; the extra 0.05 allows for the spring's last
  // remainder.
  EXPECT_LE(ViewY(), 200.05f);  // 500 units of content in a 300 unit window
}

TEST_F(ScrollViewTest, RowsOutsideTheWindowAreNotDrawnAndTheRestAreClipped) {
  canvas.BuildDrawList();
  int pushes = 0, pops = 0;
  for (const UiDrawCommand& c : canvas.GetDrawList().commands) {
    // holds_alternative yields a bool, which adds 1 for a match. Pushes and pops must pair up, or
    // the clip would leak into later drawing.
    pushes += std::holds_alternative<UiClipPush>(c);
    pops += std::holds_alternative<UiClipPop>(c);
  }
  EXPECT_EQ(pushes, 1);
  EXPECT_EQ(pops, 1);
  const auto& push = std::get<UiClipPush>(canvas.GetDrawList().commands.front());
  // The canvas is 1280 x 720 with its centre at (640, 360), so the window's top-left corner is at
  // 640 - 200 = 440 and 360 - 150 = 210.
  EXPECT_FLOAT_EQ(push.rect.x, 440.f);
  EXPECT_FLOAT_EQ(push.rect.y, 210.f);
  EXPECT_FLOAT_EQ(push.rect.width, 400.f);
  EXPECT_FLOAT_EQ(push.rect.height, 300.f);
}

}  // namespace

namespace {

TEST_F(ScrollViewTest, FlungHardPastTheEndTheLastRowSettlesOnTheWindowsEdge) {
  Down({0, -100});
  // Six moves of 60 units drag 360 in total, well beyond the 200 available, so the list is
  // released outside its end and has to come back to it.
  for (int i = 1; i <= 6; ++i) Move({0, -100.f + 60.f * i});
  Up({0, 260});
  Frame(600);
  EXPECT_NEAR(ViewY(), 200.f, 0.05f);  // 500 units of rows in a 300 unit window
}

}  // namespace
