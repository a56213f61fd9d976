// The round's recording: every jump is recorded and offered to the verdict, the best successful jump of a stage
// and stickman becomes the ghost beside the next diver, a replay holds the next jump back, and neither the
// record nor the ghost changes the live jump by a single bit.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cstring>
#include <memory>

#include "app/sim/JumpSim.h"
#include "common/ResultCode.h"
#include "diving/DiverFixture.h"
#include "diving/JumpRecord.h"
#include "modes/GameplayController.h"
#include "modes/GhostDive.h"
#include "modes/GhostFigure.h"
#include "modes/GhostStore.h"
#include "modes/PlayerController.h"
#include "modes/RoundRecorder.h"
#include "progress/GameConfig.h"

namespace {

// The simulator is built at the first call and then shared, so later runs skip loading the
// resources. A test that depends on a fresh one cannot rely on this.
app::sim::JumpSim& Sim() {
  static app::sim::JumpSim sim(ResourceRoot());
  return sim;
}

// The sizes are compared before the bytes, because memcmp reads as much from the second trace as
// the first one holds. Comparing bytes makes the smallest drift in a float count.
bool SameTrace(const app::sim::JumpReport& a, const app::sim::JumpReport& b) {
  if (a.trace.size() != b.trace.size()) return false;
  for (std::size_t i = 0; i < a.trace.size(); ++i) {
    if (a.trace[i].parts.size() != b.trace[i].parts.size()) return false;
    if (std::memcmp(a.trace[i].parts.data(), b.trace[i].parts.data(),
                    a.trace[i].parts.size() * sizeof(a.trace[i].parts[0])) != 0)
      return false;
  }
  return true;
}

class RoundRecordingTest : public DiverFixture {
 protected:
  GameplayController& ListeningRound(Stickman& d, GameConfig* config = nullptr, int stageIndex = 0) {
    auto& round = Make("GameplayController").AddComponent<GameplayController>();
    round.ConePlace = stage.cone;
    round.gConfig = config;
    round.CurrentStage = stageIndex;
    // The verdict is copied, but its record is shared with the round, so a test can watch it grow
    // after the judgement.
    round.onJudged.Add([this](const JumpVerdict& v) { verdicts.push_back(v); });
    round.ListenTo(d);
    return round;
  }
  // Crouch, take off, then an upright head-first entry.
  void JumpAndEnterUpright() {
    TakeOff();
    RunSeconds(0.2);
    // The body is turned upright by hand just before the entry, so the result does not depend on
    // how the take-off happened to spin it.
    diver->Body->GetTransform().SetRotation(glm::angleAxis(0.f, glm::vec3(0.f, 0.f, 1.f)));
    diver->IsTuckPressed = true;
    diver->Head->OnTriggerEnter(Touch(*stage.water));
  }
  std::vector<JumpVerdict> verdicts;
};

}  // namespace

// The first run records the jump and that record becomes the ghost of the second run, with the
// same input. Any influence of the ghost on the physics would show up as a difference in the code,
// the flips, the entry or the traced parts.
TEST(RoundRecordingSimTest, AGhostBesideTheDiverChangesNothingOfTheJump) {
  ASSERT_TRUE(Sim().IsReady());
  for (const auto& tuck : {app::sim::JumpInput::Tuck{0.1, 0.8}, app::sim::JumpInput::Tuck{0.3, 1.1}}) {
    app::sim::JumpOptions options;
    options.input.tucks = {tuck};
    options.traceParts = true;
    options.settleSeconds = 1.5;
    options.record = std::make_shared<JumpRecord>();
    const app::sim::JumpReport first = Sim().Run(options);
    ASSERT_TRUE(first.judged);
    auto ghosted = options;
    // The copied options still point to the first record, so the second run gets one of its own
    // and does not write into the one the ghost is made from.
    ghosted.record = std::make_shared<JumpRecord>();
    ghosted.ghost = std::make_shared<GhostDive>(GhostDive::FromRecord(*options.record, 0, 0, 0, ResultCode::OK));
    ASSERT_FALSE(ghosted.ghost->frames.empty());
    const app::sim::JumpReport second = Sim().Run(ghosted);
    EXPECT_EQ(second.code, first.code);
    EXPECT_EQ(second.halfFlips, first.halfFlips);
    EXPECT_EQ(second.firstPart, first.firstPart);
    EXPECT_EQ(std::memcmp(&second.entryX, &first.entryX, sizeof(float)), 0);
    EXPECT_TRUE(SameTrace(first, second)) << "the parts moved differently with the ghost on";
  }
}

