/*
 * Feeds touches and mouse events at canvas positions into a headless engine and checks which touch
 * area answers, and in what order. Areas built with MakeArea or Record append strings such as
 * "A.press" to one shared journal. Down, Move and Up each push an event and run a frame, while a
 * bare Push only queues one, so several events can land in the same frame. Comparing the whole
 * journal also proves that no other recorded area received anything.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

class UiEventSystemTest : public UiFixture {};

TEST_F(UiEventSystemTest, ATouchGoesOnlyToTheTopMostAreaUnderIt) {
  // Later panels of equal depth draw above earlier ones; higher panel depth above both.
  GameObject& low = Make("low");
  low.AddComponent<Panel>().SetDepth(0);
  GameObject& high = Make("high");
  high.AddComponent<Panel>().SetDepth(10);
  // Both areas cover the same rectangle at the default widget depth, so only the panel depths, 10
  // against 0, can let the earlier one win.
  MakeArea("raised", {0, 0}, {100, 100}, &high);  // created first, but in the deeper panel
  MakeArea("later", {0, 0}, {100, 100}, &low);
  Tap({10, 10});
  EXPECT_EQ(journal, (Journal{"raised.press", "raised.release", "raised.click"}));
}

// One pair of overlapping widgets and the one that must win. Panel depth plays no part here,
// because both are made outside any panel.
struct OrderCase {
  const char* name;
  int depthA, depthB;  // widget depths within one panel; A is created first
  const char* winner;
};

class UiTopMost : public UiEventSystemTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(UiTopMost, WidgetDepthThenCreationOrderDecide) {
  const OrderCase& c = GetParam();
  MakeArea("A", {0, 0}, {100, 100}).GetWidget()->SetDepth(c.depthA);
  MakeArea("B", {20, 0}, {100, 100}).GetWidget()->SetDepth(c.depthB);
  // A spans x -50..50 and B -30..70, so x = 30 lies in both. The finger never lifts, which leaves
  // a single press in the journal.
  Down({30, 0});
  EXPECT_EQ(journal, (Journal{std::string(c.winner) + ".press"})) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Order, UiTopMost,
                         ::testing::Values(OrderCase{"later on equal depth", 0, 0, "B"},
                                           OrderCase{"deeper first one", 5, 0, "A"},
                                           OrderCase{"deeper later one", 0, 5, "B"},
                                           OrderCase{"negative depth sinks", 0, -1, "A"}));

TEST_F(UiEventSystemTest, OnlyTheOverlapDecidesTheTopMostOutsideItEachAreaGetsItsOwn) {
  MakeArea("A", {0, 0}, {100, 100});
  MakeArea("B", {80, 0}, {100, 100});
  // A spans x -50..50 and B 30..130. The taps at -40 and 120 avoid the shared strip 30..50, so B
  // being on top must not cost A its own part.
  Tap({-40, 0});
  Tap({120, 0});
  EXPECT_EQ(journal, (Journal{"A.press", "A.release", "A.click", "B.press", "B.release", "B.click"}));
}

TEST_F(UiEventSystemTest, AFingerStaysWithTheAreaItWentDownOn) {
  MakeArea("A", {-200, 0}, {100, 100});
  MakeArea("B", {200, 0}, {100, 100});
  Down({-200, 0});
  Move({200, 0});
  Up({200, 0});
  // The release goes to A although the finger lifted over B; no click, because it lifted elsewhere; B gets nothing.
  EXPECT_EQ(journal, (Journal{"A.press", "A.release"}));
}

TEST_F(UiEventSystemTest, PressAndReleaseComeInPairsAndPressedStateFollowsThem) {
  TouchArea& a = MakeArea("A", {0, 0}, {100, 100});
  Down({0, 0});
  EXPECT_TRUE(a.IsPressed());
  // Frames without input must neither release a held area nor press it again.
  Frame(5);
  EXPECT_TRUE(a.IsPressed());
  Up({0, 0});
  EXPECT_FALSE(a.IsPressed());
  // A finger that goes down again without having lifted (a lost event) is first released.
  Push(InputEvent::Type::TouchDown, {0, 0});
  // The same finger id goes down twice in one frame. The forced release happens over A, so it
  // counts as a click too: press, then release, click, press, and the final Up adds release and
  // click.
  Push(InputEvent::Type::TouchDown, {0, 0});
  Frame();
  Up({0, 0});
  EXPECT_EQ(journal, (Journal{"A.press", "A.release", "A.click", "A.press", "A.release", "A.click", "A.press",
                              "A.release", "A.click"}));
}

TEST_F(UiEventSystemTest, TwoFingersHoldTwoScreenHalvesAtOnce) {
  GameObject& left = Make("left");
  GameObject& right = Make("right");
  // The two corners are fractions of the screen, so this area takes the left half at full height
  // and the next one the right half.
  TouchArea& l = Record(TouchArea::AddToScreen(left, {0.f, 0.f}, {0.5f, 1.f}), "left");
  TouchArea& r = Record(TouchArea::AddToScreen(right, {0.5f, 0.f}, {1.f, 1.f}), "right");
  // Both fingers go down in the same frame.
  Push(InputEvent::Type::TouchDown, {-400, 100}, 3);
  // The ids 3 and 7 show that fingers are told apart by id and need not start at 0 or be
  // consecutive.
  Push(InputEvent::Type::TouchDown, {400, -100}, 7);
  Frame();
  EXPECT_TRUE(l.IsPressed());
  EXPECT_TRUE(r.IsPressed());
  Move({300, 0}, 3);  // the left player's finger wanders into the right half: still theirs
  Up({400, -100}, 7);
  EXPECT_TRUE(l.IsPressed());
  EXPECT_FALSE(r.IsPressed());
  // Finger 3 lifts at x = 300, in the right half, so the left area gets its release but no click.
  Up({300, 0}, 3);
  EXPECT_FALSE(l.IsPressed());
  EXPECT_EQ(journal,
            (Journal{"left.press", "right.press", "right.release", "right.click", "left.release"}));
}

TEST_F(UiEventSystemTest, HalvesFollowTheVisibleScreenAtAnotherAspectRatio) {
  // The height still shows 720 units, so the width is 2560 / 1080 * 720 = 1706.7 and the edges lie
  // at about +-853. The taps at +-800 are therefore inside.
  canvas.SetScreenSize({2560, 1080});  // 21:9: the canvas shows 1706.7 units across
  GameObject& left = Make("left");
  GameObject& right = Make("right");
  Record(TouchArea::AddToScreen(left, {0.f, 0.f}, {0.5f, 1.f}), "left");
  Record(TouchArea::AddToScreen(right, {0.5f, 0.f}, {1.f, 1.f}), "right");
  Frame();
  Tap({-800, 0});  // beyond the 1280 reference width, still on screen
  Tap({800, 0});
  EXPECT_EQ(journal, (Journal{"left.press", "left.release", "left.click", "right.press", "right.release",
                              "right.click"}));
}

TEST_F(UiEventSystemTest, ADisabledAreaGetsNothingAndDoesNotBlockTheOneBelow) {
  MakeArea("below", {0, 0}, {200, 200});
  TouchArea& top = MakeArea("top", {0, 0}, {100, 100});
  // The top area was created later and would win the tap if it were enabled.
  top.SetEnabled(false);
  Tap({0, 0});
  EXPECT_EQ(journal, (Journal{"below.press", "below.release", "below.click"}));
}

TEST_F(UiEventSystemTest, AnAreaSwitchedOffWhileHeldGetsNoReleaseNorLaterEvents) {
  TouchArea& a = MakeArea("A", {0, 0}, {100, 100});
  Down({0, 0});
  a.SetEnabled(false);
  // Runs a frame with the finger still down and the area off, so the press is dropped before the
  // area comes back.
  Frame();
  a.SetEnabled(true);  // back on before the finger lifts: that finger still belongs to the old press
  Up({0, 0});
  EXPECT_EQ(journal, (Journal{"A.press"}));
  // The pressed state is cleared even though no release was reported, so code that pairs press
  // with release must also handle being switched off.
  EXPECT_FALSE(a.IsPressed());
  Tap({0, 0});
  EXPECT_EQ(journal, (Journal{"A.press", "A.press", "A.release", "A.click"}));
}

TEST_F(UiEventSystemTest, AnInactiveObjectsAreaGetsNothing) {
  TouchArea& a = MakeArea("A", {0, 0}, {100, 100});
  // Here the whole object is switched off while its touch area component itself stays enabled.
  a.GetGameObject().SetActive(false);
  Tap({0, 0});
  EXPECT_TRUE(journal.empty());
}

TEST_F(UiEventSystemTest, TheLeftMouseButtonActsAsOneFingerAndTheOthersAreIgnored) {
  MakeArea("A", {0, 0}, {100, 100});
  // For mouse events the id carries the button: 0 is the left one, and 1 must leave the journal
  // empty.
  Push(InputEvent::Type::MouseDown, {0, 0}, 1);
  Push(InputEvent::Type::MouseUp, {0, 0}, 1);
  Frame();
  EXPECT_TRUE(journal.empty());
  Push(InputEvent::Type::MouseDown, {0, 0}, 0);
  Frame();
  // The button lifts 10 units from where it went down. That is still a click, because it is over
  // the same uncovered area.
  Push(InputEvent::Type::MouseUp, {10, 0}, 0);
  Frame();
  EXPECT_EQ(journal, (Journal{"A.press", "A.release", "A.click"}));
}

TEST_F(UiEventSystemTest, AClickNeedsTheFingerToLiftWhereNothingCoversTheArea) {
  MakeArea("A", {0, 0}, {300, 100});
  Down({-100, 0});
  MakeArea("cover", {100, 0}, {100, 100});  // a popup appears over part of the area while the finger is down
  // The point x = 100 is inside both A (-150..150) and the cover (50..150), and the later cover is
  // on top. A loses its click, and the cover gets nothing because the press did not start on it.
  Up({100, 0});
  EXPECT_EQ(journal, (Journal{"A.press", "A.release"}));
}

TEST_F(UiEventSystemTest, AButtonClicksAndItsTouchAreaSwitchesItOff) {
  Widget& face = MakeWidget<Sprite>("button", {0, 0}, {200, 80});
  face.GetGameObject().AddComponent<TouchArea>();
  Button& button = face.GetGameObject().AddComponent<Button>();
  int clicks = 0;
  button.OnClick().Add([&] { ++clicks; });
  Down({0, 0});
  EXPECT_EQ(button.GetState(), Button::State::Pressed);
  Up({0, 0});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button.GetState(), Button::State::Normal);
  // From here a tap must neither raise the count above 1 nor move the button out of its Disabled
  // state.
  button.SetInteractable(false);
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button.GetState(), Button::State::Disabled);
}

TEST_F(UiEventSystemTest, AnAreaScrolledOutOfItsWindowIsNotHit) {
  GameObject& view = Make("view");
  Panel& panel = view.AddComponent<Panel>();
  panel.SetClipping(true);
  // The window is 200 units high, so the area spanning y 275..325 is clipped away entirely while
  // the one at the origin stays reachable.
  panel.SetClipSize({200, 200});
  MakeArea("inside", {0, 0}, {50, 50}, &view);
  MakeArea("outside", {0, 300}, {50, 50}, &view);
  // Lies outside the panel and under the clipped area, so it shows that the tap passes through
  // instead of being swallowed.
  MakeArea("behind", {0, 300}, {400, 100});
  Tap({0, 0});
  Tap({0, 300});
  EXPECT_EQ(journal, (Journal{"inside.press", "inside.release", "inside.click", "behind.press", "behind.release",
                              "behind.click"}));
}

}  // namespace

namespace {

TEST_F(UiEventSystemTest, RaisingAPanelToDepth100PutsItOnTopAndMinusOneSendsItUnder) {
  MakeArea("screen", {0, 0}, {1280, 720});  // outside any panel
  GameObject& bonus = Make("DailyBonus");
  Panel& panel = bonus.AddComponent<Panel>();
  MakeArea("collect", {0, 0}, {200, 100}, &bonus);
  // An area outside any panel ranks below panel depth 100 and above -1. The second tap shows that
  // a depth changed at run time counts from the next touch, even against an area created earlier.
  panel.SetDepth(100);
  Tap({0, 0});
  panel.SetDepth(-1);
  Tap({0, 0});
  EXPECT_EQ(journal, (Journal{"collect.press", "collect.release", "collect.click", "screen.press",
                              "screen.release", "screen.click"}));
}

TEST_F(UiEventSystemTest, TheMouseHoversOverTheAreaUnderItAndAButtonShowsIt) {
  Widget& face = MakeWidget<ColorRect>("b", {0, 0}, {100, 100});
  TouchArea& area = face.GetGameObject().AddComponent<TouchArea>();
  Button& button = face.GetGameObject().AddComponent<Button>();
  // A move without any button pressed is enough to hover.
  Push(InputEvent::Type::MouseMove, {10, 10});
  Frame();
  EXPECT_TRUE(area.IsHovered());
  EXPECT_EQ(button.GetState(), Button::State::Hover);
  EXPECT_FLOAT_EQ(face.GetTint().r, button.GetHoverTint().r);
  // The area ends at x = 50, so this move leaves it and the button must put the widget's tint
  // back.
  Push(InputEvent::Type::MouseMove, {300, 10});
  Frame();
  EXPECT_FALSE(area.IsHovered());
  EXPECT_EQ(button.GetState(), Button::State::Normal);
  EXPECT_FLOAT_EQ(face.GetTint().r, 1.f);
}

TEST_F(UiEventSystemTest, AnAreaDestroyedWhileHeldIsForgotten) {
  MakeArea("B", {0, 0}, {200, 200});
  TouchArea& a = MakeArea("A", {0, 0}, {100, 100});  // on top of B
  Down({0, 0});
  // Inside the fixture, engine names its member rather than the namespace. The reference a must
  // not be used after this.
  engine.GetScene().Destroy(a.GetGameObject());
  Frame();
  // This finger went down on A, so its lift is not handed to B, which only hears from the fresh
  // tap that follows.
  Up({0, 0});
  Tap({0, 0});
  EXPECT_EQ(journal, (Journal{"A.press", "B.press", "B.release", "B.click"}));
}

}  // namespace
