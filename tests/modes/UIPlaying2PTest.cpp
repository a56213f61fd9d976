// The two-player overlay's result mark: shared by both players, the latest judged jump replaces it, and it hides
// by itself (1 s after a success, 2 s after a failure).
#include "modes/UIPlaying2P.h"

#include <gtest/gtest.h>

#include "support/GameFixture.h"

namespace {

// Checks when the overlay's marks, tutorial and back button show and hide, and how its numbers are
// written. The fixture builds the overlay as a small object tree, hides both marks and runs at 100
// frames a second, so that RunSeconds can turn times into frame counts. Each timed test then looks
// shortly before and after a hide is due.
class UIPlaying2PTest : public GameFixture {
 protected:
  void SetUp() override {
    engine->GetTime().SetTargetFrameRate(100);
    auto& scene = engine->GetScene();
    scene.BeginBuild();
    auto& panel = scene.CreateObject("UIPlaying2P");
    overlay = &panel.AddComponent<UIPlaying2P>();
    // The marks' labels are children of ResultOK and the names are children of Tutorial, so hiding
    // a parent takes its texts along.
    ok = &scene.CreateObject("ResultOK", &panel.GetTransform());
    fail = &scene.CreateObject("ResultFail", &panel.GetTransform());
    overlay->ResultOK = ok;
    overlay->ResultFail = fail;
    overlay->lbFlips = &scene.CreateObject("lbFlips", &ok->GetTransform()).AddComponent<engine::Label>();
    overlay->lbEntry = &scene.CreateObject("lbEntry", &ok->GetTransform()).AddComponent<engine::Label>();
    tutorial = &scene.CreateObject("Tutorial", &panel.GetTransform());
    back = &scene.CreateObject("BackButton", &panel.GetTransform());
    overlay->Tutorial = tutorial;
    overlay->BackButton = back;
    overlay->lbTimeRun = &scene.CreateObject("lbTimeRun", &panel.GetTransform()).AddComponent<engine::Label>();
    overlay->lbP1Name = &scene.CreateObject("lbP1Name", &tutorial->GetTransform()).AddComponent<engine::Label>();
    overlay->lbP2Name = &scene.CreateObject("lbP2Name", &tutorial->GetTransform()).AddComponent<engine::Label>();
    scene.EndBuild();
    // Both marks start hidden, so one seen active later was shown by the test's own call.
    overlay->HideNoti();
    engine->RunFrames(1);
  }
  // Adding 0.5 rounds to the nearest frame: a product a hair under 110 still runs 110 frames
  // instead of 109.
  void RunSeconds(float seconds) { engine->RunFrames(static_cast<int>(seconds * 100.f + 0.5f)); }

