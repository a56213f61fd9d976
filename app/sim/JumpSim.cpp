/*
 * Plays dives in a simulated world with nobody at the controls and measures how they went.
 * JumpSim::Run builds a fresh world and stage for one jump, spawns the diver and attaches a pilot,
 * which presses and releases on a schedule, and recorders, which fill one JumpReport while the
 * frames run. The pilot and the recorders share the take-off time, negative until the diver leaves
 * the board, and the diver's onJudged event supplies the verdict that ends the run. Sweep and
 * RunBot repeat Run over grids of tuck timings and add up the reports, and the ToJson methods turn
 * the results into printable tables.
 */
#include "app/sim/JumpSim.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "app/MapFactory.h"
#include "app/StickmanFactory.h"
#include "app/sim/Rounded.h"
#include "diving/CameraFollow.h"
#include "diving/DiveRecorder.h"
#include "diving/DiverControl.h"
#include "diving/Map.h"
#include "diving/RotatePingpong.h"
#include "diving/Stickman.h"
#include "diving/StickmanPart.h"
#include "diving/WoodenBox.h"
#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tween.h"
#include "lang/MultiLanguage.h"
#include "modes/GhostFigure.h"

namespace app::sim {
namespace {

constexpr float kPlatformThickness = 2.f;
constexpr float kStageDepth = 6.f;           // Z extent of the platform and the water
constexpr float kWaterDepth = 60.f;
constexpr float kWaterWidth = 4000.f;
constexpr float kPlatformPenetration = 0.2f;  // a centre this deep inside: even a foot (0.16 thick) is wholly sunk
constexpr float kConeAwayX = 10000.f;          // MapStage::coneAway: beyond every flight
constexpr float kSpawnAbovePlatform = 0.005f;
constexpr float kStandingTolerance = 0.05f;    // a spawn point this close above a box top stands on it

bool IsFinite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The margin shrinks the box on every side and the comparisons are strict, so a box no thicker
// than twice the margin contains nothing. A box whose corners are equal, as for a diver standing
// on a prop, never contains a point.
bool Inside(glm::vec3 p, glm::vec3 min, glm::vec3 max, float margin) {
  return p.x > min.x + margin && p.x < max.x - margin && p.y > min.y + margin && p.y < max.y - margin &&
         p.z > min.z + margin && p.z < max.z - margin;
}

// The player's press routing (DiverControl), driven by a schedule instead of a finger. Each press and release is
// handed to the engine with its moment, as the touch canvas does with a finger's, so it acts on the physics step
// of that moment at any frame rate: the crouch and the jump from the moment the diver stands, the tucks from
// the take-off (the step the diver left the board on).
class JumpPilot : public engine::Component {
 public:
  Stickman* diver = nullptr;
  JumpInput input;
  // Engine time at which the pilot was set up; the crouch press and its release count from here,
  // while the tucks count from the take-off.
  double startTime = 0.0;
  double* takeoffTime = nullptr;  // set here at the take-off, read by the recorders

  void Start() override {
    if (!diver) return;
    const engine::Ref<JumpPilot> self(this);
    // A tuck state counts as a take-off too, in case the diver goes straight into it. The listener
    // also fires on later changes between flying and tucking, which OnTakeOff ignores.
    diver->onStateChanged.Add([self](StickmanState, StickmanState next) {
      if (self && (next == FLYING || next == TUCKING)) self->OnTakeOff();
    });
    // Only the crouch and the jump can be scheduled now; the tucks have to wait until the moment
    // of the take-off is known.
    At(startTime + input.pressDown, &JumpPilot::PressDown);
    At(startTime + input.pressUp, &JumpPilot::PressUp);
  }

  void PressDown() { DiverControl::Press(*diver); }
  void PressUp() { DiverControl::Release(*diver); }

 private:
  // Takes an absolute engine time. The pilot and its diver are tested when the call comes, not
  // when it is scheduled, because either may have changed in between.
  void At(double time, void (JumpPilot::*press)()) {
    const engine::Ref<JumpPilot> self(this);
    GetEngine().RunAtStepOf(time, [self, press] {
      if (self && self->diver) (self.Get()->*press)();
    });
  }

  void OnTakeOff() {
    // A time of zero or more means the take-off is already recorded. Without this test each return
    // from a tuck to flying would move the take-off and schedule the tucks again.
    if (!takeoffTime || *takeoffTime >= 0.0) return;
    // The tucks count from the take-off's moment, the same at every rate: the release's, when it took off at once
    // (a step call reads its moment; it acts from the step that follows), else the end of the step the gainer's
    // kick ended on.
    *takeoffTime = GetEngine().GetTime().GetTime();
    for (const JumpInput::Tuck& tuck : input.tucks) {
      At(*takeoffTime + tuck.down, &JumpPilot::PressDown);
      // A negative release time means the tuck is held to the end. With a take-off at 2.0, a tuck
      // of {0.4, 0.8} presses at 2.4 and releases at 2.8, while {0.4, -1} only presses at 2.4.
      if (tuck.up >= 0.0) At(*takeoffTime + tuck.up, &JumpPilot::PressUp);
    }
  }
};

// On every part: which props the flying diver strikes.
class StrikeWatcher : public engine::Component {
 public:
  StickmanPart* part = nullptr;
  JumpReport* report = nullptr;
  // One list shared by the watchers of all parts, so a crate hit by an arm and then by a leg is
  // counted once.
  std::vector<const engine::GameObject*>* cratesSeen = nullptr;

