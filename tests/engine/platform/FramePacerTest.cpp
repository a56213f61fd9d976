#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/platform/FramePacer.h"

namespace {

// A fake clock: sleeping advances it by the time asked plus an overshoot, as real sleeps do; each reading
// costs a little time, so spinning ends.
struct FakeClock {
  double now = 0.0;
  double sleepOvershoot = 0.0008;
  engine::FramePacer Pacer() {
    return engine::FramePacer([this] { return now += 1e-6; }, [this](double s) { now += s + sleepOvershoot; });
  }
};

TEST(FramePacer, HoldsTheTargetRateWhateverTheFrameCosts) {
  struct Case {
    int rate;
    double work;  // seconds of work per frame, before the wait
  };
  for (const Case c : {Case{90, 0.002}, Case{90, 0.009}, Case{60, 0.0}, Case{60, 0.012}, Case{144, 0.004}}) {
    SCOPED_TRACE(testing::Message() << c.rate << " fps, " << c.work * 1000 << " ms of work");
    FakeClock clock;
    engine::FramePacer pacer = clock.Pacer();
    pacer.SetTargetRate(c.rate);
    for (int i = 0; i < 300; ++i) {
      clock.now += c.work;
      pacer.Wait();
    }
    const engine::PacingStats stats = pacer.GetStats();
    EXPECT_EQ(stats.frames, 300);
    EXPECT_NEAR(stats.meanInterval, 1.0 / c.rate, 1e-5);
    EXPECT_LT(stats.worstInterval, 1.0 / c.rate + 1e-4);
    EXPECT_EQ(stats.lateFrames, 0);
  }
}

TEST(FramePacer, OneSlowFrameDoesNotShiftOrRushTheFollowingOnes) {
  FakeClock clock;
  engine::FramePacer pacer = clock.Pacer();
  pacer.SetTargetRate(90);
  std::vector<double> starts;
  for (int i = 0; i < 40; ++i) {
    clock.now += i == 20 ? 0.05 : 0.002;  // one stall of 50 ms
    pacer.Wait();
    starts.push_back(clock.now);
  }
  const engine::PacingStats stats = pacer.GetStats();
  EXPECT_EQ(stats.lateFrames, 1);
  // After the stall the schedule starts again: every later interval is one period, none shorter.
  for (int i = 22; i < 40; ++i) EXPECT_NEAR(starts[i] - starts[i - 1], 1.0 / 90.0, 1e-4) << i;
}

TEST(FramePacer, AFrameLateByLessThanAPeriodIsNotFollowedByABurst) {
  for (const double lateness : {0.004, 0.008, 0.0105}) {
    SCOPED_TRACE(testing::Message() << lateness * 1000 << " ms late");
    FakeClock clock;
    engine::FramePacer pacer = clock.Pacer();
    pacer.SetTargetRate(90);
    std::vector<double> starts;
    for (int i = 0; i < 30; ++i) {
      clock.now += i == 15 ? 1.0 / 90.0 + lateness : 0.002;
      pacer.Wait();
      starts.push_back(clock.now);
    }
    for (int i = 17; i < 30; ++i) EXPECT_GT(starts[i] - starts[i - 1], 1.0 / 90.0 - 1e-4) << i;
  }
}

TEST(FramePacer, SpinsUnderHalfAMillisecondHoweverLateTheSleepsWake) {
  struct Case {
    double overshoot;
    double maxMeanSpin;
  };
  // Sleeps that wake always equally late are learned: the spin shrinks to its floor, however late they wake.
  for (const Case c : {Case{0.00005, 0.00015}, Case{0.0003, 0.00015}, Case{0.0008, 0.00015}, Case{0.0012, 0.00015}}) {
    SCOPED_TRACE(testing::Message() << c.overshoot * 1000 << " ms overshoot");
    FakeClock clock;
    clock.sleepOvershoot = c.overshoot;
    engine::FramePacer pacer = clock.Pacer();
    pacer.SetTargetRate(90);
    for (int i = 0; i < 200; ++i) {
      clock.now += 0.003;
      pacer.Wait();
      if (i == 100) pacer.ResetStats();
    }
    const engine::PacingStats stats = pacer.GetStats();
    EXPECT_LT(stats.meanSpin, c.maxMeanSpin);
    EXPECT_LT(stats.worstSpin, engine::FramePacer::kMaxSpinSeconds + 1e-5);
    EXPECT_LT(stats.worstInterval, 1.0 / 90.0 + 1e-4);
    EXPECT_EQ(stats.lateFrames, 0);
  }
}

TEST(FramePacer, SleepsThatWakeUnevenlyLateStillSpinUnderHalfAMillisecond) {
  // A loaded machine: each wake-up is late by 0.3 to 1.5 ms, at random (seeded), and frames cost 2 to 9 ms.
  struct Case {
    double least, most;
  };
  for (const Case c : {Case{0.0003, 0.0015}, Case{0.0006, 0.001}, Case{0.0, 0.0004}}) {
    SCOPED_TRACE(testing::Message() << c.least * 1000 << " to " << c.most * 1000 << " ms overshoot");
    double now = 0.0;
    std::mt19937 random(11);
    std::uniform_real_distribution<double> overshoot(c.least, c.most), work(0.002, 0.009);
    engine::FramePacer pacer([&] { return now += 1e-6; }, [&](double s) { now += s + overshoot(random); });
    pacer.SetTargetRate(90);
    for (int i = 0; i < 1000; ++i) {
      now += work(random);
      pacer.Wait();
      if (i == 100) pacer.ResetStats();
    }
    const engine::PacingStats stats = pacer.GetStats();
    EXPECT_LT(stats.worstSpin, engine::FramePacer::kMaxSpinSeconds + 1e-5);
    EXPECT_LT(stats.meanSpin, engine::FramePacer::kMaxSpinSeconds);
    EXPECT_NEAR(stats.meanInterval, 1.0 / 90.0, 1e-5);
    // A wake-up later than the spin covers delays its frame by less than the spread of the lateness.
    EXPECT_LT(stats.worstInterval, 1.0 / 90.0 + (c.most - c.least));
    EXPECT_EQ(stats.lateFrames, 0);
  }
}

TEST(FramePacer, ReturnsTheRealTimeOfTheFrame) {
  FakeClock clock;
  engine::FramePacer pacer = clock.Pacer();
  pacer.SetTargetRate(50);
  pacer.Wait();
  EXPECT_NEAR(pacer.Wait(), 0.02, 1e-4);
  clock.now += 0.1;  // a long frame is reported as long, so game time stays true to the clock
  EXPECT_NEAR(pacer.Wait(), 0.1 + 2e-6, 0.021);
}

TEST(FramePacer, TheWaitingWorkRunsAtLeastEverySliceAndTheRateHolds) {
  struct Case {
    int rate;
    double work;  // seconds of the frame's own work
  };
  for (const Case c : {Case{30, 0.004}, Case{60, 0.002}, Case{90, 0.009}, Case{144, 0.001}}) {
    SCOPED_TRACE(testing::Message() << c.rate << " fps");
    FakeClock clock;
    engine::FramePacer pacer = clock.Pacer();
    std::vector<double> runs;
    pacer.SetBetweenSleeps([&] {
      runs.push_back(clock.now);
      clock.now += 0.00002;  // reading the window system costs a little
    });
    pacer.SetTargetRate(c.rate);
    double longestGap = 0.0;
    for (int i = 0; i < 200; ++i) {
      clock.now += c.work;
      runs.clear();
      const double from = clock.now;
      pacer.Wait();
      if (i < 5) continue;  // the first frames learn how late sleeps wake
      ASSERT_FALSE(runs.empty());
      longestGap = std::max(longestGap, runs.front() - from);
      for (size_t r = 1; r < runs.size(); ++r) longestGap = std::max(longestGap, runs[r] - runs[r - 1]);
      longestGap = std::max(longestGap, clock.now - runs.back());
    }
    // A slice is 2 ms; a sleep wakes up to its overshoot later, and the spin at the end stays under a millisecond.
    EXPECT_LT(longestGap, engine::FramePacer::kDefaultSlice + clock.sleepOvershoot + 0.001);
    const engine::PacingStats stats = pacer.GetStats();
    EXPECT_NEAR(stats.meanInterval, 1.0 / c.rate, 1e-5);
    EXPECT_EQ(stats.lateFrames, 0);
  }
}

}  // namespace

