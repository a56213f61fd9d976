// Playing a record back: at every speed, paused, and after scrubbing either way, the replay shows exactly the
// recorded poses on whole steps and poses between two neighbours otherwise; played forward it holds at the first
// contact once per pass.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "diving/JumpRecord.h"
#include "modes/ReplayPlayer.h"

namespace {

constexpr int kStepsPerSecond = 50;               // the physics' rate
constexpr double kFrame = 1.0 / kStepsPerSecond;  // one frame a step: every step lands whole
constexpr double kDrawnFrame = 1.0 / 90.0;        // as the game draws
constexpr std::uint32_t kContact = 200;
constexpr std::size_t kSteps = 300;

// Position and rotation change with both the step and the part, so showing a wrong step or mixing
// up parts cannot go unnoticed. The contact and judgement events are added after the last step
// although they belong to step 200: an event carries its own step number.
std::shared_ptr<JumpRecord> MakeRecord() {
  auto record = std::make_shared<JumpRecord>();
  for (std::size_t s = 0; s < kSteps; ++s) {
    JumpRecord::StepPoses poses;
    for (std::size_t p = 0; p < poses.size(); ++p) {
      poses[p].position = {0.37f * s + p, -0.11f * s * s / 50.f, 0.5f * p};
      poses[p].rotation = glm::angleAxis(0.05f * s + 0.3f * p, glm::vec3(0, 0, 1));
    }
    record->AddStep(poses);
    if (s == 20) record->AddEvent({20, JumpRecord::EventKind::TAKE_OFF});
  }
  record->AddEvent({kContact, JumpRecord::EventKind::FIRST_CONTACT, 1});
  record->AddEvent({kContact, JumpRecord::EventKind::JUDGED, 5, 0.2f});
  return record;
}

// Comparing bytes is stricter than comparing floats: even the last bit of rounding from a needless
// interpolation fails, and 0 and -0 count as different.
bool Exactly(const JumpRecord::StepPoses& a, const JumpRecord::StepPoses& b) {
  for (std::size_t p = 0; p < a.size(); ++p)
    if (std::memcmp(&a[p].position, &b[p].position, sizeof(glm::vec3)) != 0 ||
        std::memcmp(&a[p].rotation, &b[p].rotation, sizeof(glm::quat)) != 0)
      return false;
  return true;
}

// Between its two neighbours, within rounding.
bool Between(const JumpRecord::StepPoses& pose, const JumpRecord::StepPoses& a, const JumpRecord::StepPoses& b) {
  for (std::size_t p = 0; p < pose.size(); ++p)
    for (int k = 0; k < 3; ++k) {
      // The small margin absorbs float rounding when the two neighbours are equal or nearly so on
      // an axis.
      const float lo = std::min(a[p].position[k], b[p].position[k]) - 1e-4f;
      const float hi = std::max(a[p].position[k], b[p].position[k]) + 1e-4f;
      if (pose[p].position[k] < lo || pose[p].position[k] > hi) return false;
    }
  return true;
}

// Checks the shown pose against the record wherever the player stands.
void ExpectRecorded(const ReplayPlayer& player, const JumpRecord& record, const std::string& where) {
  const double step = player.GetStep();
  const double below = std::floor(step);
  const auto i = static_cast<std::size_t>(below);
  // An exact comparison is intended: a place on a whole step must show the stored pose untouched.
  // It also keeps the other branch off the end, since the last step, 299, is whole and step i + 1
  // is not asked for there.
  if (step == below) {
    EXPECT_TRUE(Exactly(player.GetPoses(), record.GetStep(i))) << where << " at step " << step;
  } else {
    EXPECT_TRUE(Between(player.GetPoses(), record.GetStep(i), record.GetStep(i + 1))) << where << " at " << step;
  }
}

}  // namespace

TEST(ReplayPlayerTest, EverySpeedShowsEveryRecordedStepExactly) {
  const auto record = MakeRecord();
  // One frame moves the player by as many steps as the speed says, so at 0.125 eight frames make a
  // step and the sums stay exact in binary.
  for (float speed : ReplayPlayer::SPEEDS) {
    ReplayPlayer player(record, kStepsPerSecond);
    player.SetSpeed(speed);
    ASSERT_EQ(player.GetSpeed(), speed);
    std::size_t wholeSteps = 1;  // step 0 before the first frame
    ExpectRecorded(player, *record, "start");
    int frames = 0;
    double last = 0.0;
    // The frame limit turns a player that never reaches the end into a failed check instead of a
    // hanging test.
    while (!player.IsAtEnd() && frames < 100000) {
      player.Advance(kFrame);
      ++frames;
      ExpectRecorded(player, *record, "speed " + std::to_string(speed));
      // A step counts only when the place has moved, otherwise the frames held at the contact
      // would count step 200 again and again.
      if (player.GetStep() != last && player.GetStep() == std::floor(player.GetStep())) ++wholeSteps;
      last = player.GetStep();
    }
    EXPECT_EQ(wholeSteps, kSteps) << "speed " << speed << ": every step is shown on its own";
    const double hold = ReplayPlayer::ENTRY_HOLD_SECONDS * kStepsPerSecond;
    // The 299 intervals are stretched by the speed, but the hold is not: at speed 0.5 they take
    // 598 frames, plus the same hold as at full speed.
    EXPECT_NEAR(frames, (kSteps - 1) / speed + hold, 1.0) << "speed " << speed;
    // At the drawing's frame rate the places fall between steps too, always between their two neighbours.
    player.Restart();
    for (int i = 0; i < 10000 && !player.IsAtEnd(); ++i) {
      player.Advance(kDrawnFrame);
      ExpectRecorded(player, *record, "drawn frames at speed " + std::to_string(speed));
    }
    EXPECT_TRUE(player.IsAtEnd());
  }
}