  void OnCollisionEnter(const engine::Collision& collision) override {
    if (!part || !part->Stickman || !report || !collision.other) return;
    const Stickman& diver = *part->Stickman;
    if (collision.other->GetComponent<WoodenBox>()) {
      if (std::find(cratesSeen->begin(), cratesSeen->end(), collision.other) == cratesSeen->end()) {
        cratesSeen->push_back(collision.other);
        ++report->cratesStruck;
      }
      // A crate ends the matter here, so it is never reported as struck ground, even if it carries
      // the Ground tag.
      return;
    }
    // Only the first strike of a run is kept, since the text must still be empty. RunBot cuts the
    // object's name off this text at " by ", so the wording here and the search there must change
    // together.
    if (part->CanGetHit && report->groundStruck.empty() && collision.other->CompareTag("Ground"))
      report->groundStruck = collision.other->GetName() + " by " + part->GetGameObject().GetName() +
                             (diver.stickState == PREPARE ? " (crouching)" : "");
  }
};

// Degrees between a joint's angle and a target, the target clamped to the joint's limits as the drive does.
float JointError(const StickmanPart& part, float target) {
  const engine::HingeJoint* hinge = part._hingeJoint;
  // A part without a hinge has no angle to miss, so it reads as a perfect match.
  if (!hinge) return 0.f;
  float wrapped = engine::SpringDrive::WrapDegrees(target);
  if (hinge->IsUsingLimits()) {
    const engine::JointLimits limits = hinge->GetLimits();
    // The two limits are sorted first because std::clamp needs its lower bound to be the smaller
    // one. With limits 0 and 90 a target of 120 becomes 90, so a hinge at 85 is 5 degrees off, not
    // 35.
    wrapped = std::clamp(wrapped, std::min(limits.min, limits.max), std::max(limits.min, limits.max));
  }
  // The difference is wrapped again so that angles on either side of the half turn compare as
  // neighbours: 179 and -179 are 2 degrees apart, not 358.
  return std::fabs(engine::SpringDrive::WrapDegrees(hinge->GetAngle() - wrapped));
}

// The torso's turn about the view axis, degrees (its up axis in the X-Y plane: a backward stance, turned
// about Y, reads the same).
float TorsoAngle(const engine::Transform& torso) {
  // An upright torso reads 90, not 0. That does no harm to the rotation count, which uses only
  // differences between frames.
  const glm::vec3 up = torso.GetUp();
  return glm::degrees(std::atan2(up.y, up.x));
}

// A part's collider in the view plane: its core segment's ends and its radius.
std::array<float, 5> PartSegment(const StickmanPart& part) {
  const engine::Transform& t = part.GetTransform();
  // A part without any of the three collider shapes stays a single point at its position with
  // radius 0.
  glm::vec3 a = t.GetPosition(), b = a;
  float radius = 0.f;
  if (auto* capsule = part.GetGameObject().GetComponent<engine::CapsuleCollider>()) {
    glm::vec3 axis{0.f};
    axis[static_cast<int>(capsule->GetDirection())] = 1.f;
    // The core runs between the centres of the two round caps: height 1.0 and radius 0.2 give 0.3
    // to each side. A capsule no longer than its caps would go negative, so it is held at 0 and
    // becomes a circle.
    const float half = std::max(0.f, capsule->GetHeight() / 2.f - capsule->GetRadius());
    a = t.TransformPoint(capsule->GetCenter() - axis * half);
    b = t.TransformPoint(capsule->GetCenter() + axis * half);
    radius = capsule->GetRadius();
  } else if (auto* sphere = part.GetGameObject().GetComponent<engine::SphereCollider>()) {
    a = b = t.TransformPoint(sphere->GetCenter());
    radius = sphere->GetRadius();
  } else if (auto* box = part.GetGameObject().GetComponent<engine::BoxCollider>()) {
    const glm::vec3 size = box->GetSize();
    // Only X and Y compete, as the trace shows the view plane and ignores depth. A box of 0.16 by
    // 0.5 gets a segment along Y from face to face, 0.25 to each side of its centre, with radius
    // 0.08.
    const int longest = size.x >= size.y ? 0 : 1;
    glm::vec3 axis{0.f};
    axis[longest] = size[longest] / 2.f;
    a = t.TransformPoint(box->GetCenter() - axis);
    b = t.TransformPoint(box->GetCenter() + axis);
    radius = size[1 - longest] / 2.f;
  }
  return {a.x, a.y, b.x, b.y, radius};
}

// Watches the diver after every frame: take-off, apex, rotation, poses, and the stability figures.
class JumpRecorder : public engine::Component {
 public:
  Stickman* diver = nullptr;
  TestStage stage;
  JumpReport* report = nullptr;
  JumpInput input;
  // Delay before a pose is compared with its target, giving the joints time to get there. It
  // counts from the first tuck's press for the tucked pose and from the take-off for the open one.
  double poseSampleSeconds = 0.5;
  bool traceParts = false;
  double takeoffTime = -1.0;  // game seconds of the step the diver took off on (the pilot sets it)
  // Engine time of the verdict, written by the onJudged listener in Run; negative until then. The
  // view recorder reads it through a pointer.
  double judgedTime = -1.0;

  struct Hinge {
    engine::Transform* child;
    engine::Transform* parent;
    glm::vec3 childAnchor;   // in the child
    glm::vec3 parentAnchor;  // the same point in the parent, at the rest pose
  };
  std::vector<Hinge> hinges;

  // Call while the diver stands in its rest pose.
  void CaptureHinges() {
    hinges.clear();
    for (StickmanPart* part : diver->GetJointParts()) {
      // Parts without a hinge or a connected body have no joint that could stretch, so they are
      // left out.
      if (!part || !part->_hingeJoint || !part->_hingeJoint->GetConnectedBody()) continue;
      engine::Transform& child = part->GetTransform();
      engine::Transform& parent = part->_hingeJoint->GetConnectedBody()->GetTransform();
      const glm::vec3 anchor = part->_hingeJoint->GetAnchor();
      // Both anchors name the same world point at this moment, so any distance that later opens
      // between them is the joint being pulled apart.
      hinges.push_back({&child, &parent, anchor, parent.InverseTransformPoint(child.TransformPoint(anchor))});
    }
  }