namespace {

// A present that lands late on the screen while the pacer's wake-ups keep time: the drawing ends before the
// deadline, but the present after it blocks (a busy display server) for `presentCost` seconds.
TEST(FramePacer, CountsPresentsThatReachTheScreenLateThoughTheWakeUpsKeepTime) {
  struct Case {
    double presentCost;
    int everyNth;  // which frames pay it
    int late;      // presents expected more than 1.5 periods after the one before
  };
  for (const Case c : {Case{0.0, 1, 0}, Case{0.012, 10, 10}, Case{0.004, 5, 0}}) {
    SCOPED_TRACE(testing::Message() << c.presentCost * 1000 << " ms every " << c.everyNth << " frames");
    FakeClock clock;
    engine::FramePacer pacer = clock.Pacer();
    pacer.SetTargetRate(90);
    for (int i = 0; i < 100; ++i) {
      clock.now += 0.001;  // drawing
      if (i % c.everyNth == c.everyNth - 1) clock.now += c.presentCost;
      pacer.NotePresent(true);
      pacer.Wait();
    }
    const engine::PacingStats stats = pacer.GetStats();
    EXPECT_EQ(stats.presents, 100);
    EXPECT_EQ(stats.latePresents, c.late);
    EXPECT_GE(stats.worstPresentInterval, 1.0 / 90.0 - 1e-4);
  }
}

TEST(FramePacer, AStillScreenThatSkipsItsPresentsIsNotLate) {
  FakeClock clock;
  engine::FramePacer pacer = clock.Pacer();
  pacer.SetTargetRate(60);
  for (int i = 0; i < 120; ++i) {
    clock.now += 0.001;
    pacer.NotePresent(i % 30 == 0);  // a picture every half second, the rest left on the screen
    pacer.Wait();
  }
  const engine::PacingStats stats = pacer.GetStats();
  EXPECT_EQ(stats.presents, 4);
  EXPECT_EQ(stats.latePresents, 0);
  EXPECT_EQ(stats.worstPresentInterval, 0.0);
}

}  // namespace

