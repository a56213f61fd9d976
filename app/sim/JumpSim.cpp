#include "app/sim/JumpSim.h"

#include <cmath>
#include <functional>

#include "app/StickmanFactory.h"
#include "diving/Stickman.h"
#include "diving/StickmanPart.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenRunner.h"
#include "shell/MultiLanguage.h"

namespace app::sim {
namespace {

constexpr float kPlatformThickness = 2.f;
constexpr float kStageDepth = 6.f;           // Z extent of the platform and the water
constexpr float kWaterDepth = 60.f;
constexpr float kWaterWidth = 4000.f;
constexpr float kPlatformPenetration = 0.05f;  // a part's centre this deep inside the platform went through it

bool IsGainer(int trick) { return trick >= 14 && trick <= 17; }

bool IsFinite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool Inside(glm::vec3 p, glm::vec3 min, glm::vec3 max, float margin) {
  return p.x > min.x + margin && p.x < max.x - margin && p.y > min.y + margin && p.y < max.y - margin &&
         p.z > min.z + margin && p.z < max.z - margin;
}

// The round controller's press routing, driven by a schedule instead of a finger.
class JumpPilot : public engine::Component {
 public:
  Stickman* diver = nullptr;
  JumpInput input;
  double startTime = 0.0;
  const double* takeoffTime = nullptr;  // set by the recorder once the diver is in the air

  void Update() override {
    if (!diver) return;
    const double now = GetEngine().GetTime().GetTime() - startTime;
    if (!pressedDown_ && now + 1e-9 >= input.pressDown) {
      pressedDown_ = true;
      PressDown();
    }
    if (!pressedUp_ && now + 1e-9 >= input.pressUp) {
      pressedUp_ = true;
      PressUp();
    }
    if (!takeoffTime || *takeoffTime < 0.0) return;
    const double air = GetEngine().GetTime().GetTime() - *takeoffTime;
    tuckDown_.resize(input.tucks.size(), false);
    tuckUp_.resize(input.tucks.size(), false);
    for (size_t i = 0; i < input.tucks.size(); ++i) {
      const JumpInput::Tuck& tuck = input.tucks[i];
      if (!tuckDown_[i] && air + 1e-9 >= tuck.down) {
        tuckDown_[i] = true;
        PressDown();
      }
      if (tuckDown_[i] && !tuckUp_[i] && tuck.up >= 0.0 && air + 1e-9 >= tuck.up) {
        tuckUp_[i] = true;
        PressUp();
      }
    }
  }

  void PressDown() {
    if (diver->stickState == FLYING) diver->ChangeState(TUCKING, 1.f);
    else if (diver->stickState == FREE) diver->ChangeState(PREPARE, 1.f);
  }

  void PressUp() {
    if (diver->stickState == PREPARE) {
      if (diver->currentTuck && IsGainer(diver->currentTuck->id)) diver->SetGainerPose();
      else diver->ChangeState(FLYING, 1.f);
    }
    if (diver->stickState == TUCKING) diver->ChangeState(FLYING, 1.f);
  }

 private:
  bool pressedDown_ = false;
  bool pressedUp_ = false;
  std::vector<bool> tuckDown_, tuckUp_;
};

// Watches the diver after every frame: take-off, apex, and the stability figures.
class JumpRecorder : public engine::Component {
 public:
  Stickman* diver = nullptr;
  TestStage stage;
  JumpReport* report = nullptr;
  double takeoffTime = -1.0;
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
      if (!part || !part->_hingeJoint || !part->_hingeJoint->GetConnectedBody()) continue;
      engine::Transform& child = part->GetTransform();
      engine::Transform& parent = part->_hingeJoint->GetConnectedBody()->GetTransform();
      const glm::vec3 anchor = part->_hingeJoint->GetAnchor();
      hinges.push_back({&child, &parent, anchor, parent.InverseTransformPoint(child.TransformPoint(anchor))});
    }
  }

  void LateUpdate() override {
    if (!diver || !report) return;
    const double now = GetEngine().GetTime().GetTime();
    ++report->frames;
    if (takeoffTime < 0.0 && (diver->stickState == FLYING || diver->stickState == TUCKING)) {
      takeoffTime = now;
      report->tookOff = true;
    }
    if (takeoffTime >= 0.0 && !report->judged && diver->Body)
      report->apexHeight = std::max(report->apexHeight, diver->Body->GetTransform().GetPosition().y - kWaterSurfaceY);
    Sample();
  }