TEST_F(RoundRecordingTest, ASuccessfulJumpIsOfferedForReplayAndBecomesTheStagesGhost) {
  Stand();
  auto& config = Make("GameConfig").AddComponent<GameConfig>();
  // Stage 2 becomes part of the key under which the ghost is stored, together with the map and the
  // stickman; the loads below use the same three.
  GameplayController& round = ListeningRound(*diver, &config, 2);
  JumpAndEnterUpright();
  ASSERT_EQ(verdicts.size(), 1u);
  ASSERT_TRUE(verdicts[0].record);
  EXPECT_EQ(verdicts[0].code, ResultCode::UNBELIEVABLE);
  EXPECT_TRUE(verdicts[0].isReplayOffered) << "the settings' Replay switch is on by default";
  EXPECT_GT(verdicts[0].record->GetStepCount(), 0u);
  EXPECT_FALSE(GhostStore(*prefs).Load(config.GetcurrentMapID(), 2, diver->stickid))
      << "not before the record is whole";
  // Recording goes on for 50 steps after the judgement, one second at 50 steps a second, and the
  // ghost is stored after that. 1.1 s covers both.
  RunSeconds(1.1);
  const auto judged = verdicts[0].record->FindEvent(JumpRecord::EventKind::JUDGED);
  ASSERT_TRUE(judged);
  EXPECT_EQ(verdicts[0].record->GetStepCount() - judged->step, 50u);
  const auto ghost = GhostStore(*prefs).Load(config.GetcurrentMapID(), 2, diver->stickid);
  ASSERT_TRUE(ghost);
  EXPECT_EQ(ghost->code, ResultCode::UNBELIEVABLE);
  // The next diver of the stage dives beside it; with the switch off it dives alone.
  const int stickid = diver->stickid;
  Scene().Destroy(diver->GetGameObject());
  engine->RunFrames(1);
  Stand();
  // Ghosts are kept per stickman, so the next diver must have the same id for this one to be
  // found.
  ASSERT_EQ(diver->stickid, stickid);
  round.CurrentStage = 2;  // the same stage again (the passed jump moved the run on)
  round.ListenTo(*diver);
  ASSERT_NE(diver->GetGameObject().GetComponent<GhostFigure>(), nullptr);
  DiverControl::Press(*diver);
  engine->RunFrames(3);
  EXPECT_TRUE(diver->GetGameObject().GetComponent<GhostFigure>()->IsDiving());
  EXPECT_TRUE(diver->GetGameObject().GetComponent<GhostFigure>()->PartAt(0, 0.f));
  // The switch has to be off before the round listens to the next diver, since that is when the
  // ghost figure is attached.
  config.SetisGhost(false);
  config.SetisReplay(false);
  Scene().Destroy(diver->GetGameObject());
  engine->RunFrames(1);
  Stand();
  round.ListenTo(*diver);
  EXPECT_EQ(diver->GetGameObject().GetComponent<GhostFigure>(), nullptr);
  JumpAndEnterUpright();
  ASSERT_EQ(verdicts.size(), 2u);
  EXPECT_FALSE(verdicts[1].isReplayOffered);
}

TEST_F(RoundRecordingTest, AFailedJumpMakesNoGhost) {
  Stand();
  GameplayController& round = ListeningRound(*diver);
  TakeOff();
  RunSeconds(0.2);
  diver->Head->OnTriggerEnter(Touch(*stage.water));  // never tucked
  // Waiting past the second of recording after the judgement matters: a check made earlier would
  // find no ghost even for a success.
  RunSeconds(1.2);
  ASSERT_EQ(verdicts.size(), 1u);
  EXPECT_EQ(verdicts[0].code, ResultCode::NOT_TUCKED);
  EXPECT_TRUE(round.recording);
  EXPECT_FALSE(GhostStore(*prefs).Load(0, 0, diver->stickid));
}

TEST_F(RoundRecordingTest, TheNextJumpWaitsWhileAReplayIsOpen) {
  Stand();
  auto& config = Make("GameConfig").AddComponent<GameConfig>();
  GameplayController& round = ListeningRound(*diver, &config);
  round.ControlStickman = diver;
  // While held, StartNewGame is remembered but not carried out. Releasing the hold lets it run
  // within the next frames, without a second call.
  round.HoldNextJump(true);
  round.StartNewGame();
  engine->RunFrames(2);
  EXPECT_TRUE(round.ControlStickman) << "the diver of the replayed jump stays";
  round.HoldNextJump(false);
  engine->RunFrames(2);
  EXPECT_FALSE(round.ControlStickman) << "the due jump started (with no stickman to spawn, none)";
}

TEST_F(RoundRecordingTest, ATwoPlayerSeatRecordsItsJumpsToo) {
  Stand();
  auto& seat = Make("Seat").AddComponent<PlayerController>();
  seat.ListenTo(*diver);
  ASSERT_TRUE(seat.jumpRecord);
  TakeOff();
  RunSeconds(0.5);
  // Half a second is about 25 steps, so asking for more than 20 leaves room for the frames around
  // the take-off.
  EXPECT_GT(seat.jumpRecord->GetStepCount(), 20u);
  EXPECT_TRUE(seat.jumpRecord->FindEvent(JumpRecord::EventKind::TAKE_OFF));
}