  void LateUpdate() override {
    if (!diver || !report) return;
    const double now = GetEngine().GetTime().GetTime();
    ++report->frames;
    // Taken on the first frame only. It is the base for apexRise, whereas apexHeight is measured
    // from the water surface.
    if (report->frames == 1 && diver->Body) standingY_ = diver->Body->GetTransform().GetPosition().y;
    if (!report->tookOff && takeoffTime >= 0.0) {
      report->tookOff = true;
      // The rotation starts from the angle on this frame, so TrackRotation, called further down in
      // the same pass, adds zero and any lean gained on the board is not counted as rotation.
      if (diver->Body) lastAngle_ = TorsoAngle(diver->Body->GetTransform());
    }
    // These figures stop at the verdict, so rotationAtEntry keeps the value of the last frame
    // tracked before it and the tumbling in the water adds nothing.
    if (takeoffTime >= 0.0 && !report->judged && diver->Body) {
      if (traceParts) TraceParts(now - takeoffTime);
      const float y = diver->Body->GetTransform().GetPosition().y;
      report->apexHeight = std::max(report->apexHeight, y - kWaterSurfaceY);
      report->apexRise = std::max(report->apexRise, y - standingY_);
      TrackRotation();
      SamplePoses(now - takeoffTime);
    }
    SamplePaddling(now);
    // Counts only the change from not pushing to pushing, so one push that lasts twenty frames
    // counts once.
    if (diver->IsPreparePushing && !wasPushing_) ++report->boosterPushes;
    wasPushing_ = diver->IsPreparePushing;
    // Runs on each frame, before the take-off and after the verdict as well, so the stability
    // figures cover the standing diver and the settling in the water too.
    Sample();
  }

  // The trick's direction about world Z: the sign of its torque (a rotation-free trick gets the small -Z one).
  float TrickSign() const {
    // With no trick or no rotation there is no direction to follow, so a turn towards -Z counts as
    // forward.
    if (!diver->currentTuck || diver->currentTuck->rotSpeedMultiply == 0.f) return 1.f;
    return static_cast<float>(diver->currentTuck->rotSide);
  }

  void TrackRotation() {
    const float angle = TorsoAngle(diver->Body->GetTransform());
    // Adding up wrapped differences lets the sum pass full turns, which a single angle cannot
    // show: going from 179 to -179 adds 2, not -358. This holds only while the torso turns less
    // than half a turn between two frames.
    turned_ += engine::SpringDrive::WrapDegrees(angle - lastAngle_);
    lastAngle_ = angle;
    // Positive means turning the way the trick should. With rotSide 1, a sum of -360 reads as 360,
    // one full flip; a sum of 15 reads as -15 and raises wrongWayTurn to 15.
    const float along = -turned_ * TrickSign();  // torque (0, 0, -1) x rotSide
    report->rotationAtEntry = along;
    report->wrongWayTurn = std::max(report->wrongWayTurn, -along);
    // The two traces grow by one entry each per frame, so the same index in both is the same
    // moment.
    report->rotationTrace.push_back(along);
    report->tuckedTrace.push_back(diver->stickState == TUCKING);
  }

  void SamplePoses(double air) {
    // The tuck must still be held when the sample is due. With a press at 0.4 and a delay of 0.5,
    // a release at 1.0 qualifies and one at 0.8 does not, as the joints would already be opening
    // again.
    const bool firstTuckHeld = !input.tucks.empty() &&
                               (input.tucks[0].up < 0.0 || input.tucks[0].up > input.tucks[0].down + poseSampleSeconds);
    // An empty list means not sampled yet, so this happens once per jump. The tiny allowance keeps
    // a frame whose time falls a rounding error short of the due moment from being passed over.
    if (report->poseError.empty() && firstTuckHeld && diver->stickState == TUCKING && diver->currentTuck &&
        air + 1e-9 >= input.tucks[0].down + poseSampleSeconds) {
      const auto parts = diver->GetJointParts();
      // A missing part still gets its 0, because the position in the list is what ties an error to
      // its joint, both in jointPose and in the names ToJson prints.
      for (size_t i = 0; i < parts.size(); ++i)
        report->poseError.push_back(parts[i] ? JointError(*parts[i], static_cast<float>(diver->currentTuck->jointPose[i])) : 0.f);
    }
    // The open pose can be judged only if no tuck begins within the delay. It is compared with the
    // targets the springs hold at that moment, not with the trick's tuck pose.
    const bool untuckedThen = input.tucks.empty() || input.tucks[0].down > poseSampleSeconds;
    if (report->flightPoseError.empty() && untuckedThen && diver->stickState == FLYING &&
        air + 1e-9 >= poseSampleSeconds) {
      for (StickmanPart* part : diver->GetJointParts())
        report->flightPoseError.push_back(part && part->_hingeJoint ? JointError(*part, part->_hingeJoint->GetSpring().targetPosition) : 0.f);
    }
  }

  // The paddling pose switches its targets every half second from the moment the jump is over: each joint's
  // error against the target it is driven to, just before each of the first few switches (the largest).
  void SamplePaddling(double now) {
    if (diver->stickState != DONEJUMP) return;
    // Remembers the first frame seen in the finished state; the sampling times count from it.
    if (doneTime_ < 0.0) doneTime_ = now;
    constexpr int kSamples = 4;
    constexpr double kBeforeSwitch = 0.05;
    if (paddleSamples_ >= kSamples) return;
    // With a wait of half a second the samples fall due 0.45, 0.95, 1.45 and 1.95 seconds after
    // the jump ended, when the joints have had nearly the whole interval to reach their targets.
    const double due = doneTime_ + (paddleSamples_ + 1) * StickmanPart::kCycleWait - kBeforeSwitch;
    if (now + 1e-9 < due) return;
    const auto parts = diver->GetJointParts();
    // Changes the size only at the first sample. Later samples find the earlier errors still
    // there, which is how the largest of them survives.
    report->paddlePoseError.resize(parts.size(), 0.f);
    for (size_t i = 0; i < parts.size(); ++i) {
      StickmanPart* part = parts[i];
      if (!part || !part->_hingeJoint) continue;
      report->paddlePoseError[i] =
          std::max(report->paddlePoseError[i], JointError(*part, part->_hingeJoint->GetSpring().targetPosition));
    }
    ++paddleSamples_;
  }

  void TraceParts(double air) {
    // The names are listed once, in the same order and with the same null parts left out as the
    // segments below, so a segment's index finds its name.
    if (report->tracedParts.empty())
      for (StickmanPart* part : diver->GetParts())
        if (part) report->tracedParts.push_back(part->GetGameObject().GetName() + (part->CanGetHit ? "" : " (no hit)"));
    JumpReport::TraceFrame frame;
    frame.time = static_cast<float>(air);
    for (StickmanPart* part : diver->GetParts())
      if (part) frame.parts.push_back(PartSegment(*part));
    report->trace.push_back(std::move(frame));
  }

