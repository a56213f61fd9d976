// The replay screen: offered by a verdict, opened by its button or the key R, it shows the record's poses on
// the diver's parts (the bodies stay where the physics has them), holds at the entry with its explanation,
// and closes by the key R again or its button, telling the round both ways.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cstring>
#include <memory>

#include "diving/DiveRecorder.h"
#include "diving/DiverFixture.h"
#include "diving/DrawnPose.h"
#include "diving/JumpRecord.h"
#include "modes/JumpVerdict.h"
#include "modes/UIReplay.h"

namespace {

class UIReplayTest : public DiverFixture {
 protected:
  // A crouch, a take-off and an upright head-first entry, recorded to a second after the judgement.
  void RecordJump() {
    Stand();
    recorder = &diver->GetGameObject().AddComponent<DiveRecorder>();
    recorder->Watch(*diver, record);
    TakeOff();
    RunSeconds(0.3);
    diver->Body->GetTransform().SetRotation(glm::angleAxis(0.f, glm::vec3(0.f, 0.f, 1.f)));
    diver->IsTuckPressed = true;
    diver->Head->OnTriggerEnter(Touch(*stage.water));
    RunSeconds(1.2);
    ASSERT_TRUE(recorder->IsComplete());
  }
  void PressR() {
    engine::InputEvent e;
    e.type = engine::InputEvent::Type::KeyDown;
    e.key = engine::Key::R;
    engine->GetInput().Push(e);
    engine->RunFrames(1);
    e.type = engine::InputEvent::Type::KeyUp;
    engine->GetInput().Push(e);
    engine->RunFrames(1);
  }
  JumpVerdict Verdict(bool offered) {
    JumpVerdict v;
    v.code = 6;
    v.isWin = true;
    v.record = record;
    v.diver = diver;
    v.isReplayOffered = offered;
    return v;
  }
  DrawnPose* Drawn(std::size_t part) { return diver->GetParts()[part]->GetGameObject().GetComponent<DrawnPose>(); }

  std::shared_ptr<JumpRecord> record = std::make_shared<JumpRecord>();
  DiveRecorder* recorder = nullptr;
};

}  // namespace

TEST_F(UIReplayTest, TheKeyROpensTheOfferedReplayOnTheDiversPartsAndClosesIt) {
  RecordJump();
  auto& replay = Make("Screens").AddComponent<UIReplay>();
  int opened = 0, closed = 0;
  replay.onOpened.Add([&] { ++opened; });
  replay.onClosed.Add([&] { ++closed; });
  replay.Offer(Verdict(false));
  PressR();
  EXPECT_FALSE(replay.IsOpen()) << "the settings turned the offer off";
  replay.Offer(Verdict(true));
  const glm::vec3 bodyBefore = diver->Body->GetTransform().GetPosition();
  PressR();
  ASSERT_TRUE(replay.IsOpen());
  EXPECT_EQ(opened, 1);
  // Played on from the crouch: the drawn torso is the record's, the body is where the physics left it.
  ASSERT_NE(Drawn(0), nullptr);
  ASSERT_TRUE(Drawn(0)->pose);
  EXPECT_EQ(Drawn(0)->pose->position, replay.GetPlayer()->GetPose(0).position);
  EXPECT_NE(Drawn(0)->pose->position, diver->Body->GetTransform().GetPosition());
  EXPECT_LT(glm::distance(diver->Body->GetTransform().GetPosition(), bodyBefore), 1.f)
      << "the floating diver is not moved by the replay";
  PressR();
  EXPECT_FALSE(replay.IsOpen());
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(Drawn(0)->pose) << "drawn where its body is again";
}

TEST_F(UIReplayTest, ItHoldsAtTheEntryWithTheExplanationAndScrubsAlongTheTimeline) {
  RecordJump();
  auto& replay = Make("Screens").AddComponent<UIReplay>();
  replay.Open(record, *diver, 0);
  ASSERT_TRUE(replay.IsOpen());
  EXPECT_EQ(replay.SpeedText(), "1x");
  replay.CycleSpeed();
  EXPECT_EQ(replay.SpeedText(), "1/8x");
  replay.CycleSpeed();
  EXPECT_EQ(replay.SpeedText(), "1/4x");
  EXPECT_FALSE(replay.GetExplanation());
  const auto contact = record->FindEvent(JumpRecord::EventKind::FIRST_CONTACT);
  ASSERT_TRUE(contact);
  for (int i = 0; i < 90 * 20 && !replay.GetExplanation(); ++i) engine->RunFrames(1);
  ASSERT_TRUE(replay.GetExplanation());
  EXPECT_EQ(replay.GetPlayer()->GetStep(), contact->step);
  EXPECT_EQ(replay.GetExplanation()->Sentence(),
            "0\u00b0 from vertical, head first: UNBELIEVABLE!; the best grade there is");
  // The head touched first: it alone is highlighted while the replay holds.
  for (std::size_t part = 0; part < JumpRecord::PART_COUNT; ++part)
    EXPECT_EQ(Drawn(part)->isHighlighted, part == 1) << "part " << part;
  // Scrubbing back and forth shows the record at the place, paused or not.
  replay.TogglePause();
  for (double f : {0.8, 0.2, 0.5}) {
    replay.Scrub(f);
    engine->RunFrames(1);
    EXPECT_NEAR(replay.GetPlayer()->GetFraction(), f, 1e-9);
    const auto index = static_cast<std::size_t>(replay.GetPlayer()->GetStep());
    if (replay.GetPlayer()->GetStep() == static_cast<double>(index))
      EXPECT_EQ(std::memcmp(&Drawn(3)->pose->position, &record->GetStep(index)[3].position, sizeof(glm::vec3)), 0);
  }
  // The diver gone (the scene moved on), the replay closes by itself.
  Scene().Destroy(diver->GetGameObject());
  engine->RunFrames(2);
  EXPECT_FALSE(replay.IsOpen());
}
