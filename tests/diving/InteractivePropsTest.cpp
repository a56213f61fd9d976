// The props that take part in the physics: the chair and the motorbike a diver kicks away, the floating crate
// and its reward, the launch pad and the brick spawner.
#include <gtest/gtest.h>

#include "app/StickmanFactory.h"
#include "diving/BoosterJump.h"
#include "diving/Chair.h"
#include "diving/Clickspawn.h"
#include "diving/MotorBike.h"
#include "diving/Stickman.h"
#include "diving/StickmanPart.h"
#include "diving/WoodenBox.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "modes/CrateUI.h"
#include "modes/GameplayController.h"
#include "modes/GameplayController2P.h"
#include "modes/IngameUI.h"
#include "modes/CrateUI.h"
#include "modes/RoundWiring.h"
#include "progress/GameConfig.h"
#include "support/RoundFixture.h"

namespace {

// Many tests call a prop's contact callbacks directly with a hand-made Collision, so each case
// decides which object the prop meets. The real take-off and the crate struck by two parts leave
// the contacts to the physics.
class InteractivePropsTest : public RoundFixture {
 protected:
  // A diver reduced to its torso: enough for the props, which only ask a body part for its diver.
  Stickman& MakeBareDiver() {
    // Nothing wakes up until EndBuild, so the diver already has its Body when its components
    // start.
    Scene().BeginBuild();
    auto& root = Make("Diver");
    auto& torso = Scene().CreateObject("Body", &root.GetTransform());
    auto& body = torso.AddComponent<engine::Rigidbody>();
    // There is no floor under the torso; without gravity it stays put while a test lets time pass.
    body.SetUsingGravity(false);
    torso.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
    auto& part = torso.AddComponent<StickmanPart>();
    auto& diver = root.AddComponent<Stickman>();
    diver.Body = &part;
    Scene().EndBuild();
    return diver;
  }

  // Builds a prop with a 1.4 by 1.2 by 1 box, held still by a kinematic body. The chair tests read
  // a kick from that flag turning off.
  template <typename Prop>
  Prop& MakeProp(const char* name, glm::vec3 at) {
    Scene().BeginBuild();  // as the map factory builds it: placed before it wakes up
    auto& go = Make(name);
    go.SetTag("Ground");
    go.GetTransform().SetPosition(at);
    go.AddComponent<engine::BoxCollider>().SetSize({1.4f, 1.2f, 1.f});
    go.AddComponent<engine::Rigidbody>().SetKinematic(true);
    // Only the motorbike gets a sound source. It starts muted, so a test can tell from the mute
    // flag alone whether the ride turned the sound on.
    if constexpr (std::is_same_v<Prop, MotorBike>) go.AddComponent<engine::AudioSource>().SetMute(true);
    auto& prop = go.AddComponent<Prop>();
    Scene().EndBuild();
    return prop;
  }