  void Sample() {
    for (StickmanPart* part : diver->GetParts()) {
      if (!part || !part->RBody) continue;
      const glm::vec3 position = part->GetTransform().GetPosition();
      const glm::vec3 velocity = part->RBody->GetVelocity();
      if (!IsFinite(position) || !IsFinite(velocity) || !IsFinite(part->RBody->GetAngularVelocity())) {
        // One bad number marks the whole run. The part is then skipped for this frame, so that
        // neither the top speed nor the platform test is fed a value that cannot be compared.
        report->sawNaN = true;
        continue;
      }
      report->maxPartSpeed = std::max(report->maxPartSpeed, glm::length(velocity));
      if (auto* collider = part->GetGameObject().GetComponent<engine::Collider>()) {
        const glm::vec3 centre = part->GetTransform().TransformPoint(collider->GetCenter());
        // Judged by the collider's centre, so a foot pressed a little into the surface does not
        // count. With the top at 10 and a thickness of 2, a centre has to lie between 8.2 and 9.8.
        if (Inside(centre, stage.platformMin, stage.platformMax, kPlatformPenetration)) report->throughPlatform = true;
      }
    }
    for (const Hinge& h : hinges) {
      const float gap = glm::length(h.child->TransformPoint(h.childAnchor) - h.parent->TransformPoint(h.parentAnchor));
      // A gap that is not finite would spoil the maximum, so it sets the flag instead.
      if (std::isfinite(gap)) report->maxJointGap = std::max(report->maxJointGap, gap);
      else report->sawNaN = true;
    }
  }

 private:
  float standingY_ = 0.f;
  float lastAngle_ = 0.f;
  // Signed sum of the turn about +Z since the take-off, before the trick's direction is applied.
  float turned_ = 0.f;
  bool wasPushing_ = false;
  double doneTime_ = -1.0;
  int paddleSamples_ = 0;
};

// Rounds for printing: a float's binary tail would otherwise show as 25.31999969482422.

float TiltFromVertical(const engine::Transform& torso) {
  // The right axis lies level both when the torso is upright and when it is head down, so both
  // read 0 and a torso lying flat reads 90; a height of 0.5 gives 30 degrees. The cap at 1 keeps a
  // rounding error from pushing asin out of its range.
  const float r = std::min(1.f, std::fabs(torso.GetRight().y));
  return glm::degrees(std::asin(r));
}

}  // namespace

nlohmann::ordered_json JumpReport::ToJson() const {
  nlohmann::ordered_json j;
  j["code"] = code;
  j["title"] = title;
  j["secondLine"] = secondLine;
  j["halfFlips"] = halfFlips;
  j["firstPart"] = firstPart;
  j["flightTime"] = Rounded(flightTime, 1000.0);
  j["apexHeight"] = Rounded(apexHeight, 1000.0);
  j["entryTilt"] = Rounded(entryTilt, 10.0);
  j["entryX"] = Rounded(entryX, 100.0);
  j["stillBody"] = stillBody;
  j["judged"] = judged;
  j["tookOff"] = tookOff;
  j["onWaterCount"] = onWaterCount;
  j["maxPartSpeed"] = Rounded(maxPartSpeed, 100.0);
  j["maxJointGap"] = Rounded(maxJointGap, 10000.0);
  j["sawNaN"] = sawNaN;
  j["throughPlatform"] = throughPlatform;
  // Held in a variable because items() only refers to the object and a temporary could be gone
  // before the loop ends. Its keys land at the top level, where one that is already present would
  // be overwritten.
  const nlohmann::ordered_json seen = view.ToJson();
  for (auto& [key, value] : seen.items()) j[key] = value;
  j["rotationAtEntry"] = Rounded(rotationAtEntry, 10.0);
  j["wrongWayTurn"] = Rounded(wrongWayTurn, 10.0);
  j["apexRise"] = Rounded(apexRise, 1000.0);
  auto errors = [](const std::vector<float>& e) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    if (e.empty()) return out;
    // The names belong to positions, so they must keep the order in which GetJointParts lists the
    // joints. Errors past the eleventh would get no name but would still count in the median and
    // the maximum.
    static const char* kJoints[] = {"Head", "ArmRU", "ArmRL", "ArmLU", "ArmLL", "LegRU", "LegRL", "FootR", "LegLU", "LegLL", "FootL"};
    for (size_t i = 0; i < e.size() && i < 11; ++i) out[kJoints[i]] = Rounded(e[i], 10.0);
    // Sorts a copy, since the order of the original list is what identifies the joints.
    std::vector<float> sorted = e;
    std::sort(sorted.begin(), sorted.end());
    // With eleven errors this is the sixth smallest; with an even number it is the upper of the
    // middle two, not their mean.
    out["median"] = Rounded(sorted[sorted.size() / 2], 10.0);
    out["max"] = Rounded(sorted.back(), 10.0);
    return out;
  };
  if (!poseError.empty()) j["poseError"] = errors(poseError);
  if (!flightPoseError.empty()) j["flightPoseError"] = errors(flightPoseError);
  if (!paddlePoseError.empty()) j["paddlePoseError"] = errors(paddlePoseError);
  j["props"] = {{"crates", cratesStruck}, {"boosterPushes", boosterPushes}, {"groundStruck", groundStruck}};
  if (!trace.empty()) {
    // Each frame is a pair of its time since the take-off and a list of rows, one per part,
    // holding both segment ends and the radius: ax, ay, bx, by, r.
    nlohmann::ordered_json frames = nlohmann::ordered_json::array();
    for (const TraceFrame& frame : trace) {
      nlohmann::ordered_json parts = nlohmann::ordered_json::array();
      for (const auto& segment : frame.parts) {
        nlohmann::ordered_json row = nlohmann::ordered_json::array();
        for (float v : segment) row.push_back(Rounded(v, 1000.0));
        parts.push_back(row);
      }
      frames.push_back({Rounded(frame.time, 1000.0), parts});
    }
    j["trace"] = {{"parts", tracedParts}, {"frames", frames}};
  }
  return j;
}