  void Sample() {
    for (StickmanPart* part : diver->GetParts()) {
      if (!part || !part->RBody) continue;
      const glm::vec3 position = part->GetTransform().GetPosition();
      const glm::vec3 velocity = part->RBody->GetVelocity();
      if (!IsFinite(position) || !IsFinite(velocity) || !IsFinite(part->RBody->GetAngularVelocity())) {
        report->sawNaN = true;
        continue;
      }
      report->maxPartSpeed = std::max(report->maxPartSpeed, glm::length(velocity));
      if (auto* collider = part->GetGameObject().GetComponent<engine::Collider>()) {
        const glm::vec3 centre = part->GetTransform().TransformPoint(collider->GetCenter());
        if (Inside(centre, stage.platformMin, stage.platformMax, kPlatformPenetration)) report->throughPlatform = true;
      }
    }
    for (const Hinge& h : hinges) {
      const float gap = glm::length(h.child->TransformPoint(h.childAnchor) - h.parent->TransformPoint(h.parentAnchor));
      if (std::isfinite(gap)) report->maxJointGap = std::max(report->maxJointGap, gap);
      else report->sawNaN = true;
    }
  }
};

// Rounds for printing: a float's binary tail would otherwise show as 25.31999969482422.
double Rounded(float value, double scale) { return std::round(static_cast<double>(value) * scale) / scale; }

float TiltFromVertical(const engine::Transform& torso) {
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
  j["flightTime"] = std::round(flightTime * 1000.0) / 1000.0;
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
  return j;
}

TestStage BuildTestStage(engine::Scene& scene, const StageOptions& options) {
  TestStage stage;
  const float top = kWaterSurfaceY + options.platformHeight;
  engine::GameObject& platform = scene.CreateObject("Platform");
  platform.SetTag("Ground");
  platform.GetTransform().SetPosition(
      {options.edgeX - options.platformLength / 2.f, top - kPlatformThickness / 2.f, 0.f});
  if (options.platformBody) platform.AddComponent<engine::Rigidbody>().SetKinematic(true);
  platform.AddComponent<engine::BoxCollider>().SetSize({options.platformLength, kPlatformThickness, kStageDepth});
  stage.platform = &platform;
  stage.platformMin = {options.edgeX - options.platformLength, top - kPlatformThickness, -kStageDepth / 2.f};
  stage.platformMax = {options.edgeX, top, kStageDepth / 2.f};

  engine::GameObject& water = scene.CreateObject("Water");
  water.SetTag("Water");
  water.GetTransform().SetPosition({0.f, kWaterSurfaceY - kWaterDepth / 2.f, 0.f});
  auto& volume = water.AddComponent<engine::BoxCollider>();
  volume.SetSize({kWaterWidth, kWaterDepth, kStageDepth});
  volume.SetTrigger(true);
  stage.water = &water;

  engine::GameObject& cone = scene.CreateObject("Cone");
  cone.GetTransform().SetPosition({options.coneX, kWaterSurfaceY, 0.f});
  stage.cone = &cone.GetTransform();
  stage.spawn = {0.f, top + 0.005f, 0.f};
  return stage;
}

SimWorld::SimWorld(engine::Resources& resources, uint32_t seed) : engine_(std::make_unique<engine::Engine>()) {
  engine_->SetService<engine::Resources>(&resources);
  engine_->GetTime().SetTargetFrameRate(kFramesPerSecond);
  engine_->GetRandom().Seed(seed);
  physics_ = std::make_unique<engine::PhysicsWorld>(*engine_);
  tweens_ = std::make_unique<engine::TweenRunner>(*engine_);
  engine_->AddSystem(*tweens_);
  engine_->SetService<engine::TweenRunner>(tweens_.get());
}

SimWorld::~SimWorld() {
  // The services let go of the engine's objects first; the engine then destroys them.
  engine_->SetService<engine::TweenRunner>(nullptr);
  engine_->RemoveSystem(*tweens_);
  tweens_.reset();
  physics_.reset();
  engine_.reset();
}

engine::Scene& SimWorld::GetScene() { return engine_->GetScene(); }