  UIPlaying2P* overlay = nullptr;
  engine::GameObject* ok = nullptr;
  engine::GameObject* fail = nullptr;
  engine::GameObject* tutorial = nullptr;
  engine::GameObject* back = nullptr;
};

// The tutorial keeps its own 3 s whatever the marks do: a jump judged in the first seconds neither hides it
// early nor leaves it up.
TEST_F(UIPlaying2PTest, TheTutorialsHideIsKeptApartFromTheMarks) {
  // The tutorial is due to hide at 3 s. The success shown at 1 s is gone by 2.1 s, the failure
  // shown then lasts to 4.1 s, and the last look at 3.1 s falls between the tutorial's hide and
  // the failure's.
  overlay->Show("ANNA", "BEN");
  EXPECT_TRUE(tutorial->IsActiveSelf());
  EXPECT_TRUE(back->IsActiveSelf());
  EXPECT_EQ(overlay->lbP1Name->GetText(), "ANNA");
  EXPECT_EQ(overlay->lbP2Name->GetText(), "BEN");
  RunSeconds(1.f);
  overlay->ShowNotiOK(1.f, 1.f);
  RunSeconds(1.1f);
  EXPECT_FALSE(ok->IsActiveSelf());
  EXPECT_TRUE(tutorial->IsActiveSelf()) << "the mark's hide does not take the tutorial";
  overlay->ShowNotiFail();
  RunSeconds(1.f);
  EXPECT_FALSE(tutorial->IsActiveSelf()) << "3 s after it showed, marks or not";
  EXPECT_TRUE(fail->IsActiveSelf());
}

TEST_F(UIPlaying2PTest, TheTimeLeftHasTwoDigitsAndTheBackButtonGoesAtAPress) {
  struct Case {
    int left;
    const char* text;
  };
  // Below 10 a zero is put in front, and a negative time is shown as 00 rather than with a sign.
  for (const Case& c : {Case{90, "90"}, Case{30, "30"}, Case{5, "05"}, Case{0, "00"}, Case{-1, "00"}}) {
    overlay->ShowTimeRun(c.left);
    EXPECT_EQ(overlay->lbTimeRun->GetText(), c.text) << c.left;
  }
  overlay->Show("A", "B");
  overlay->HideBackButton();
  EXPECT_FALSE(back->IsActiveSelf());
}

TEST_F(UIPlaying2PTest, ASuccessShowsFlipsAndEntryWithOneDecimalForASecond) {
  // 1.25 is exact in binary, so it is a true half: rounding halves to even would show 1.2.
  overlay->ShowNotiOK(5.5f, 1.25f);
  EXPECT_TRUE(ok->IsActiveSelf());
  EXPECT_FALSE(fail->IsActiveSelf());
  EXPECT_EQ(overlay->lbFlips->GetText(), "5.5");
  EXPECT_EQ(overlay->lbEntry->GetText(), "1.3") << "halves round away from zero";
  RunSeconds(0.9f);
  EXPECT_TRUE(ok->IsActiveSelf());
  RunSeconds(0.2f);
  EXPECT_FALSE(ok->IsActiveSelf());
}

TEST_F(UIPlaying2PTest, AFailureShowsItsMarkForTwoSecondsAndTheNextJumpReplacesIt) {
  overlay->ShowNotiFail();
  EXPECT_FALSE(ok->IsActiveSelf());
  EXPECT_TRUE(fail->IsActiveSelf());
  RunSeconds(1.5f);
  EXPECT_TRUE(fail->IsActiveSelf());
  // The failure from 0 s was due to hide at 2 s, the success from 1.5 s at 2.5 s. The looks at 2.2
  // s and 2.6 s show that the old hide was dropped and the new one kept; a leftover one would cut
  // the success short at 2 s.
  overlay->ShowNotiOK(2.f, 1.f);  // the other player's jump: the failure's hiding no longer applies
  EXPECT_FALSE(fail->IsActiveSelf());
  EXPECT_EQ(overlay->lbEntry->GetText(), "1.0");
  RunSeconds(0.7f);
  EXPECT_TRUE(ok->IsActiveSelf()) << "the failure's 2 s ran out, the success has its own second";
  RunSeconds(0.4f);
  EXPECT_FALSE(ok->IsActiveSelf());
  EXPECT_FALSE(fail->IsActiveSelf());
}

TEST(UIPlaying2PFormat, OneDecimalRoundsHalvesAwayFromZero) {
  struct Case {
    float value;
    const char* text;
  };
  // A half moves away from zero on both sides, 1.25 to 1.3 and -0.25 to -0.3, while 0.04 and 4/3
  // simply go to the nearest tenth.
  for (const Case& c : {Case{0.f, "0.0"}, Case{1.5f, "1.5"}, Case{1.25f, "1.3"}, Case{4.f / 3.f, "1.3"},
                        Case{10.f, "10.0"}, Case{0.04f, "0.0"}, Case{-0.25f, "-0.3"}})
    EXPECT_EQ(UIPlaying2P::OneDecimal(c.value), c.text) << c.value;
}

}  // namespace
