// The props that need no physics: swinging platforms, clouds, backgrounds and the bonus bar.
#include <gtest/gtest.h>

#include "diving/CloudGene.h"
#include "diving/RandomBG.h"
#include "diving/RotatePingpong.h"
#include "diving/RunBonus.h"
#include "engine/ui/Label.h"
#include "engine/view/SpriteRenderer.h"
#include "support/RoundFixture.h"

namespace {

// Turns the z Euler angle into a signed one by taking 360 off anything above 180, so a board
// tilted to 358 reads as -2 and can be compared with the negative tilts below.
float ZAngle(const engine::GameObject& go) {
  float z = go.GetTransform().GetEulerAngles().z;
  return z > 180.f ? z - 360.f : z;
}

using PropsTest = RoundFixture;

// Follows one swing per level through its whole cycle: tilt at once, 0.1 s of waiting, 1 s out, 1
// s back.
TEST_F(PropsTest, SwingTiltsWithTheLevelAndSwingsOnlyOnTheFirstThreeLevels) {
  struct Case {
    int level;
    float tilt;
    float swingDegrees;  // 0: no swing
  };
  // The tilt is -2 degrees times (level + 1), and the swing 0.011 of a full turn times (level +
  // 1). Level 0 thus goes from -2 up by 3.96 to 1.96 degrees, and level 2 from -6 up by 11.88 to
  // 5.88. Levels 3 and 5 must still be at their tilt at both later checks.
  for (Case c : {Case{0, -2.f, 0.011f * 360.f}, Case{1, -4.f, 0.022f * 360.f}, Case{2, -6.f, 0.033f * 360.f},
                 Case{3, -8.f, 0.f}, Case{5, -12.f, 0.f}}) {
    auto& go = Make("Swing");
    auto& swing = go.AddComponent<RotatePingpong>();
    engine->RunFrames(1);
    swing.StartPingPongRotate(c.level);
    // No frame has run since the call, so the tilt has to be set by the call itself and not by the
    // tween.
    EXPECT_NEAR(ZAngle(go), c.tilt, 1e-3f) << "level " << c.level;
    RunSeconds(0.1 + 1.0);  // the wait, then one full leg
    EXPECT_NEAR(ZAngle(go), c.tilt + c.swingDegrees, 1e-2f) << "level " << c.level;
    RunSeconds(1.0);  // and back
    EXPECT_NEAR(ZAngle(go), c.tilt, 1e-2f) << "level " << c.level;
    Scene().Destroy(go);
    engine->RunFrames(1);
  }
}

TEST_F(PropsTest, ANewSwingReplacesTheOldOneEvenDuringItsWait) {
  auto& go = Make("Swing");
  auto& swing = go.AddComponent<RotatePingpong>();
  engine->RunFrames(1);
  swing.StartPingPongRotate(0);
  RunSeconds(0.05);
  // At 0.05 s the first swing is still in its 0.1 s wait. Level 5 does not swing, so a leftover
  // start from level 0 would show as a running tween or as an angle other than -12.
  swing.StartPingPongRotate(5);
  RunSeconds(2.0);
  EXPECT_NEAR(ZAngle(go), -12.f, 1e-3f);
  EXPECT_FALSE(tweens->IsTweening(go));
  // And a swing already running is stopped by the next call.
  swing.StartPingPongRotate(1);
  // 0.1 s of waiting plus half of the first leg: the board is in mid-swing when level 4 takes
  // over.
  RunSeconds(0.6);
  swing.StartPingPongRotate(4);
  RunSeconds(1.5);
  EXPECT_NEAR(ZAngle(go), -10.f, 1e-3f);
}

TEST_F(PropsTest, TheSwingHasTheSameAngleAtTheSameMomentWhateverTheFrameRate) {
  // A diver takes off from the swinging board on a physics step: the board must be where it would be at 90.
  // Every moment here is a whole sixth of a second, where frames at 30, 60, 90 and 144 a second all end.
  engine->RunFrames(90 - engine->GetTime().GetFrameCount() % 90);  // from a whole second of game time
  // With the 0.1 s wait, 1/6 to 5/6 s fall in the first leg, 8/6 and 11/6 s on the way back (1.1
  // to 2.1 s), and 16/6 s after the return.
  const int sixths[] = {1, 3, 5, 8, 11, 16};  // after the swing was started, itself at 1/6 s
  std::vector<std::vector<float>> angles;
  for (int rate : {30, 60, 90, 144}) {
    engine->GetTime().SetTargetFrameRate(rate);
    auto& go = Make("Swing");
    auto& swing = go.AddComponent<RotatePingpong>();
    engine->RunFrames(rate / 6);
    swing.StartPingPongRotate(2);
    std::vector<float> seen;
    int at = 0;
    for (int sixth : sixths) {
      // Runs only the frames since the previous moment. Multiplying before dividing keeps this
      // exact, because each rate is a multiple of 6: from 1/6 to 3/6 s takes 10 frames at 30 and
      // 48 at 144.
      engine->RunFrames((sixth - at) * rate / 6);
      at = sixth;
      seen.push_back(ZAngle(go));
    }
    angles.push_back(seen);
    // Each rate's turn lasts 3 s (1/6 + 16/6 + 1/6), so the next one starts on a step's start as this one did.
    Scene().Destroy(go);
    engine->RunFrames(rate / 6);
  }
  // The run at 30 frames a second is the reference for the other three.
  for (size_t r = 1; r < angles.size(); ++r)
    for (size_t m = 0; m < std::size(sixths); ++m)
      EXPECT_NEAR(angles[r][m], angles[0][m], 1e-4f) << "rate #" << r << ", " << sixths[m] << "/6 s";
  // Without this, a board that never moved would pass, since its angles agree at every rate.
  EXPECT_NE(angles[0][2], angles[0][3]);  // it does swing
}

TEST_F(PropsTest, CloudsAreScatteredOnWholeUnitsOverTheSky) {
  auto& go = Make("Clouds");
  // The clouds are made before the component is added, so they are already children when it
  // scatters them.
  for (int i = 0; i < 200; ++i) Scene().CreateObject("Cloud", &go.GetTransform());
  go.AddComponent<CloudGene>();
  engine->RunFrames(1);
  // Counts the clouds that stand somewhere other than the first one, so it can reach 199 at most.
  // It is not the number of different positions.
  int distinct = 0;
  glm::vec3 first = go.GetTransform().GetChild(0)->GetLocalPosition();
  for (engine::Transform* cloud : go.GetTransform().GetChildren()) {
    const glm::vec3 p = cloud->GetLocalPosition();
    EXPECT_GE(p.x, -150.f);
    EXPECT_LE(p.x, 149.f);
    EXPECT_GE(p.y, -45.f);
    EXPECT_LE(p.y, 149.f);
    EXPECT_EQ(p.x, std::floor(p.x));
    EXPECT_EQ(p.y, std::floor(p.y));
    EXPECT_EQ(p.z, 0.f);
    if (p != first) ++distinct;
  }
  EXPECT_GT(distinct, 150);
}

// Builds backgrounds from bare objects. Picture, water and waves with the same index belong
// together, and indexBG selects all three.
class RandomBGTest : public RoundFixture {
 protected:
  RandomBG& MakeBackground(int pictures, bool automatic) {
    auto& go = Make("Background");
    scene_ = &go;
    Scene().BeginBuild();  // as a template would: fields in place before it wakes up
    auto& bg = go.AddComponent<RandomBG>();
    bg.isAutoRandomBG = automatic;
    for (int i = 0; i < pictures; ++i) {
      bg.BG.emplace_back(&Scene().CreateObject("BG" + std::to_string(i), &go.GetTransform()));
      bg.Water.emplace_back(&Scene().CreateObject("W" + std::to_string(i), &go.GetTransform()));
      bg.objWaters.emplace_back(&Scene().CreateObject("Waves" + std::to_string(i), &go.GetTransform()));
    }
    Scene().EndBuild();
    return bg;
  }
  // Gives the index of the one active object, -1 if none is active and -2 if several are.
  // Comparing it with indexBG therefore also proves that no second object was left on.
  static int ActiveIndex(const std::vector<engine::Ref<engine::GameObject>>& objects) {
    int found = -1;
    for (int i = 0; i < static_cast<int>(objects.size()); ++i)
      if (objects[i]->IsActiveSelf()) {
        if (found != -1) return -2;  // more than one
        found = i;
      }
    return found;
  }
  engine::GameObject* scene_ = nullptr;
};

TEST_F(RandomBGTest, NeverShowsTheSameBackgroundTwiceInARow) {
  RandomBG& bg = MakeBackground(3, false);
  EXPECT_NE(bg.indexBG, -1);  // one change on creation
  int previous = bg.indexBG;
  std::vector<int> seen(3, 0);
  for (int i = 0; i < 300; ++i) {
    bg.Random();
    EXPECT_NE(bg.indexBG, previous);
    previous = bg.indexBG;
    ++seen[bg.indexBG];
    // No frame runs between the changes, so the waves must switch at once, unlike the pictures,
    // which are both active while the old one fades.
    EXPECT_EQ(ActiveIndex(bg.objWaters), bg.indexBG);
  }
  // 300 changes over 3 backgrounds give about 100 each; more than 50 leaves room for chance but
  // catches a lopsided choice.
  for (int count : seen) EXPECT_GT(count, 50);
}

TEST_F(RandomBGTest, TheOldPictureFadesOutInFrontOfTheNewOne) {
  RandomBG& bg = MakeBackground(2, false);
  engine->RunFrames(200);  // the first fade is over
  const int old = bg.indexBG;
  bg.Random();
  const int shown = bg.indexBG;
  engine->RunFrames(1);
  auto* front = bg.BG[old]->GetComponent<engine::SpriteRenderer>();
  auto* back = bg.BG[shown]->GetComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(front && back);
  EXPECT_TRUE(bg.BG[old]->IsActiveSelf());
  // The new picture is opaque from the start, so the old one must be sorted in front or its fade
  // would be hidden.
  EXPECT_GT(front->sortingOrder, back->sortingOrder);
  EXPECT_LT(front->color.a, 1.f);
  EXPECT_GT(front->color.a, 0.9f);
  EXPECT_FLOAT_EQ(back->color.a, 1.f);
  EXPECT_LT(bg.Water[old]->GetComponent<engine::SpriteRenderer>()->color.a, 1.f);
  RunSeconds(1.1);
  EXPECT_FALSE(bg.BG[old]->IsActiveSelf());
  EXPECT_TRUE(bg.BG[shown]->IsActiveSelf());
}

TEST_F(RandomBGTest, AutomaticChangesComeEveryTenSeconds) {
  RandomBG& bg = MakeBackground(4, true);
  // An automatic background shows nothing on creation, while a manual one makes its first change
  // right away.
  EXPECT_EQ(bg.indexBG, -1);
  RunSeconds(9.9);
  EXPECT_EQ(bg.indexBG, -1);
  RunSeconds(0.2);
  const int first = bg.indexBG;
  EXPECT_NE(first, -1);
  // Now at 20.1 s, just past the second change.
  RunSeconds(10.0);
  EXPECT_NE(bg.indexBG, first);
}

TEST_F(RandomBGTest, OneBackgroundIsShownOnceAndNeverChanged) {
  RandomBG& bg = MakeBackground(1, false);
  EXPECT_EQ(bg.indexBG, 0);
  bg.Random();
  EXPECT_EQ(bg.indexBG, 0);
  // With no pictures there is nothing to pick: the index stays -1 and the empty lists must not be
  // indexed.
  RandomBG& none = MakeBackground(0, false);
  none.Random();
  EXPECT_EQ(none.indexBG, -1);
}

// A bar whose pointer travels 6 units in 1 s across five zones.
class RunBonusTest : public RoundFixture {
 protected:
  RunBonusTest() {
    auto& bar = Make("Bar");
    auto& label = Make("Label").AddComponent<engine::Label>();
    auto& pointer = Scene().CreateObject("Pointer", &bar.GetTransform());
    Scene().BeginBuild();
    bonus = &bar.AddComponent<RunBonus>();
    bonus->textBonusCoin = &label;
    bonus->pointer = &pointer;
    bonus->pointerFrom = {-3.f, 0.f, 0.f};
    bonus->pointerTo = {3.f, 0.f, 0.f};
    bonus->runSeconds = 1.f;
    // Zones "2" | "3" | "5" | "3" | "2" over -3..3.
    const char* names[] = {"2", "3", "5", "3", "2"};
    for (int i = 0; i < 5; ++i) {
      auto& zone = Scene().CreateObject(names[i], &bar.GetTransform());
      // Centres run from -2.4 to 2.4 in steps of 1.2, equal to the zone width, so the zones touch
      // without overlapping; the "5" covers -0.6 to 0.6.
      zone.GetTransform().SetPosition({-2.4f + 1.2f * i, 0.f, 0.f});
      zone.GetTransform().SetLocalScale({1.2f, 1.f, 1.f});
      bonus->zones.emplace_back(&zone);
    }
    Scene().EndBuild();
  }
  // The instance pointer outlives the test. Left set, it would make the next test's bar look like
  // a second one, which removes itself.
  ~RunBonusTest() override { RunBonus::instance = nullptr; }
  RunBonus* bonus = nullptr;
};

TEST_F(RunBonusTest, ThePointerRunsOverTheZonesAndTheLastOneMultiplies) {
  EXPECT_EQ(RunBonus::instance, bonus);
  bonus->ActiveRunBonus(12);
  EXPECT_EQ(bonus->GetEarnCoin(), 12);
  RunSeconds(0.5);  // the middle: the "5" zone
  EXPECT_EQ(bonus->currentBonus, 5);
  // 12 coins times the zone's 5.
  EXPECT_EQ(bonus->GetEarnCoinBonus(), 60);
  EXPECT_EQ(bonus->textBonusCoin->GetText(), "+60");
  const glm::vec3 stopped = bonus->pointer->GetTransform().GetPosition();
  // The run would have half a second left, so an unchanged position shows that the pointer really
  // stopped.
  RunSeconds(0.5);
  EXPECT_EQ(bonus->pointer->GetTransform().GetPosition(), stopped);
  EXPECT_EQ(bonus->GetEarnCoinBonus(), 60);
}

TEST_F(RunBonusTest, ZoneNamesAreMultipliersAndASecondBarRemovesItself) {
  bonus->ActiveRunBonus(7);
  // Zones are entered by hand and no frame runs, so the moving pointer cannot change the result: 7
  // times 3 is 21.
  bonus->OnZoneEnter("3");
  EXPECT_EQ(bonus->earnCoinEnd, 21);
  bonus->OnZoneEnter("x2");  // not a number: ignored
  EXPECT_EQ(bonus->earnCoinEnd, 21);
  auto& other = Make("Bar2").AddComponent<RunBonus>();
  EXPECT_EQ(RunBonus::instance, bonus);
  EXPECT_TRUE(other.IsDestroying());
}

}  // namespace
