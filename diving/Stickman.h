#pragma once
// The diver: a ragdoll of twelve StickmanParts joined by spring-driven hinges, plus an aiming arrow. Lives on
// the root object of a stickman template for one jump. Its state machine (ChangeState) moves it from standing
// through the crouch, the take-off, the flight and the tuck to the judged entry.
//
// The class is split by concept over several files: Stickman.cpp (creation, states, frame and step, anchoring),
// StickmanPoses.cpp (standing, crouching, flight, tuck and water poses), StickmanFlight.cpp (arrow, take-off,
// gainer, booster, torque, flip counting) and StickmanJudgement.cpp (CheckWin, CheckEndGame).
//
// The diver calls nothing above it: it tells whoever created it (the round controller, a two-player seat, a
// tool or a test) through its events, and they decide what a new state or a judgement means for the round.
#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "diving/StickmanState.h"
#include "diving/StickmanTuckData.h"
#include "engine/core/Core.h"
#include "engine/physics/Physics.h"

class StickmanPart;
class PlayerController;

class Stickman : public engine::Component {
 public:
  // Every force and torque the diver applies, as it applies it (tools and tests watch the physics through it).
  struct AppliedForce {
    const StickmanPart* part = nullptr;
    bool isTorque = false;
    glm::vec3 value{0.f};
    engine::ForceMode mode = engine::ForceMode::Force;
  };

  static constexpr float kIdleSpeed = 3.f;    // units/s: slower than this the torso counts as lying still
  static constexpr float kIdleLimit = 5.f;    // s of lying still before a jump without contact is judged
  static constexpr int kEndContacts = 11;     // more counted contacts than this end the jump

  engine::Ref<PlayerController> controller;  // the two-player seat that owns it; absent in the one-player scene
  int stickid = 0;
  int mass = 5;          // jump rating shown in the stickman list; no physical effect
  int acceleration = 5;  // rotation rating; also sets accleS
  int difficulty = 0;
  float partSpring = 5000.f;
  float partDamper = 250.f;
  StickmanPart* Body = nullptr;
  StickmanPart* Head = nullptr;
  StickmanPart* ArmRU = nullptr;
  StickmanPart* ArmRL = nullptr;
  StickmanPart* ArmLU = nullptr;
  StickmanPart* ArmLL = nullptr;
  StickmanPart* LegRU = nullptr;
  StickmanPart* LegRL = nullptr;
  StickmanPart* FootR = nullptr;
  StickmanPart* LegLU = nullptr;
  StickmanPart* LegLL = nullptr;
  StickmanPart* FootL = nullptr;
  engine::Transform* arrowStart = nullptr;  // shown only while preparing
  engine::Transform* arrowEnd = nullptr;    // arrowEnd - arrowStart is the aiming direction
  engine::Ref<engine::FixedJoint> ItemHolding;  // on the held prop, fastening it to a hand; may be absent
  StickmanState stickState = DONEJUMP;
  int Trick = 0;
  float _jumpForce = 450.f;
  bool headDown = false;
  bool bellyDown = false;
  bool backDown = false;
  int _onwatercount = 0;
  float body_rotation = 0.f;  // flip accumulator: sum of per-frame angular speed samples (rad/s)
  bool IsTuckPressed = false;
  bool IsHit = false;
  std::optional<StickmanTuckData> currentTuck;
  float accleS = 1.f;
  std::string FirstPartHitWater;
  bool EnableSoundHit = false;
  float tempFlip = 0.f;  // flips of this jump in halves
  long spinTick = -1;    // the last 1/90 s tick of game time whose spin was sampled; -1 before the first frame
  float pitch = 1.f;
  float flyingRotMultiple = 0.5f;
  float StartJumpZAngle = 0.f;
  float idleTime = 0.f;
  engine::Ref<engine::GameObject> AdditionAnchor;
  bool IsPreparePushing = false;

  // A jump is judged exactly once: set by the judgement, cleared on entry into FREE.
  bool isJudged = false;
  bool isStillBodyJudged = false;  // the judgement came from the still-body rule
  int resultCode = 0;              // the last judgement's code
  // The landing cone: its X is the far limit of the landing zone; without one the zone has no far limit. Set by
  // whoever creates the diver (the round gives its own cone); lives with the scene.
  engine::Transform* conePlace = nullptr;

