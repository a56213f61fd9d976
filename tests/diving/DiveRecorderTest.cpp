// Recording a jump: the record keeps every step's part poses exactly as the diver held them, with the jump's
// moments in order, from the crouch to a second after the judgement, and recording changes nothing of the jump.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "DiverFixture.h"
#include "app/sim/JumpSim.h"
#include "diving/DiveRecorder.h"
#include "diving/JumpRecord.h"
#include "support/GameFixture.h"

namespace {

using Kind = JumpRecord::EventKind;

// Built on the first call and shared by the whole-jump tests, so a plain run and a recorded run of
// one timing go through the same simulator.
app::sim::JumpSim& Sim() {
  static app::sim::JumpSim sim(ResourceRoot());
  return sim;
}

app::sim::JumpOptions Jump(double tuckDown, double tuckUp) {
  app::sim::JumpOptions options;
  options.input.tucks = {{tuckDown, tuckUp}};
  options.traceParts = true;
  // Longer than the one second the record covers after the judgement. With a settle of a second or
  // less, a recorder that never stopped could pass the step count check below.
  options.settleSeconds = 1.5;
  return options;
}

// Compares bits, not values: with == a 0 would equal a -0, and a NaN would differ from itself.
// Sizes are compared first, so no index or byte count runs past the shorter trace.
bool SameBits(const std::vector<app::sim::JumpReport::TraceFrame>& a,
              const std::vector<app::sim::JumpReport::TraceFrame>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::memcmp(&a[i].time, &b[i].time, sizeof(float)) != 0) return false;
    if (a[i].parts.size() != b[i].parts.size()) return false;
    // An empty vector may return a null data(), which memcmp must not be given even for zero
    // bytes.
    if (!a[i].parts.empty() &&
        std::memcmp(a[i].parts.data(), b[i].parts.data(), a[i].parts.size() * sizeof(a[i].parts[0])) != 0)
      return false;
  }
  return true;
}

// Copies the diver's part poses in the same step pass as the recorder, after it.
class PoseProbe : public engine::Component {
 public:
  // FixedUpdate uses this unchecked, so it must be set before the first step runs.
  Stickman* diver = nullptr;
  std::vector<JumpRecord::StepPoses> steps;
  void FixedUpdate() override {
    JumpRecord::StepPoses poses;
    const auto parts = diver->GetParts();
    for (std::size_t i = 0; i < parts.size(); ++i)
      if (parts[i]) poses[i] = {parts[i]->GetTransform().GetPosition(), parts[i]->GetTransform().GetRotation()};
    steps.push_back(poses);
  }
};

// Position and rotation are compared apart, so padding in Pose, if any, cannot make equal poses
// differ.
bool SamePose(const engine::Pose& a, const engine::Pose& b) {
  return std::memcmp(&a.position, &b.position, sizeof(a.position)) == 0 &&
         std::memcmp(&a.rotation, &b.rotation, sizeof(a.rotation)) == 0;
}

}  // namespace

TEST(DiveRecorderTest, RecordingLeavesTheJumpBitForBitAsItWas) {
  ASSERT_TRUE(Sim().IsReady());
  const std::pair<double, double> timings[] = {{0.0, 0.6}, {0.2, 1.0}, {0.1, -1.0}, {0.4, 0.7}};
  for (const auto& [down, up] : timings) {
    const app::sim::JumpReport plain = Sim().Run(Jump(down, up));
    auto options = Jump(down, up);
    options.record = std::make_shared<JumpRecord>();
    const app::sim::JumpReport recorded = Sim().Run(options);
    // Two jumps that both failed to finish could agree on every field, so the plain one must first
    // reach a judgement.
    ASSERT_TRUE(plain.judged);
    EXPECT_EQ(recorded.code, plain.code) << down << ".." << up;
    EXPECT_EQ(recorded.halfFlips, plain.halfFlips);
    EXPECT_EQ(recorded.firstPart, plain.firstPart);
    EXPECT_EQ(recorded.frames, plain.frames);
    EXPECT_EQ(std::memcmp(&recorded.entryTilt, &plain.entryTilt, sizeof(float)), 0);
    EXPECT_TRUE(SameBits(recorded.trace, plain.trace)) << "the parts moved differently, tuck " << down << ".." << up;
    // Without this the test would also pass if the recorder had stored nothing.
    EXPECT_GT(options.record->GetStepCount(), 0u);
  }
}