// The spawn point is at x = 0, so the diver has a board underfoot only if 0 lies between edgeX
// minus platformLength and edgeX. No view is set, so Run leaves out the camera framing.
TestStage BuildTestStage(engine::Scene& scene, const StageOptions& options) {
  TestStage stage;
  const float top = kWaterSurfaceY + options.platformHeight;
  engine::GameObject& platform = scene.CreateObject("Platform");
  platform.SetTag("Ground");
  // The object's position is the box's centre, half a length behind the edge and half a thickness
  // below the top. With edgeX 1 and length 4 the centre is at x = -1 and the board reaches from -3
  // to 1.
  platform.GetTransform().SetPosition(
      {options.edgeX - options.platformLength / 2.f, top - kPlatformThickness / 2.f, 0.f});
  if (options.platformBody) platform.AddComponent<engine::Rigidbody>().SetKinematic(true);
  platform.AddComponent<engine::BoxCollider>().SetSize({options.platformLength, kPlatformThickness, kStageDepth});
  stage.platform = &platform;
  stage.platformMin = {options.edgeX - options.platformLength, top - kPlatformThickness, -kStageDepth / 2.f};
  stage.platformMax = {options.edgeX, top, kStageDepth / 2.f};

  engine::GameObject& water = scene.CreateObject("Water");
  water.SetTag("Water");
  // The centre sits half the depth down, which puts the top face exactly at the water surface.
  water.GetTransform().SetPosition({0.f, kWaterSurfaceY - kWaterDepth / 2.f, 0.f});
  auto& volume = water.AddComponent<engine::BoxCollider>();
  volume.SetSize({kWaterWidth, kWaterDepth, kStageDepth});
  // A trigger reports contact without blocking, so the diver sinks in instead of landing on the
  // water.
  volume.SetTrigger(true);
  stage.water = &water;

  engine::GameObject& cone = scene.CreateObject("Cone");
  cone.GetTransform().SetPosition({options.coneX, kWaterSurfaceY, 0.f});
  stage.cone = &cone.GetTransform();
  stage.spawn = {0.f, top + 0.005f, 0.f};
  return stage;
}

SimWorld::SimWorld(engine::Resources& resources, uint32_t seed, int framesPerSecond)
    : engine_(std::make_unique<engine::Engine>()) {
  // Only the address is handed over, so the resources must outlive the world; JumpSim owns them
  // across all its runs.
  engine_->SetService<engine::Resources>(&resources);
  engine_->GetTime().SetTargetFrameRate(framesPerSecond);
  engine_->GetRandom().Seed(seed);
  physics_ = std::make_unique<engine::PhysicsWorld>(*engine_);
  tweens_ = std::make_unique<engine::TweenRunner>(*engine_);
  engine_->AddSystem(*tweens_);
  engine_->SetService<engine::TweenRunner>(tweens_.get());
}

SimWorld::~SimWorld() {
  // The services let go of the engine's objects first; the engine then destroys them.
  engine_->SetService<engine::TweenRunner>(nullptr);
  // The runner leaves the engine's list before it is freed. The engine goes last because the
  // runner and the physics world were both built on it.
  engine_->RemoveSystem(*tweens_);
  tweens_.reset();
  physics_.reset();
  engine_.reset();
}

engine::Scene& SimWorld::GetScene() { return engine_->GetScene(); }

JumpSim::JumpSim(const std::filesystem::path& resourcesRoot)
    : resources_(std::make_unique<engine::Resources>(resourcesRoot)) {
  // A stickman that does not load is simply absent from the table; nothing is reported until
  // SpawnDiver is asked for it.
  for (int id = 0; id < StickmanFactory::kStickmanCount; ++id)
    if (auto prefab = StickmanFactory::Load(*resources_, id)) prefabs_[id] = std::move(*prefab);
  // A missing or malformed catalog leaves the table of tricks empty, and a row that cannot be read
  // is skipped. If two rows carry the same id, the later one wins.
  if (auto catalog = resources_->LoadJson("TuckData"); catalog && catalog->is_array())
    for (const auto& row : *catalog)
      if (auto trick = StickmanTuckData::FromCatalogRow(row)) tricks_[trick->id] = trick;
}

JumpSim::~JumpSim() = default;

const MapPrefab* JumpSim::GetMap(int id) {
  auto it = maps_.find(id);
  // A map is loaded on first use and kept for later runs. A failed load is kept too, as an empty
  // entry, so it is not tried again and the caller gets null each time.
  if (it == maps_.end()) it = maps_.emplace(id, MapFactory::Load(*resources_, id)).first;
  return it->second ? &*it->second : nullptr;
}

namespace {

// The "Ground" box that a point stands on (its top just under the point), for the through-platform check.
bool FindStandingBox(engine::Scene& scene, glm::vec3 at, glm::vec3& min, glm::vec3& max) {
  // The first box that fits is taken. When none fits, min and max are left as they were and the
  // caller has to set them.
  for (engine::BoxCollider* box : scene.FindObjectsOfType<engine::BoxCollider>()) {
    engine::GameObject& object = box->GetGameObject();
    if (box->IsTrigger() || !object.CompareTag("Ground")) continue;
    const engine::Transform& t = object.GetTransform();
    const glm::vec3 centre = t.TransformPoint(box->GetCenter());
    const glm::vec3 half = box->GetSize() * t.GetLossyScale() / 2.f;  // the site's platforms are not turned
    // Only X and the height are compared; depth plays no part because the dive takes place in the
    // picture's plane.
    if (at.x < centre.x - half.x || at.x > centre.x + half.x) continue;
    const float top = centre.y + half.y;
    // A top at 10.00 accepts points from 9.95 to 10.05, so a platform far below the diver's feet
    // is not mistaken for the one being stood on.
    if (at.y < top - kStandingTolerance || at.y > top + kStandingTolerance) continue;
    min = centre - half;
    max = centre + half;
    return true;
  }
  return false;
}

}  // namespace