  // Raised after every change of state, once the new state's pose and body are in place: (previous, next).
  engine::Event<StickmanState, StickmanState> onStateChanged;
  // Raised once per jump by the judgement: (result code, the part that entered first, the torso's position).
  engine::Event<int, const std::string&, glm::vec3> onJudged;
  // Raised for every half flip counted, with the flips of this jump so far (in halves).
  engine::Event<float> onHalfFlip;
  // Sees every impulse and torque the diver applies, before it is applied (tools and tests).
  std::function<void(const AppliedForce&)> forceListener;

  // Properties.
  int GetTrick() const { return Trick; }
  void SetTrick(int trick) { Trick = trick; }
  engine::Transform* GetTransformToFollow() const;
  int GetOnWaterCount() const { return _onwatercount; }
  void SetOnWaterCount(int count);
  float GetSpringForce();  // partSpring +- 5 %, drawn anew on every read
  void SetSpringForce(float) {}
  float GetDamperForce();  // partDamper +- 10 %, drawn anew on every read

  // The twelve parts, torso first, then in pose-string order.
  std::array<StickmanPart*, 12> GetParts() const;
  // The eleven jointed parts in pose-string order.
  std::array<StickmanPart*, 11> GetJointParts() const;

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // State machine and whole-body operations.
  void ChangeState(StickmanState state, float forcemultiply);
  void SetBodyKinematic(bool isKinematic);
  void InvokeSetBody();
  void ZeroVelocity();
  void ZeroAngular();
  void zeroTimeScale();
  void DoEnableSoundHit();
  void SetGetHit();
  void CreateAnchorPos();
  bool RemoveAnchor();
  void RemoveHolding();

  // Poses.
  void SetStickBasePose(bool isBackWards);
  void SetStickPreparePose(bool isBackWards);
  void SetBehaviourFlying();
  void SetBehaviourHeadDown();
  void SetBehaviourBellyDown();
  void SetBehaviourBackDown();
  void SetBehaviourCustom(const std::string& jointPose);
  void Tuck(const StickmanTuckData& tuckdata);
  void SetBehaviourOnWater();

  // Jump and flight.
  void ProcArrowForce();
  void StartForceJump(float forcemultiply);
  void SetGainerPose();
  engine::Routine GainerEnum();
  void StartPush();
  engine::Routine Push();
  void Jump();
  engine::Routine StartPrepare();

  // Judgement.
  int CheckWin(float conePos);
  void CheckEndGame();

  // Flight helpers, public for tools and tests.
  // The trick torque of one physics step for a torso velocity, as (torque, mode); see FixedUpdate.
  std::pair<glm::vec3, engine::ForceMode> ComputeFlightTorque(glm::vec3 torsoVelocity) const;
  // Adds one angular speed sample (rad/s about Z): the sample a frame at 90 frames per second takes; returns
  // true when a half flip was counted.
  bool CountFlip(float angularSpeedZ);
  // Samples the torso's spin for every 1/90 s tick of game time not sampled yet up to `now`, as frames at 90 a
  // second would have: the count does not depend on the frame rate. beforeStep: called before a physics step
  // (at its end time `now`), for the ticks a slower frame passed before that step; the tick at `now` itself
  // belongs to the step's result.
  void SampleSpin(double now, bool beforeStep);

 private:
  void EnterFree();
  void EnterPrepare();
  void EnterFlying(StickmanState previous, float forcemultiply);
  void DriveJoint(StickmanPart* part, float springFactor, float target);
  void RefreshOrientationFlags();
  void ChooseFlightPose();
  void DumpJoints();
  void StillBodyCheck();
  void ApplyFlightTorque();
  void AddImpulse(StickmanPart& part, glm::vec3 impulse);
  void AddTorque(StickmanPart& part, glm::vec3 torque, engine::ForceMode mode);
  void SetArrowActive(bool active);
  void StopTweens(engine::GameObject& object);
  engine::Rigidbody* FindPlatformBody(glm::vec3 at) const;
  void Judge(int code);
  float ConeX() const;
  bool IsJointDumpEnabled() const;
  void ConstrainTorso(bool freeRotationZ);

  engine::RoutineId gainerRoutine_ = 0;
};