JumpSim::JumpSim(const std::filesystem::path& resourcesRoot)
    : resources_(std::make_unique<engine::Resources>(resourcesRoot)) {
  for (int id = 0; id < StickmanFactory::kStickmanCount; ++id)
    if (auto prefab = StickmanFactory::Load(*resources_, id)) prefabs_[id] = std::move(*prefab);
  if (auto catalog = resources_->LoadJson("TuckData"); catalog && catalog->is_array())
    for (const auto& row : *catalog)
      if (auto trick = StickmanTuckData::FromCatalogRow(row)) tricks_[trick->id] = trick;
}

JumpSim::~JumpSim() = default;

const std::optional<StickmanTuckData>& JumpSim::GetTrick(int id) const {
  static const std::optional<StickmanTuckData> none;
  auto it = tricks_.find(id);
  return it == tricks_.end() ? none : it->second;
}

Stickman* JumpSim::SpawnDiver(engine::Scene& scene, const TestStage& stage, int stickman, int trick) {
  auto prefab = prefabs_.find(stickman);
  const auto& tuck = GetTrick(trick);
  if (prefab == prefabs_.end() || !tuck) {
    engine::Log::Error("splorna-sim: no stickman " + std::to_string(stickman) + " or trick " + std::to_string(trick));
    return nullptr;
  }
  Stickman* diver = StickmanFactory::Spawn(scene, prefab->second, stage.spawn);
  if (!diver) return nullptr;
  diver->fallbackConePlace = stage.cone;
  diver->currentTuck = tuck;
  diver->RemoveAnchor();
  diver->ChangeState(FREE, 1.f);
  return diver;
}

JumpReport JumpSim::Run(const JumpOptions& options) {
  JumpReport report;
  SimWorld world(*resources_, options.seed);
  engine::Engine& engine = world.GetEngine();
  TestStage stage = BuildTestStage(world.GetScene(), options.stage);
  Stickman* diver = SpawnDiver(world.GetScene(), stage, options.stickman, options.trick);
  if (!diver) return report;

  engine::GameObject& director = world.GetScene().CreateObject("JumpDirector");
  auto& recorder = director.AddComponent<JumpRecorder>();
  recorder.diver = diver;
  recorder.stage = stage;
  recorder.report = &report;
  recorder.CaptureHinges();
  auto& pilot = director.AddComponent<JumpPilot>();
  pilot.diver = diver;
  pilot.input = options.input;
  pilot.startTime = engine.GetTime().GetTime();
  pilot.takeoffTime = &recorder.takeoffTime;

  diver->onJudged = [&](int code) {
    report.judged = true;
    report.code = code;
    report.title = MultiLanguage::ResultTitle(code, 0);
    report.secondLine = MultiLanguage::ResultSecondLine(code, 0);
    report.halfFlips = static_cast<int>(std::lround(diver->tempFlip * 2.f));
    report.firstPart = diver->FirstPartHitWater;
    report.stillBody = diver->isStillBodyJudged;
    recorder.judgedTime = engine.GetTime().GetTime();
    if (recorder.takeoffTime >= 0.0) report.flightTime = recorder.judgedTime - recorder.takeoffTime;
    if (diver->Body) {
      report.entryTilt = TiltFromVertical(diver->Body->GetTransform());
      report.entryX = diver->Body->GetTransform().GetPosition().x;
    }
  };

  const double start = engine.GetTime().GetTime();
  for (;;) {
    engine.RunFrames(1);
    const double now = engine.GetTime().GetTime();
    if (report.judged && now - recorder.judgedTime >= options.settleSeconds) break;
    if (now - start >= options.maxSeconds) break;
  }
  report.onWaterCount = diver->GetOnWaterCount();
  report.finalState = diver->stickState;
  diver->onJudged = nullptr;
  return report;
}

std::vector<JumpInput> SweepInputs() {
  std::vector<JumpInput> inputs;
  JumpInput never;
  inputs.push_back(never);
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
    base.input.tucks = input.tucks;
    base.seed = seed++;
    const JumpReport report = sim.Run(base);
    ++result.jumps;
    ++result.codeCounts[report.judged ? report.code : 99];
    if (report.stillBody) ++result.stillBody;
  }
  return result;
}

nlohmann::ordered_json SweepResult::ToJson() const {
  nlohmann::ordered_json j;
  j["jumps"] = jumps;
  nlohmann::ordered_json shares = nlohmann::ordered_json::object();
  for (const auto& [code, count] : codeCounts) {
    const std::string key = code == 99 ? "unjudged" : std::to_string(code);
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