// Returns nothing, after logging why, if the map or the stage does not exist; Run then hands back
// a report that was never judged.
std::optional<TestStage> JumpSim::BuildMapStage(engine::Scene& scene, const MapStage& where) {
  const MapPrefab* prefab = GetMap(where.map);
  if (!prefab) {
    engine::Log::Error("splorna-sim: no map " + std::to_string(where.map));
    return std::nullopt;
  }
  engine::GameObject& site = scene.Instantiate(prefab->prefab);
  Map* map = site.GetComponent<Map>();
  if (!map || where.stage < 0 || where.stage >= map->GetStageCount() ||
      where.stage >= static_cast<int>(map->PlayerSpawnPos.size()) || !map->PlayerSpawnPos[where.stage]) {
    engine::Log::Error("splorna-sim: map " + std::to_string(where.map) + " has no stage " + std::to_string(where.stage));
    return std::nullopt;
  }
  TestStage stage;
  stage.spawn = map->PlayerSpawnPos[where.stage]->GetPosition();
  const auto& look = map->CameraLookAt[where.stage];
  stage.view = glm::vec3(look[0], look[1], look[2]);
  const float coneX =
      where.coneAway ? kConeAwayX : DiverControl::ConeX(map->BallPosition[where.stage], where.level);
  engine::GameObject& cone = scene.CreateObject("Cone");
  cone.GetTransform().SetPosition({coneX, kWaterSurfaceY, 0.f});
  stage.cone = &cone.GetTransform();
  if (engine::Transform* water = site.GetTransform().Find("Water")) stage.water = &water->GetGameObject();
  // The lowered point is where the box top is expected, since a spawn point floats slightly above
  // its board. If no Ground box is found there, both corners are set to zero, and Run reads equal
  // corners as standing on a prop.
  if (FindStandingBox(scene, stage.spawn - glm::vec3(0.f, kSpawnAbovePlatform, 0.f), stage.platformMin, stage.platformMax))
    stage.platform = nullptr;  // the box is enough for the check; the object is the site's
  else
    stage.platformMin = stage.platformMax = glm::vec3(0.f);  // standing on a prop: nothing to check
  // The round tilts and swings the swinging props for every new jump.
  for (RotatePingpong* swing : scene.FindObjectsOfType<RotatePingpong>()) swing->StartPingPongRotate(where.level);
  return stage;
}

const std::optional<StickmanTuckData>& JumpSim::GetTrick(int id) const {
  // The function returns a reference, so an unknown id needs an empty value that outlives the
  // call.
  static const std::optional<StickmanTuckData> none;
  auto it = tricks_.find(id);
  return it == tricks_.end() ? none : it->second;
}

// Returns null if the stickman or the trick is unknown or the spawn fails. The caller must test
// for that before attaching anything to the diver.
Stickman* JumpSim::SpawnDiver(engine::Scene& scene, const TestStage& stage, int stickman, int trick) {
  auto prefab = prefabs_.find(stickman);
  const auto& tuck = GetTrick(trick);
  if (prefab == prefabs_.end() || !tuck) {
    engine::Log::Error("splorna-sim: no stickman " + std::to_string(stickman) + " or trick " + std::to_string(trick));
    return nullptr;
  }
  Stickman* diver = StickmanFactory::Spawn(scene, prefab->second, stage.spawn);
  if (!diver) return nullptr;
  diver->conePlace = stage.cone;
  diver->currentTuck = tuck;
  diver->RemoveAnchor();
  diver->ChangeState(FREE, 1.f);
  return diver;
}

