// The ghost of the best dive: it keeps the jump's placements within its rounding, one ghost per stage and
// stickman survives a restart, only a better grade replaces it, and a damaged, cut, older or foreign ghost is
// ignored with one log line and gives way to the next success.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "common/ResultCode.h"
#include "diving/JumpRecord.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "kit/Base64.h"
#include "modes/GhostDive.h"
#include "modes/GhostStore.h"
#include "support/GameFixture.h"

namespace {

// Builds a made-up jump in which each part's place depends on the step, the part and the seed, so
// swapped frames or parts would show. The turn of 0.07 rad a step passes two full circles within
// 200 steps, which makes the angles wrap.
std::unique_ptr<JumpRecord> Record(std::size_t steps, float seed = 0.f) {
  auto record = std::make_unique<JumpRecord>();
  for (std::size_t s = 0; s < steps; ++s) {
    JumpRecord::StepPoses poses;
    for (std::size_t p = 0; p < poses.size(); ++p) {
      poses[p].position = {0.3f * s + 0.7f * p + seed, 10.f - 0.01f * s * s + 0.4f * p, 0.f};
      poses[p].rotation = glm::angleAxis(0.07f * s + 0.5f * p, glm::vec3(0, 0, 1));
      // Half a turn about Y makes part 4 the one mirrored part, which the round trip test looks
      // for.
      if (p == 4) poses[p].rotation = poses[p].rotation * glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0));
    }
    record->AddStep(poses);
  }
  return record;
}

// The defaults match Key(2, 3, 1) in the fixture. Mind the orders: Key and Load take map, stage,
// stickman, while FromRecord takes stickman, map, stage. The record dies at the end of the return,
// so the ghost must hold its own placements.
GhostDive Ghost(int code, int stickman = 1, int map = 2, int stage = 3, float seed = 0.f) {
  return GhostDive::FromRecord(*Record(200, seed), stickman, map, stage, code);
}

// Measures the shorter way round the circle: for 350 and 10 the difference is 340, and 360 - 340
// gives 20. A plain difference would make angles on both sides of the wrap look far apart.
float AngleGap(float a, float b) {
  const float d = std::fmod(std::fabs(a - b), 360.f);
  return std::min(d, 360.f - d);
}

class GhostStoreTest : public GameFixture {
 protected:
  // A fresh store for each call means that what Load returns has to come from the prefs.
  GhostStore Store() { return GhostStore(*prefs); }
  void Put(const std::string& text) { prefs->SetString(GhostStore::Key(2, 3, 1), text); }
  std::string Stored() { return prefs->GetString(GhostStore::Key(2, 3, 1)); }
};

}  // namespace

TEST(GhostDiveTest, ItKeepsThePlacementsAsDrawnWithinItsRounding) {
  const auto record = Record(200);
  const GhostDive ghost = GhostDive::FromRecord(*record, 1, 2, 3, ResultCode::PERFECT);
  ASSERT_EQ(ghost.frames.size(), 100u);
  const auto bytes = ghost.Encode();
  EXPECT_EQ(bytes.size(), GhostDive::HEADER_BYTES + 100 * GhostDive::FRAME_BYTES);
  const auto back = GhostDive::Decode(bytes.data(), bytes.size());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->code, ResultCode::PERFECT);
  EXPECT_EQ(back->stickman, 1);
  EXPECT_EQ(back->map, 2);
  EXPECT_EQ(back->stage, 3);
  for (std::size_t f = 0; f < ghost.frames.size(); ++f)
    for (std::size_t p = 0; p < GhostDive::PART_COUNT; ++p) {
      const auto& a = ghost.frames[f][p];
      const auto& b = back->frames[f][p];
      EXPECT_NEAR(a.position.x, b.position.x, 0.003f);
      EXPECT_NEAR(a.position.y, b.position.y, 0.003f);
      EXPECT_LT(AngleGap(a.angle, b.angle), 0.02f) << a.angle << " " << b.angle;
      EXPECT_EQ(a.isMirrored, b.isMirrored);
      EXPECT_EQ(a.isMirrored, p == 4);
    }
  // Frames every other step; between them the ghost moves smoothly.
  const auto mid = ghost.PartAt(3.0, 0).position;
  // PartAt counts in record steps: step 3 lies midway between the frames of steps 2 and 4, so x is
  // (0.6 + 1.2) / 2 = 0.9. This ghost was not decoded from bytes, hence the tighter tolerance.
  EXPECT_NEAR(mid.x, (record->GetStep(2)[0].position.x + record->GetStep(4)[0].position.x) / 2.f, 1e-4f);
}

TEST(GhostDiveTest, ALongRecordStaysUnderTheCap) {
  const auto record = Record(JumpRecord::MAX_STEPS + 100);
  const GhostDive ghost = GhostDive::FromRecord(*record, 0, 0, 0, ResultCode::GOOD);
  EXPECT_EQ(ghost.frames.size(), GhostDive::MAX_FRAMES);
  EXPECT_LE(ghost.Encode().size(), GhostDive::MAX_BYTES);
  // 21 KiB is 21504 bytes before Base64, which adds a third when the ghost is stored as text,
  // about 28672 characters at most.
  EXPECT_LE(GhostDive::MAX_BYTES, 21u * 1024u) << "compact: one ghost per stage and stickman";
}

