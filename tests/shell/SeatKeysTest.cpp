// Each player's keys as that player's finger: both players at the same instant each reach their own seat, a
// player's two keys make one finger, a repeat is no second press, and a key held through the end of the play
// lifts there without a late release.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Core.h"
#include "shell/SeatKeys.h"

namespace {

using engine::Key;

long StepNumber(engine::Engine& engine) {
  return std::lround(engine.GetTime().GetFixedTime() / engine::Time::kFixedDeltaTime);
}

struct Heard {
  std::vector<long> presses, releases;
};

struct Desk {
  explicit Desk(int fps = 90) { engine.GetTime().SetTargetFrameRate(fps); }
  SeatKeys& Add() {
    auto& keys = engine.GetScene().CreateObject("SeatKeys").AddComponent<SeatKeys>();
    const auto defaults = SeatKeys::DefaultKeys();
    for (int seat = 0; seat < 2; ++seat) {
      keys.seats[seat].keys = defaults[seat];
      keys.seats[seat].press = [this, seat] { heard[seat].presses.push_back(StepNumber(engine)); };
      keys.seats[seat].release = [this, seat] { heard[seat].releases.push_back(StepNumber(engine)); };
    }
    keys.isAllowed = [this] { return allowed; };
    return keys;
  }
  engine::Engine engine;
  engine::InputScript script;
  Heard heard[2];
  bool allowed = true;
};

TEST(SeatKeysTest, BothPlayersAtTheSameInstantEachReachTheirOwnSeatAtEveryFrameRate) {
  for (int fps : {30, 60, 90, 144}) {
    SCOPED_TRACE(fps);
    Desk desk(fps);
    desk.Add();
    desk.script.KeyDown(0.131, Key::LeftShift);  // step 7
    desk.script.KeyDown(0.131, Key::M);
    desk.script.KeyUp(0.4517, Key::LeftShift);  // step 23
    desk.script.KeyUp(0.4517, Key::M);
    desk.engine.RunUntil(1.0, &desk.script);
    for (int seat = 0; seat < 2; ++seat) {
      EXPECT_EQ(desk.heard[seat].presses, std::vector<long>{7}) << seat;
      EXPECT_EQ(desk.heard[seat].releases, std::vector<long>{23}) << seat;
    }
  }
}

TEST(SeatKeysTest, APlayersTwoKeysAreOneFingerAndARepeatIsNoSecondPress) {
  Desk desk;
  desk.Add();
  desk.script.KeyDown(0.1, Key::Z);
  desk.script.KeyDown(0.15, Key::Z);  // a repeat that got through
  desk.script.KeyDown(0.2, Key::LeftShift);
  desk.script.KeyUp(0.3, Key::Z);
  desk.script.KeyUp(0.5017, Key::LeftShift);  // step 26: [0.50, 0.52)
  desk.script.KeyDown(0.6, Key::Space);       // no one's key here
  desk.engine.RunUntil(1.0, &desk.script);
  EXPECT_EQ(desk.heard[0].presses.size(), 1u);
  ASSERT_EQ(desk.heard[0].releases.size(), 1u);
  EXPECT_EQ(desk.heard[0].releases[0], 26) << "when the last of the two keys lifts";
  EXPECT_TRUE(desk.heard[1].presses.empty());
}

TEST(SeatKeysTest, AKeyHeldThroughTheEndLiftsThereWithoutALateRelease) {
  Desk desk;
  SeatKeys& keys = desk.Add();
  desk.script.KeyDown(0.1, Key::RightShift);
  desk.engine.RunUntil(0.5, &desk.script);
  ASSERT_TRUE(keys.IsDown(1));
  desk.allowed = false;  // the contest is over
  desk.engine.RunUntil(0.6, &desk.script);
  EXPECT_FALSE(keys.IsDown(1));
  desk.script.KeyUp(0.8, Key::RightShift);
  desk.script.KeyDown(0.9, Key::RightShift);  // and a press while the play takes none
  desk.engine.RunUntil(1.2, &desk.script);
  EXPECT_EQ(desk.heard[1].presses.size(), 1u);
  EXPECT_TRUE(desk.heard[1].releases.empty());
}

// A pad event as the platform sends it.
engine::InputEvent Pad(engine::InputEvent::Type type, int pad, Key key = Key::Unknown) {
  engine::InputEvent e;
  e.type = type;
  e.pad = pad;
  e.key = key;
  return e;
}

// Each pad is its seat's finger; one plugged in mid-game goes to the first seat without one, and one pulled out
// with A down lifts the finger at once.
TEST(SeatKeysTest, EachPadIsItsSeatsFingerAndAPadPulledOutLetsGo) {
  using T = engine::InputEvent::Type;
  Desk desk;
  engine::Input& input = desk.engine.GetInput();
  input.Push(Pad(T::PadAdded, 40));  // plugged in before the scene
  desk.engine.RunFrames(1);
  SeatKeys& keys = desk.Add();
  desk.engine.RunFrames(1);
  EXPECT_EQ(keys.seats[0].pad, 40);
  EXPECT_EQ(keys.seats[1].pad, -1);
  input.Push(Pad(T::PadAdded, 41));  // mid-game
  desk.engine.RunFrames(2);
  EXPECT_EQ(keys.seats[1].pad, 41);
  input.Push(Pad(T::KeyDown, 41, Key::Return));
  input.Push(Pad(T::KeyDown, -1, Key::Return));  // the keyboard's Enter is no seat's finger here
  desk.engine.RunFrames(3);
  EXPECT_TRUE(desk.heard[0].presses.empty());
  ASSERT_EQ(desk.heard[1].presses.size(), 1u);
  input.Push(Pad(T::PadRemoved, 41));  // unplugged with A down
  desk.engine.RunFrames(3);
  EXPECT_FALSE(keys.IsDown(1));
  EXPECT_EQ(desk.heard[1].releases.size(), 1u);
  EXPECT_EQ(keys.seats[1].pad, -1);
  input.Push(Pad(T::PadAdded, 42));
  desk.engine.RunFrames(2);
  EXPECT_EQ(keys.seats[1].pad, 42) << "offered to the seat without one";
}

}  // namespace