// Each call has its own world, so one jump cannot disturb the next; only the loaded resources,
// prefabs, tricks and maps carry over. The recorders and the listener write straight into the
// local report, so it has to stay in place until the loop is done.
JumpReport JumpSim::Run(const JumpOptions& options) {
  JumpReport report;
  SimWorld world(*resources_, options.seed, options.framesPerSecond);
  // Zero or less leaves the physics world's own setting in force; the same goes for the iterations
  // below.
  if (options.substeps > 0) world.GetPhysics().SetSubsteps(options.substeps);
  if (options.iterations > 0) world.GetPhysics().SetSolverIterations(options.iterations);
  engine::Engine& engine = world.GetEngine();
  std::optional<TestStage> built =
      options.map ? BuildMapStage(world.GetScene(), *options.map) : BuildTestStage(world.GetScene(), options.stage);
  if (!built) return report;
  const TestStage& stage = *built;
  // The camera first, so that it has followed the torso before the recorders look at the frame.
  const ViewRig view = AddView(world.GetScene(), stage.view, options.viewPixels);
  report.view.camera = stage.view.has_value();
  Stickman* diver = SpawnDiver(world.GetScene(), stage, options.stickman, options.trick);
  if (!diver) return report;
  if (stage.view && diver->Body && view.follow) {
    // As the round frames it: the stage's view, stretched where it would leave out the cone.
    const glm::vec3 framed = CameraFollow::FitStandingView(
        *stage.view, glm::vec2(diver->Body->GetTransform().GetPosition()), stage.cone->GetPosition().x, kWaterSurfaceY);
    // The third number of the framing is the view's size, not a depth, so the camera keeps its own
    // Z.
    view.follow->GetTransform().SetPosition({framed.x, framed.y, view.follow->GetTransform().GetPosition().z});
    view.follow->SetOrthographicSize(framed.z);
  }
  if (view.follow && stage.view) view.follow->cone = stage.cone;

  engine::GameObject& director = world.GetScene().CreateObject("JumpDirector");
  auto& recorder = director.AddComponent<JumpRecorder>();
  recorder.diver = diver;
  recorder.stage = stage;
  recorder.report = &report;
  recorder.input = options.input;
  recorder.poseSampleSeconds = options.poseSampleSeconds;
  recorder.traceParts = options.traceParts;
  // Must come before the first frame, while the joints are still in the rest pose the gaps are
  // measured against.
  recorder.CaptureHinges();
  std::vector<const engine::GameObject*> cratesSeen;
  for (StickmanPart* part : diver->GetParts()) {
    if (!part) continue;
    auto& watcher = part->GetGameObject().AddComponent<StrikeWatcher>();
    watcher.part = part;
    watcher.report = &report;
    watcher.cratesSeen = &cratesSeen;
  }
  if (options.record) diver->GetGameObject().AddComponent<DiveRecorder>().Watch(*diver, options.record);
  if (options.ghost) diver->GetGameObject().AddComponent<GhostFigure>().Follow(*diver, *options.ghost);
  auto& pilot = director.AddComponent<JumpPilot>();
  pilot.diver = diver;
  pilot.input = options.input;
  pilot.startTime = engine.GetTime().GetTime();
  // The pilot writes straight into the recorder's field. That single value starts the recorder's
  // flight figures and is also what the view recorder reads.
  pilot.takeoffTime = &recorder.takeoffTime;
  auto& watcher = director.AddComponent<ViewRecorder>();
  watcher.diver = diver;
  watcher.rig = view;
  watcher.report = &report.view;
  watcher.takeoffTime = &recorder.takeoffTime;
  watcher.judgedTime = &recorder.judgedTime;
  // Standing on a prop there is no board box: the spawn point stands for it.
  const bool onBoard = stage.platformMax != stage.platformMin;
  // The corners are equal only when BuildMapStage found no box under the spawn point.
  watcher.boardFront = onBoard ? glm::vec2(stage.platformMax) : glm::vec2(stage.spawn);
  watcher.cone = {stage.cone->GetPosition().x, kWaterSurfaceY};

  diver->onJudged.Add([&](int code, const std::string& firstPart, glm::vec3) {
    report.judged = true;
    report.code = code;
    report.title = MultiLanguage::ResultTitle(code, 0);
    report.secondLine = MultiLanguage::ResultSecondLine(code, 0);
    // Half flips are counted in whole numbers, so a flip count of 1.48 doubles to 2.96 and is
    // recorded as 3.
    report.halfFlips = static_cast<int>(std::lround(diver->tempFlip * 2.f));
    report.firstPart = firstPart;
    report.stillBody = diver->isStillBodyJudged;
    recorder.judgedTime = engine.GetTime().GetTime();
    // A jump judged without ever taking off keeps the report's initial flight time, as there is no
    // start to subtract.
    if (recorder.takeoffTime >= 0.0) report.flightTime = recorder.judgedTime - recorder.takeoffTime;
    if (diver->Body) {
      report.entryTilt = TiltFromVertical(diver->Body->GetTransform());
      report.entryX = diver->Body->GetTransform().GetPosition().x;
    }
  });

  const double start = engine.GetTime().GetTime();
  for (;;) {
    engine.RunFrames(1);
    const double now = engine.GetTime().GetTime();
    // The world runs on for a while after the verdict so that the paddling pose and the stability
    // can still be sampled. The time limit below counts from the start and cuts this short if it
    // comes first.
    if (report.judged && now - recorder.judgedTime >= options.settleSeconds) break;
    if (now - start >= options.maxSeconds) break;
  }
  // Read after the settling time, so these two describe the end of the run and not the moment of
  // the verdict.
  report.onWaterCount = diver->GetOnWaterCount();
  report.finalState = diver->stickState;
  diver->onJudged.Clear();  // its listener holds this run's locals
  return report;
}

// One jump without a tuck, then 11 starts with 7 lengths each: 78 inputs in all. A length of -1
// stands for a tuck held to the end.
std::vector<JumpInput> SweepInputs() {
  std::vector<JumpInput> inputs;
  JumpInput never;
  inputs.push_back(never);
  // Adding 0.2 over and over drifts slightly, and the small allowance makes sure the start at 2.0
  // is not lost to it.
  for (double start = 0.0; start <= 2.0 + 1e-9; start += 0.2) {
    for (double length : {0.2, 0.4, 0.7, 1.0, 1.4, 1.8, -1.0}) {
      JumpInput input;
      input.tucks.push_back({start, length < 0.0 ? -1.0 : start + length});
      inputs.push_back(input);
    }
  }
  return inputs;
}

SweepResult Sweep(JumpSim& sim, JumpOptions base) {
  SweepResult result;
  uint32_t seed = base.seed;
  for (const JumpInput& input : SweepInputs()) {
    // Only the tucks are replaced; the crouch and the jump keep the timing given in base.
    base.input.tucks = input.tucks;
    // Each jump gets its own seed, counted up from the first, so the whole sweep can be repeated
    // exactly with the same starting seed.
    base.seed = seed++;
    const JumpReport report = sim.Run(base);
    ++result.jumps;
    // 99 is the key for a jump that ran out of time without a verdict; the ToJson methods print it
    // as "unjudged".
    ++result.codeCounts[report.judged ? report.code : 99];
    if (report.stillBody) ++result.stillBody;
  }
  return result;
}

std::vector<JumpInput> BotInputs(const BotGrid& grid) {
  std::vector<JumpInput> inputs;
  inputs.push_back(JumpInput{});  // never tucking: judged "never tucked", but it shows where the jump goes
  // The step must be above zero or the loop would not end. The input without a tuck comes first,
  // so RunBot always tries that one before the grid.
  for (double start = grid.firstTuck; start <= grid.lastTuck + 1e-9; start += grid.tuckStep) {
    for (double length : grid.lengths) {
      JumpInput input;
      input.tucks.push_back({start, length < 0.0 ? -1.0 : start + length});
      inputs.push_back(input);
    }
  }
  return inputs;
}

// Puts the verdict codes in order of worth, which is not their numeric order: 6 is the best, down
// to 1, then come 7 and 0. Any other code gets 0, which RunBot treats as no success.
int SuccessRank(int code) {
  switch (code) {
    case 6: return 8;
    case 5: return 7;
    case 4: return 6;
    case 3: return 5;
    case 2: return 4;
    case 1: return 3;
    case 7: return 2;
    case 0: return 1;
    default: return 0;
  }
}

