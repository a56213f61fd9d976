// Stickman tells whoever created it what happens, and needs nobody above it: a diver stands, jumps and is judged
// in a scene with no round controller, no screens and no player data, and its events carry the whole story.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "DiverFixture.h"
#include "common/ResultCode.h"
#include "modes/GameplayController.h"
#include "modes/IngameUI.h"
#include "progress/GameData.h"

namespace {

// Records what a diver's events report, so that tests can compare the story they tell with the
// diver's own fields.
class StickmanEventsTest : public DiverFixture {
 protected:
  // Call it after Stand(), so that the first standing entry is not recorded. The handlers keep
  // references to the fixture and the diver, so both must still exist whenever an event is raised.
  void Listen(Stickman& d) {
    d.onStateChanged.Add([this](StickmanState from, StickmanState to) { changes.emplace_back(from, to); });
    d.onJudged.Add([this, &d](int code, const std::string& firstPart, glm::vec3 torso) {
      ++judged;
      heard = {code, firstPart, torso};
      EXPECT_EQ(torso, d.Body->GetTransform().GetPosition()) << "the torso where the judgement found it";
    });
    d.onHalfFlip.Add([this](float flips) { halfFlips.push_back(flips); });
  }

  struct Judgement {
    int code = 99;
    std::string firstPart;
    glm::vec3 torso{0.f};
  };
  std::vector<std::pair<StickmanState, StickmanState>> changes;
  // Each entry is the running total in whole flips, not the step: 0.5, 1.0, 1.5.
  std::vector<float> halfFlips;
  Judgement heard;
  int judged = 0;
};

TEST_F(StickmanEventsTest, ADiverAloneJumpsAndIsJudgedThroughItsEvents) {
  Stickman& d = Stand();
  ASSERT_EQ(GameplayController::instance, nullptr);
  ASSERT_EQ(GameData::instance, nullptr);
  ASSERT_TRUE(Scene().FindObjectsOfType<IngameUI>(true).empty());
  Listen(d);
  d.ChangeState(FREE, 1.f);  // a new trick while standing: the standing entry again
  TakeOff();
  d.ChangeState(TUCKING, 1.f);
  RunSeconds(0.6);
  d.ChangeState(FLYING, 1.f);
  // Long enough for the fall, the judgement and the change to DONEJUMP that closes the expected
  // list.
  RunSeconds(8.0);

  // FREE to FREE is listed because entering the same state again still raises the event. PREPARE
  // and the first FLYING come from TakeOff().
  const std::vector<std::pair<StickmanState, StickmanState>> expected = {
      {FREE, FREE}, {FREE, PREPARE}, {PREPARE, FLYING}, {FLYING, TUCKING}, {TUCKING, FLYING}, {FLYING, DONEJUMP}};
  EXPECT_EQ(changes, expected);
  ASSERT_EQ(judged, 1) << "one judgement per jump";
  EXPECT_EQ(heard.code, d.resultCode);
  EXPECT_EQ(heard.firstPart, d.FirstPartHitWater);
  EXPECT_FALSE(heard.firstPart.empty());
  EXPECT_GE(heard.code, ResultCode::LOWEST);
  EXPECT_LE(heard.code, ResultCode::HIGHEST);
  ASSERT_FALSE(halfFlips.empty()) << "a tucked frontflip turns";
  EXPECT_FLOAT_EQ(halfFlips.back(), d.tempFlip);
  // The totals must climb by exactly one half flip, so a skipped or repeated report fails here.
  for (size_t i = 0; i < halfFlips.size(); ++i) EXPECT_FLOAT_EQ(halfFlips[i], 0.5f * static_cast<float>(i + 1));
}

TEST_F(StickmanEventsTest, TheJudgementIsRaisedAfterTheCodeIsKeptAndBeforeTheJumpEnds) {
  Stickman& d = Stand();
  Listen(d);
  // These checks run inside the event itself, the only moment when the code is already stored but
  // the state has not yet moved on.
  d.onJudged.Add([&](int code, const std::string&, glm::vec3) {
    EXPECT_TRUE(d.isJudged);
    EXPECT_EQ(d.resultCode, code);
    EXPECT_NE(d.stickState, DONEJUMP);
  });
  TakeOff();
  RunSeconds(0.1);
  d.IsTuckPressed = true;
  // The contact is passed in directly and no frame follows, so the judgement has to happen within
  // this call.
  d.Head->OnTriggerEnter(Touch(*stage.water));
  ASSERT_EQ(judged, 1);
  EXPECT_EQ(heard.firstPart, "Head");
  d.Body->OnTriggerEnter(Touch(*stage.water));
  EXPECT_EQ(judged, 1) << "a second contact judges nothing";
}

}  // namespace