TEST(DiveRecorderTest, TheRecordHoldsTheMomentsInOrderAndEndsASecondAfterTheJudgement) {
  auto options = Jump(0.1, 0.8);
  options.record = std::make_shared<JumpRecord>();
  const app::sim::JumpReport report = Sim().Run(options);
  ASSERT_TRUE(report.judged);
  const JumpRecord& record = *options.record;
  const auto takeOff = record.FindEvent(Kind::TAKE_OFF);
  const auto tuckOn = record.FindEvent(Kind::TUCK_ON);
  const auto tuckOff = record.FindEvent(Kind::TUCK_OFF);
  const auto contact = record.FindEvent(Kind::FIRST_CONTACT);
  const auto judged = record.FindEvent(Kind::JUDGED);
  ASSERT_TRUE(takeOff && tuckOn && tuckOff && contact && judged);
  EXPECT_GT(takeOff->step, 0u) << "the crouch is recorded before the take-off";
  // A tuck may start in the take-off's own step and end in the step of the contact, but it must
  // itself last at least one step.
  EXPECT_LE(takeOff->step, tuckOn->step);
  EXPECT_LT(tuckOn->step, tuckOff->step);
  EXPECT_LE(tuckOff->step, contact->step);
  EXPECT_EQ(contact->step, judged->step);
  EXPECT_EQ(judged->value, report.code);
  EXPECT_GE(contact->value, 0) << "first part " << report.firstPart;
  // The physics runs 50 steps a second. If the judgement falls in step 120, the record ends with
  // step 169 and counts 170.
  EXPECT_EQ(record.GetStepCount() - judged->step, 50u)
      << "a second after the judgement, not more: the jump ran 1.5 s past it";
}

class DiveRecorderPoseTest : public DiverFixture {};

TEST_F(DiveRecorderPoseTest, EveryStepHoldsThePosesTheDiverHad) {
  Stickman& d = Stand();
  auto record = std::make_shared<JumpRecord>();
  auto& recorder = d.GetGameObject().AddComponent<DiveRecorder>();
  recorder.Watch(d, record);
  auto& probe = d.GetGameObject().AddComponent<PoseProbe>();
  probe.diver = &d;
  RunSeconds(0.2);
  // Drops the steps of standing, before the crouch that opens the record. The probe must still
  // hold at least as many steps as the record, or the unsigned offset below would wrap.
  probe.steps.clear();
  TakeOff();
  const std::size_t before = record->GetStepCount();
  const std::size_t probedBefore = probe.steps.size();
  ASSERT_GT(before, 0u);
  RunSeconds(1.0);
  ASSERT_EQ(record->GetStepCount() - before, probe.steps.size() - probedBefore);
  // The probe runs after the recorder in every step: the steps since the crouch line up one to one.
  const std::size_t offset = probe.steps.size() - record->GetStepCount();
  for (std::size_t i = 0; i < record->GetStepCount(); ++i)
    for (std::size_t p = 0; p < JumpRecord::PART_COUNT; ++p)
      ASSERT_TRUE(SamePose(record->GetStep(i)[p], probe.steps[offset + i][p])) << "step " << i << " part " << p;
}

TEST(JumpRecordTest, ALongJumpKeepsItsLatestStepsAndTheirMoments) {
  auto record = std::make_unique<JumpRecord>();
  const std::size_t total = JumpRecord::MAX_STEPS + 60;
  for (std::size_t s = 0; s < total; ++s) {
    // The event goes in before the step it belongs to, and carries the number that step is about
    // to get.
    if (s == 10) record->AddEvent({static_cast<std::uint32_t>(s), Kind::TAKE_OFF});
    if (s == 100) record->AddEvent({static_cast<std::uint32_t>(s), Kind::TUCK_ON});
    JumpRecord::StepPoses poses;
    poses[0].position.x = static_cast<float>(s);
    record->AddStep(poses);
  }
  ASSERT_EQ(record->GetStepCount(), JumpRecord::MAX_STEPS);
  // The first 60 steps were pushed out, so index 0 now holds the step marked 60.
  EXPECT_EQ(record->GetStep(0)[0].position.x, 60.f);
  EXPECT_EQ(record->GetStep(JumpRecord::MAX_STEPS - 1)[0].position.x, static_cast<float>(total - 1));
  EXPECT_FALSE(record->FindEvent(Kind::TAKE_OFF)) << "its step is no longer kept";
  ASSERT_TRUE(record->FindEvent(Kind::TUCK_ON));
  // Events are renumbered with the steps: 100 - 60 = 40, and step 40 still holds the pose marked
  // 100.
  EXPECT_EQ(record->FindEvent(Kind::TUCK_ON)->step, 40u);
  EXPECT_EQ(record->GetStep(record->FindEvent(Kind::TUCK_ON)->step)[0].position.x, 100.f);
  record->Clear();
  EXPECT_EQ(record->GetStepCount(), 0u);
  EXPECT_FALSE(record->GetEvent(0));
}

TEST(JumpRecordTest, AJumpFitsInTwoHundredKilobytes) { EXPECT_LE(JumpRecord::BYTES, 200u * 1024u); }