BotResult RunBot(JumpSim& sim, JumpOptions base, const BotGrid& grid, bool stopAtFirstSuccess, bool keepTimings) {
  BotResult result;
  result.keepTimings = keepTimings;
  const uint32_t firstSeed = base.seed;
  // Starts below every rank a judged jump can have, so the first judged jump becomes the best even
  // if it failed. Unjudged jumps also rank -1 and therefore never replace it.
  int bestRank = -1;
  bool judgedOne = false;
  for (const JumpInput& input : BotInputs(grid)) {
    base.input.tucks = input.tucks;
    // The seed depends only on the position in the grid: with a first seed of 100, the sixth input
    // runs with 105. One timing can thus be replayed alone with the same result.
    base.seed = firstSeed + static_cast<uint32_t>(result.jumps);
    JumpReport report = sim.Run(base);
    ++result.jumps;
    const int code = report.judged ? report.code : 99;
    ++result.codeCounts[code];
    const int rank = report.judged ? SuccessRank(code) : -1;
    if (rank > 0) {
      ++result.successes;
      result.successEntryX.push_back(report.entryX);
      if (report.cratesStruck > 0) ++result.successesOnCrate;
    }
    if (report.boosterPushes > 0) {
      ++result.pushed;
      result.longestPushedFlight = std::max(result.longestPushedFlight, report.flightTime);
    }
    if (report.judged && report.code == -2) {
      ++result.struckGround;
      const std::string& struck = report.groundStruck;
      // Keeps what stands before " by ", so a strike recorded as "Board by FootR (crouching)" is
      // counted under "Board" whichever part hit it. Without that separator the whole text is
      // used.
      ++result.struckObjects[struck.substr(0, struck.find(" by "))];
    }
    if (report.judged) {
      // The first judged jump sets both ends of the range. Starting from zero instead would
      // stretch a true range of 340 to 700 down to 0.
      result.leastRotation = judgedOne ? std::min(result.leastRotation, report.rotationAtEntry) : report.rotationAtEntry;
      result.mostRotation = judgedOne ? std::max(result.mostRotation, report.rotationAtEntry) : report.rotationAtEntry;
      judgedOne = true;
    }
    // The copy has to be made here, because the report may be moved away into bestReport just
    // below.
    if (result.keepTimings) result.timings.emplace_back(base.input, report);
    // A tie does not replace the best, so among equally good timings the one tried first stays,
    // which is the earliest tuck.
    if (rank > bestRank) {
      bestRank = rank;
      result.bestCode = code;
      result.bestInput = base.input;
      result.bestReport = std::move(report);
    }
    // Tested last, so the successful jump is already counted and stored, and the number of jumps
    // says how many timings it took.
    if (stopAtFirstSuccess && rank > 0) break;
  }
  // A best rank of 0 means that jumps were judged but none succeeded.
  result.found = bestRank > 0;
  return result;
}

namespace {

// An input without tucks gives an empty list, and a tuck that is never released shows "hold" in
// place of a time.
nlohmann::ordered_json TucksJson(const JumpInput& input) {
  nlohmann::ordered_json tucks = nlohmann::ordered_json::array();
  for (const JumpInput::Tuck& tuck : input.tucks)
    tucks.push_back({{"down", Rounded(tuck.down, 1000.0)},
                     {"up", tuck.up < 0.0 ? nlohmann::ordered_json("hold") : nlohmann::ordered_json(Rounded(tuck.up, 1000.0))}});
  return tucks;
}

}  // namespace

nlohmann::ordered_json BotResult::ToJson() const {
  nlohmann::ordered_json j;
  j["found"] = found;
  j["share"] = Rounded(GetShare(), 1000.0);
  j["jumps"] = jumps;
  j["successes"] = successes;
  // Left out when nothing succeeded, as front() and back() need at least one value. The sorting is
  // done on a copy, so the stored values keep the order of the jumps.
  if (!successEntryX.empty()) {
    std::vector<float> sorted = successEntryX;
    std::sort(sorted.begin(), sorted.end());
    j["successEntryX"] = {{"min", Rounded(sorted.front(), 100.0)},
                          {"median", Rounded(sorted[sorted.size() / 2], 100.0)},
                          {"max", Rounded(sorted.back(), 100.0)}};
  }
  nlohmann::ordered_json struck = nlohmann::ordered_json::object();
  for (const auto& [name, count] : struckObjects) struck[name] = count;
  j["props"] = {{"successesOnCrate", successesOnCrate}, {"pushed", pushed},
                {"longestPushedFlight", Rounded(longestPushedFlight, 1000.0)},
                {"struckGround", struckGround}, {"struckObjects", struck}};
  j["rotationAtEntry"] = {{"least", Rounded(leastRotation, 10.0)}, {"most", Rounded(mostRotation, 10.0)},
                          {"span", Rounded(mostRotation - leastRotation, 10.0)}};
  // If no jump was judged, this prints an untouched report together with an empty tuck list.
  nlohmann::ordered_json best = bestReport.ToJson();
  best["tucks"] = TucksJson(bestInput);
  j["best"] = best;
  nlohmann::ordered_json counts = nlohmann::ordered_json::object();
  for (const auto& [code, count] : codeCounts) counts[code == 99 ? "unjudged" : std::to_string(code)] = count;
  j["counts"] = counts;
  // Filled only when RunBot was told to keep the timings. Each row has the same shape as the best
  // one above.
  if (!timings.empty()) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& [input, report] : timings) {
      nlohmann::ordered_json row = report.ToJson();
      row["tucks"] = TucksJson(input);
      list.push_back(std::move(row));
    }
    j["timings"] = std::move(list);
  }
  return j;
}

nlohmann::ordered_json SweepResult::ToJson() const {
  nlohmann::ordered_json j;
  j["jumps"] = jumps;
  nlohmann::ordered_json shares = nlohmann::ordered_json::object();
  for (const auto& [code, count] : codeCounts) {
    const std::string key = code == 99 ? "unjudged" : std::to_string(code);
    // Rounds to three decimals, so 7 jumps out of 78 give 0.09. The lower bound of 1 avoids
    // dividing by zero when no jump was made.
    shares[key] = std::round(1000.0 * count / std::max(1, jumps)) / 1000.0;
  }
  j["shares"] = shares;
  nlohmann::ordered_json counts = nlohmann::ordered_json::object();
  for (const auto& [code, count] : codeCounts) counts[code == 99 ? "unjudged" : std::to_string(code)] = count;
  j["counts"] = counts;
  j["stillBody"] = stillBody;
  return j;
}

}  // namespace app::sim