namespace {

// A still screen waits at a low rate; input that arrives during the long slot ends the wait at once.
TEST(FramePacer, WakesAtOnceWhenAskedAndKeepsTheRateOtherwise) {
  FakeClock clock;
  engine::FramePacer pacer = clock.Pacer();
  double inputAt = -1.0;
  pacer.SetBetweenSleeps([] {});
  pacer.SetWakeWhen([&] { return inputAt >= 0.0 && clock.now >= inputAt; });
  pacer.SetTargetRate(10);
  for (int i = 0; i < 20; ++i) pacer.Wait();
  EXPECT_NEAR(pacer.GetStats().meanInterval, 0.1, 1e-4) << "no input: the low rate holds";
  const double from = clock.now;
  inputAt = from + 0.03;
  pacer.Wait();
  // Answered within a slice of the input's arrival, not at the end of the 100 ms slot.
  EXPECT_LT(clock.now - inputAt, engine::FramePacer::kDefaultSlice + clock.sleepOvershoot + 0.0005);
  EXPECT_GE(clock.now, inputAt);
  inputAt = -1.0;
  const double woke = clock.now;
  pacer.Wait();
  EXPECT_NEAR(clock.now - woke, 0.1, 1e-3) << "the next slot counts from the early wake-up";
}

}  // namespace