TEST_F(GhostStoreTest, OnlyABetterGradeReplacesTheGhost) {
  struct Step {
    int code;
    bool stored;
  };
  // 6 ranks best, then 5, 4, 3, 2, 1, then 7, then 0; failures never make a ghost.
  const Step steps[] = {
      {ResultCode::NOT_TUCKED, false}, {ResultCode::OK, true},           {ResultCode::RIGHT_ON, true},
      {ResultCode::OK, false},         {ResultCode::COOL, true},         {ResultCode::RIGHT_ON, false},
      {ResultCode::GOOD, false},       {ResultCode::COOL, false},        {ResultCode::PERFECT, true},
      {ResultCode::AMAZING, false},    {ResultCode::UNBELIEVABLE, true}, {ResultCode::PERFECT, false}};
  // The marker -99 stands for nothing stored yet and must not be a real code. COOL offered over
  // COOL is refused, so an equal grade leaves the earlier ghost in place.
  int kept = -99;
  for (const Step& step : steps) {
    EXPECT_EQ(Store().Offer(Ghost(step.code)), step.stored) << "code " << step.code << " over " << kept;
    if (step.stored) kept = step.code;
    if (kept == -99) {
      EXPECT_FALSE(Store().Load(2, 3, 1));
      continue;
    }
    ASSERT_TRUE(Store().Load(2, 3, 1));
    EXPECT_EQ(Store().Load(2, 3, 1)->code, kept);
  }
  // Another stickman or stage has a ghost of its own.
  EXPECT_FALSE(Store().Load(2, 3, 0));
  // The least success is accepted here although stickman 1 holds a better ghost, because grades
  // are compared only within one key.
  EXPECT_TRUE(Store().Offer(Ghost(ResultCode::OK, 0)));
  EXPECT_EQ(Store().Load(2, 3, 1)->code, ResultCode::UNBELIEVABLE);
  EXPECT_EQ(Store().Load(2, 3, 0)->code, ResultCode::OK);
  Restart();
  ASSERT_TRUE(Store().Load(2, 3, 1));
  EXPECT_EQ(Store().Load(2, 3, 1)->code, ResultCode::UNBELIEVABLE) << "kept across a restart";
}

TEST_F(GhostStoreTest, AnUnreadableGhostIsIgnoredWithOneLineAndReplaced) {
  const auto good = Ghost(ResultCode::AWESOME).Encode();
  auto flipped = good;
  // One flipped bit in the frame data leaves the length and header intact, so only a check of the
  // contents can notice it.
  flipped[GhostDive::HEADER_BYTES + 30] ^= 0x10;
  auto older = good;
  older[4] = 0;
  auto cut = good;
  cut.resize(cut.size() - 7);
  auto headerOnly = good;
  headerOnly.resize(GhostDive::HEADER_BYTES);
  auto failure = Ghost(ResultCode::AWESOME);
  // The code is set by hand and the ghost written straight to the prefs, because Offer turns
  // failures away; Load must refuse it too.
  failure.code = ResultCode::BELLYFLOP;
  // Two cases are whole, well-formed ghosts that name another stickman or stage than the key they
  // lie under, so Load has to compare them with what it was asked for.
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"a flipped byte", Mossgate::Base64Encode(flipped)},
      {"an older format", Mossgate::Base64Encode(older)},
      {"cut short", Mossgate::Base64Encode(cut)},
      {"a header alone", Mossgate::Base64Encode(headerOnly)},
      {"another stickman", Mossgate::Base64Encode(Ghost(ResultCode::AWESOME, 5).Encode())},
      {"another stage", Mossgate::Base64Encode(Ghost(ResultCode::AWESOME, 1, 2, 4).Encode())},
      {"a failed jump", Mossgate::Base64Encode(failure.Encode())},
      {"not Base64", "#### not a ghost ####"},
      {"other bytes", Mossgate::Base64Encode(std::vector<std::uint8_t>(500, 7))},
      {"over the cap", Mossgate::Base64Encode(std::vector<std::uint8_t>(GhostDive::MAX_BYTES + 3, 7))},
  };
  for (const auto& c : cases) {
    Put(c.text);
    {
      // The scope ends the capture before Offer runs, so the single line counted is Load's own.
      engine::LogCapture log;
      EXPECT_FALSE(Store().Load(2, 3, 1)) << c.what;
      ASSERT_EQ(log.Lines().size(), 1u) << c.what;
      EXPECT_NE(log.Lines()[0].text.find("GhostStore: the stored ghost Ghost_2_3_1 is ignored"), std::string::npos)
          << log.Lines()[0].text;
    }
    // Even the least of successes takes the unreadable ghost's place.
    EXPECT_TRUE(Store().Offer(Ghost(ResultCode::OK))) << c.what;
    EXPECT_EQ(Store().Load(2, 3, 1)->code, ResultCode::OK) << c.what;
  }
  // Nothing stored is no fault: no line.
  engine::LogCapture quiet;
  EXPECT_FALSE(Store().Load(9, 9, 9));
  EXPECT_TRUE(quiet.Lines().empty());
}