  // Names the part's object as the one met, the way a contact does. It keeps a bare pointer, so
  // the part must outlive the call it is passed to.
  static engine::Collision From(StickmanPart& part) { return {&part.GetGameObject(), nullptr}; }
};

TEST_F(InteractivePropsTest, OnlyATakeOffFlatterThanFortyDegreesKicksTheChairAndTheMotorbike) {
  Make("GameConfig").AddComponent<GameConfig>().SetisSound(true);
  Stickman& diver = MakeBareDiver();
  struct Case {
    float angle;
    bool kicked;
  };
  // The limit itself does not count: 40 leaves both props alone and 40.01 kicks both.
  for (Case c : {Case{10.f, false}, Case{40.f, false}, Case{40.01f, true}, Case{75.f, true}}) {
    SCOPED_TRACE("StartJumpZAngle " + std::to_string(c.angle));
    const glm::vec3 at(0.f, 10.f, 0.f);
    Chair& chair = MakeProp<Chair>("Chair", at);
    MotorBike& bike = MakeProp<MotorBike>("MotorBike", at + glm::vec3(5.f, 0.f, 0.f));
    engine->RunFrames(1);
    diver.StartJumpZAngle = c.angle;
    engine::LogCapture log;
    chair.OnCollisionExit(From(*diver.Body));
    bike.OnCollisionExit(From(*diver.Body));
    // At 10 units a second the bike covers 5 in this half second, from X 5 to 0. The 0.12 allowed
    // below is just over one frame's travel at 90 frames a second, 0.11.
    RunSeconds(0.5);
    auto* chairBody = chair.GetGameObject().GetComponent<engine::Rigidbody>();
    EXPECT_EQ(!chairBody->IsKinematic(), c.kicked);
    EXPECT_EQ(log.Contains("hey?"), c.kicked);
    // The chair tips back, away from the sea.
    if (c.kicked) EXPECT_LT(chair.GetTransform().GetPosition().x, at.x - 0.1f);
    else EXPECT_EQ(chair.GetTransform().GetPosition(), at);
    EXPECT_EQ(bike.isMove, c.kicked);
    EXPECT_EQ(!bike.GetGameObject().GetComponent<engine::AudioSource>()->IsMute(), c.kicked);
    // 10 units a second toward -X.
    EXPECT_NEAR(bike.GetTransform().GetPosition().x, 5.f - (c.kicked ? 5.f : 0.f), 0.12f);
    // The next case builds its props in the same places, so these must be gone first; the frame
    // lets the removal take effect.
    Scene().Destroy(chair.GetGameObject());
    Scene().Destroy(bike.GetGameObject());
    engine->RunFrames(1);
  }
}

TEST_F(InteractivePropsTest, TheMotorbikeRidesOffSilentlyWhenTheSoundIsOff) {
  Make("GameConfig").AddComponent<GameConfig>().SetisSound(false);
  Stickman& diver = MakeBareDiver();
  MotorBike& bike = MakeProp<MotorBike>("MotorBike", {0.f, 0.f, 0.f});
  engine->RunFrames(1);
  // Well past the 40 degree limit, so the bike does ride and only the sound setting can keep it
  // mute.
  diver.StartJumpZAngle = 60.f;
  bike.OnCollisionExit(From(*diver.Body));
  EXPECT_TRUE(bike.isMove);
  EXPECT_TRUE(bike.GetGameObject().GetComponent<engine::AudioSource>()->IsMute());
}

TEST_F(InteractivePropsTest, SomethingElseLeavingThePropsLeavesThemAlone) {
  Chair& chair = MakeProp<Chair>("Chair", {0.f, 0.f, 0.f});
  MotorBike& bike = MakeProp<MotorBike>("MotorBike", {5.f, 0.f, 0.f});
  // A ball has no StickmanPart, so the props find no diver whose angle they could ask for.
  auto& ball = Make("Ball");
  engine->RunFrames(1);
  chair.OnCollisionExit({&ball, nullptr});
  bike.OnCollisionExit({&ball, nullptr});
  EXPECT_TRUE(chair.GetGameObject().GetComponent<engine::Rigidbody>()->IsKinematic());
  EXPECT_FALSE(bike.isMove);
}

// The whole road: a real diver stands on the chair, takes off (the arrow starts 45 degrees from straight up,
// flatter than 40), the chair tips; the diver's next entry into FREE stands it up again.
TEST_F(InteractivePropsTest, ARealTakeOffTipsTheChairAndEnteringFreePutsItBack) {
  auto prefab = app::StickmanFactory::Load(*resources, 0);
  auto catalog = resources->LoadJson("TuckData");
  ASSERT_TRUE(prefab && catalog);
  auto& floor = Make("Platform");
  floor.SetTag("Ground");
  // The platform's top lies at Y 0 (-0.5 plus half its height of 1). The chair, 1.2 high and
  // centred at 0.6, stands right on it.
  floor.GetTransform().SetPosition({-3.f, -0.5f, 0.f});
  floor.AddComponent<engine::BoxCollider>().SetSize({10.f, 1.f, 6.f});
  const glm::vec3 chairAt(0.f, 0.6f, 0.f);
  Chair& chair = MakeProp<Chair>("Chair", chairAt);
  MotorBike& bike = MakeProp<MotorBike>("MotorBike", {-6.f, 0.6f, 0.f});
  engine->RunFrames(1);

  // The spawn point is at Y 1.205, just 0.005 above the chair's top at 1.2, so the diver comes to
  // rest on the chair and not on the platform.
  Stickman* diver = app::StickmanFactory::Spawn(Scene(), *prefab, chairAt + glm::vec3(0.f, 0.605f, 0.f));
  ASSERT_TRUE(diver);
  diver->currentTuck = StickmanTuckData::FromCatalogRow((*catalog)[0]);
  diver->RemoveAnchor();
  diver->ChangeState(FREE, 1.f);
  // Time to settle on the chair: the kick comes from a contact ending, so there has to be one
  // first.
  RunSeconds(0.5);
  diver->ChangeState(PREPARE, 1.f);
  RunSeconds(0.1);
  diver->ChangeState(FLYING, 1.f);
  // Checks the premise: at 40 or less the chair would rightly stay, and the checks below would
  // blame the wrong thing.
  ASSERT_GT(diver->StartJumpZAngle, 40.f);
  RunSeconds(1.0);
  auto* chairBody = chair.GetGameObject().GetComponent<engine::Rigidbody>();
  EXPECT_FALSE(chairBody->IsKinematic());
  EXPECT_GT(glm::length(chair.GetTransform().GetPosition() - chairAt), 0.1f);
  bike.isMove = true;  // as if an earlier jump had started it
  RunSeconds(0.5);

  // No frame runs between this call and the checks, so the props must be reset inside ChangeState.
  // Positions are compared exactly: the starting place is put back, not approached.
  diver->ChangeState(FREE, 1.f);
  EXPECT_TRUE(chairBody->IsKinematic());
  EXPECT_EQ(chair.GetTransform().GetPosition(), chairAt);
  // An angle worked out from a quaternion carries rounding error near zero, hence the tolerance.
  EXPECT_NEAR(glm::angle(chair.GetTransform().GetRotation()), 0.f, 1e-4f);
  EXPECT_FALSE(bike.isMove);
  EXPECT_EQ(bike.GetTransform().GetPosition(), glm::vec3(-6.f, 0.6f, 0.f));
  EXPECT_TRUE(bike.GetGameObject().GetComponent<engine::AudioSource>()->IsMute());
}

class CrateTest : public InteractivePropsTest {
 protected:
  // The panel starts hidden so that a reward can be seen to open it. The round is connected to the
  // interface before EndBuild wakes it.
  CrateTest() {
    auto& panel = Make("CrateUI");
    crateUI = &panel.AddComponent<CrateUI>();
    panel.SetActive(false);
    ui = &Make("IngameUI").AddComponent<IngameUI>();
    ui->CrateUI = crateUI;
    Scene().BeginBuild();
    round = &Make("GameplayController").AddComponent<GameplayController>();
    RoundWiring::Connect(*round, *ui);
    Scene().EndBuild();
  }
  WoodenBox& MakeCrate(glm::vec3 at) {
    Scene().BeginBuild();
    auto& go = Make("Crate");
    go.GetTransform().SetPosition(at);
    go.AddComponent<engine::BoxCollider>().SetSize({1.6f, 1.6f, 1.6f});
    go.AddComponent<engine::Rigidbody>().SetKinematic(true);
    auto& crate = go.AddComponent<WoodenBox>();
    Scene().EndBuild();
    round->ListenTo(crate);  // as the round does with the crates of the site it loads
    return crate;
  }
  CrateUI* crateUI = nullptr;
  IngameUI* ui = nullptr;
  GameplayController* round = nullptr;
};

// Two parts fall onto the crate side by side and strike it in the same physics step.
TEST_F(CrateTest, ACrateStruckByTwoPartsAtOnceRewardsOnce) {
  WoodenBox& crate = MakeCrate({0.f, 0.f, 0.f});
  Stickman& diver = MakeBareDiver();
  Scene().BeginBuild();
  std::vector<StickmanPart*> parts;
  for (float x : {-0.4f, 0.4f}) {
    auto& limb = Scene().CreateObject("Limb", &diver.GetTransform());
    limb.GetTransform().SetPosition({x, 1.5f, 0.f});
    limb.AddComponent<engine::Rigidbody>();
    limb.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
    parts.push_back(&limb.AddComponent<StickmanPart>());
  }
  Scene().EndBuild();
  for (StickmanPart* part : parts) part->Stickman = &diver;
  RunSeconds(1.0);
  EXPECT_EQ(crateUI->showCount, 1);
  EXPECT_TRUE(crateUI->GetGameObject().IsActiveSelf());
  // The crate is switched off, not destroyed, so the reference stays valid for the late touch
  // below.
  EXPECT_FALSE(crate.GetGameObject().IsActiveSelf());
  // And a part touching it again later finds it gone.
  crate.OnCollisionEnter(From(*parts[0]));
  EXPECT_EQ(crateUI->showCount, 1);
}

TEST_F(CrateTest, TheRewardIsTenToTwentyCoinsAndOnlyABodyPartOpensIt) {
  Stickman& diver = MakeBareDiver();
  auto& ball = Make("Ball");
  std::set<int> amounts;
  for (int i = 0; i < 300; ++i) {
    // The crates stand far from the torso at the origin and no frame runs in this loop, so only
    // the two calls below reach them.
    WoodenBox& crate = MakeCrate({0.f, 0.f, 100.f + i});
    crate.OnCollisionEnter({&ball, nullptr});
    ASSERT_TRUE(crate.GetGameObject().IsActiveSelf());
    crate.OnCollisionEnter(From(*diver.Body));
    amounts.insert(crateUI->currNumCoin);
  }
  EXPECT_EQ(crateUI->showCount, 300);
  EXPECT_EQ(*amounts.begin(), 10);
  EXPECT_EQ(*amounts.rbegin(), 20);
  // Ten to twenty inclusive is 11 values. If the draw is even, the chance that 300 crates miss
  // some value is about 11 * (10/11)^300, or 4 in a million million.
  EXPECT_EQ(amounts.size(), 11u);
}

// In the two-player scene the crate opens the two-player controller's panel; with no round listening it only
// disappears.
TEST_F(InteractivePropsTest, WithoutTheOnePlayerRoundTheCrateUsesTheTwoPlayerPanelOrNone) {
  Stickman& diver = MakeBareDiver();
  auto makeCrate = [&](float z) -> WoodenBox& {
    Scene().BeginBuild();
    auto& go = Make("Crate");
    go.GetTransform().SetPosition({0.f, 0.f, z});
    go.AddComponent<engine::BoxCollider>();
    auto& crate = go.AddComponent<WoodenBox>();
    Scene().EndBuild();
    return crate;
  };
  // No round has called ListenTo for this crate, so the touch has nobody to reward it and must
  // still remove the crate.
  WoodenBox& alone = makeCrate(0.f);
  alone.OnCollisionEnter(From(*diver.Body));
  EXPECT_FALSE(alone.GetGameObject().IsActiveSelf());

  auto& panel = Make("CrateUI2P");
  auto* crateUI = &panel.AddComponent<CrateUI>();
  auto* ui = &Make("IngameUI").AddComponent<IngameUI>();
  ui->CrateUI = crateUI;
  Scene().BeginBuild();
  auto& round = Make("GameplayController2P").AddComponent<GameplayController2P>();
  RoundWiring::Connect(round, *ui);
  Scene().EndBuild();
  WoodenBox& crate = makeCrate(10.f);
  round.ListenTo(crate);
  crate.OnCollisionEnter(From(*diver.Body));
  EXPECT_EQ(crateUI->showCount, 1);
  EXPECT_GE(crateUI->currNumCoin, 10);
  EXPECT_LE(crateUI->currNumCoin, 20);
  EXPECT_FALSE(crate.GetGameObject().IsActiveSelf());
}

TEST_F(InteractivePropsTest, TheLaunchPadPushesADiverThatEntersOrStrikesIt) {
  Stickman& diver = MakeBareDiver();
  auto& pad = Make("Booster").AddComponent<BoosterJump>();
  auto& ball = Make("Ball");
  std::vector<glm::vec3> impulses;
  diver.forceListener = [&](const Stickman::AppliedForce& f) {
    if (!f.isTorque && f.mode == engine::ForceMode::Impulse) impulses.push_back(f.value);
  };
  engine->RunFrames(1);
  {
    engine::LogCapture log;
    pad.OnTriggerEnter({&ball, nullptr});
    pad.OnCollisionEnter({&ball, nullptr});
    // Three times the pad's delay of 0.1 s, so a push that was merely late would still be caught.
    RunSeconds(0.3);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(impulses.empty());
  }
  struct Case {
    bool trigger;
    const char* line;
  };
  for (Case c : {Case{true, "OnTriggerEnter add force"}, Case{false, "OnCollisionEnter add force"}}) {
    engine::LogCapture log;
    impulses.clear();
    if (c.trigger) pad.OnTriggerEnter(From(*diver.Body));
    else pad.OnCollisionEnter(From(*diver.Body));
    EXPECT_TRUE(log.Contains(c.line));
    RunSeconds(0.05);
    EXPECT_TRUE(impulses.empty());  // the push comes 0.1 s later
    // 0.05 + 0.1 = 0.15 s after the touch, past the delay. The single push goes toward +X, the
    // sea, and up.
    RunSeconds(0.1);
    ASSERT_EQ(impulses.size(), 1u);
    EXPECT_NEAR(impulses[0].x, 900.f, 1e-3f);
    EXPECT_NEAR(impulses[0].y, 1500.f, 1e-3f);
    RunSeconds(0.3);
  }
}

TEST_F(InteractivePropsTest, EveryClickDropsOneBrickUnderThePointerForOnePointFourSeconds) {
  auto& cam = Make("Camera");
  cam.SetTag(engine::Camera::MainCameraTag);
  // With an orthographic camera the middle of the screen maps to the camera's own X and Y, so the
  // brick is due at (5, 2); its Z must be 0, not the camera's -10.
  cam.GetTransform().SetPosition({5.f, 2.f, -10.f});
  cam.AddComponent<engine::Camera>().SetOrthographicSize(10.f);
  Scene().BeginBuild();
  auto& spawner = Make("Spawner").AddComponent<Clickspawn>();
  spawner.Brick = {"Brick", [](engine::GameObject& root) {
                     root.GetTransform().SetEulerAngles({0.f, 0.f, 30.f});
                     root.AddComponent<engine::BoxCollider>();
                     // Without gravity the brick is still at its starting place when it is
                     // measured ten frames later.
                     root.AddComponent<engine::Rigidbody>().SetUsingGravity(false);
                   }};
  Scene().EndBuild();
  engine->RunFrames(1);
  auto bricks = [&] {
    std::vector<engine::GameObject*> found;
    for (auto* body : Scene().FindObjectsOfType<engine::Rigidbody>())
      if (body->GetGameObject().GetName() == "Brick") found.push_back(&body->GetGameObject());
    return found;
  };
  // The pointer at the middle of the screen, pressed and held: one brick, not one a frame.
  engine->GetInput().Push({engine::InputEvent::Type::MouseDown, 0, {640.f, 360.f}});
  engine->RunFrames(10);
  auto dropped = bricks();
  ASSERT_EQ(dropped.size(), 1u);
  engine::GameObject& brick = *dropped[0];
  EXPECT_NEAR(brick.GetTransform().GetPosition().x, 5.f, 1e-3f);
  EXPECT_NEAR(brick.GetTransform().GetPosition().y, 2.f, 1e-3f);
  EXPECT_NEAR(brick.GetTransform().GetPosition().z, 0.f, 1e-3f);
  EXPECT_NEAR(brick.GetTransform().GetEulerAngles().z, 30.f, 1e-3f);
  const glm::vec3 scale = brick.GetTransform().GetLocalScale();
  EXPECT_GE(scale.x, 0.4f);
  EXPECT_LE(scale.x, 0.8f);
  EXPECT_FLOAT_EQ(scale.y, 0.24f);
  EXPECT_FLOAT_EQ(scale.z, 0.4f);
  // The mass follows the front area times 5: a brick 0.6 wide weighs 0.6 * 0.24 * 5 = 0.72.
  EXPECT_NEAR(brick.GetComponent<engine::Rigidbody>()->GetMass(), scale.x * scale.y * 5.f, 1e-5f);
  engine->GetInput().Push({engine::InputEvent::Type::MouseUp, 0, {640.f, 360.f}});
  engine->GetInput().Push({engine::InputEvent::Type::MouseDown, 1, {640.f, 360.f}});  // not the primary button
  // The ten frames above took about 0.11 s, so this reaches 1.31 s, short of 1.4, and the next
  // wait reaches 1.61. One brick here also shows that the second button dropped none.
  RunSeconds(1.2);
  EXPECT_EQ(bricks().size(), 1u);
  RunSeconds(0.3);
  EXPECT_TRUE(bricks().empty());
}

}  // namespace