TEST(ReplayPlayerTest, ItHoldsAtTheFirstContactOncePerPass) {
  const auto record = MakeRecord();
  ReplayPlayer player(record, kStepsPerSecond);
  // Scrub takes a fraction of the last step's index, so 195 / 299 stands on step 195, five frames
  // before the contact.
  player.Scrub(static_cast<double>(kContact - 5) / (kSteps - 1));
  EXPECT_FALSE(player.IsHoldingEntry());
  for (int i = 0; i < 5; ++i) player.Advance(kFrame);
  EXPECT_EQ(player.GetStep(), kContact);
  EXPECT_TRUE(player.IsHoldingEntry());
  EXPECT_TRUE(player.HasPassedEntry());
  // 74 frames are 1.48 s, still inside the hold; the three that follow bring it to 1.54 s, by
  // which time the player has moved on.
  for (int i = 0; i < 74; ++i) player.Advance(kFrame);
  EXPECT_EQ(player.GetStep(), kContact) << "still held";
  for (int i = 0; i < 3; ++i) player.Advance(kFrame);
  EXPECT_GT(player.GetStep(), kContact);
  EXPECT_FALSE(player.IsHoldingEntry());
  // Scrubbed back before it, the next pass holds again; scrubbed past it, none.
  player.Scrub(0.1);
  // A tenth of the way is step 29.9, so the contact is about 170 frames off and the limit of 400
  // leaves ample room.
  for (int i = 0; i < 400 && !player.IsHoldingEntry(); ++i) player.Advance(kFrame);
  EXPECT_TRUE(player.IsHoldingEntry());
  // 0.9 stands on step 269.1, beyond the contact, so there is no entry left to hold at.
  player.Scrub(0.9);
  player.Advance(kFrame);
  EXPECT_FALSE(player.IsHoldingEntry());
}

TEST(ReplayPlayerTest, ScrubbingEitherWayShowsTheRecordAtThatPlace) {
  const auto record = MakeRecord();
  ReplayPlayer player(record, kStepsPerSecond);
  // The order jumps forwards and backwards on purpose. The last three are out of range or not a
  // number and must land on the start, the end and the start.
  const double places[] = {0.5, 0.1, 0.9, 0.0, 1.0, 0.25, 0.75, 0.3333, -2.0, 7.0, std::nan("")};
  for (double f : places) {
    player.Scrub(f);
    // NaN needs its own case, because comparisons with it are false and std::clamp would hand it
    // back unchanged.
    const double clamped = std::isnan(f) ? 0.0 : std::clamp(f, 0.0, 1.0);
    EXPECT_NEAR(player.GetFraction(), clamped, 1e-9) << f;
    ExpectRecorded(player, *record, "scrubbed to " + std::to_string(f));
    player.SetSpeed(0.25f);
    // Nine drawn frames are 0.1 s, which at quarter speed is 1.25 steps: enough to pass a whole
    // step from wherever the scrub landed.
    for (int i = 0; i < 9; ++i) {
      player.Advance(kDrawnFrame);
      ExpectRecorded(player, *record, "after the scrub to " + std::to_string(f));
    }
  }
}

TEST(ReplayPlayerTest, PausedItStaysAndSpeedsCycle) {
  ReplayPlayer player(MakeRecord(), kStepsPerSecond);
  player.Advance(kFrame * 10);
  const double at = player.GetStep();
  player.SetPaused(true);
  // Unpaused, a second would move the replay by 50 steps, so any leak through the pause would
  // show.
  player.Advance(1.0);
  EXPECT_EQ(player.GetStep(), at);
  player.TogglePause();
  player.Advance(kFrame);
  EXPECT_GT(player.GetStep(), at);
  // 0.3 is not among the speeds offered, and the player settles on 0.25 instead of keeping it.
  player.SetSpeed(0.3f);
  EXPECT_EQ(player.GetSpeed(), 0.25f);
  player.CycleSpeed();
  EXPECT_EQ(player.GetSpeed(), 0.5f);
  // Two more presses after 0.5 run past the end of the list and come round to 0.125.
  player.CycleSpeed();
  player.CycleSpeed();
  EXPECT_EQ(player.GetSpeed(), 0.125f);
}

// A record without steps and a null record both count as already at the end. Asking for a pose
// still gives the zero position, even for part 99.
TEST(ReplayPlayerTest, AnEmptyRecordPlaysNothingSafely) {
  ReplayPlayer player(std::make_shared<JumpRecord>());
  player.Advance(1.0);
  player.Scrub(0.5);
  EXPECT_TRUE(player.IsAtEnd());
  EXPECT_EQ(player.GetPose(0).position, glm::vec3(0.f));
  EXPECT_EQ(player.GetPose(99).position, glm::vec3(0.f));
  ReplayPlayer none(nullptr);
  EXPECT_TRUE(none.IsAtEnd());
}
