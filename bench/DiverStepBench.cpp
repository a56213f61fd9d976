// What the engine and the game add to Bullet: the cost of one fixed step of a flying diver (the diver's
// FixedUpdate with its still-body check and trick torque, then the engine's physics step with its spring
// drives, angular caps, transform sync and contact tracking), against the same step in a bare Bullet world
// holding the same twelve bodies (shapes, masses, poses, velocities) and eleven hinges with their motors on.
// Both worlds use the engine's solver settings and substeps and no gravity, so the diver flies as long as the benchmark
// runs. The figure is the ratio, printed at the end (aim: below 1.5). The same step of a diver flying in the
// whole one-player scene (map 0: platforms, props, the water's trigger boxes, the coins) shows what the
// scene's static colliders add; printed as a second ratio (aim: below 1.3).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/ProductNames.h"
#include "app/StickmanFactory.h"
#include "app/TemporaryFolder.h"
#include "app/sim/JumpSim.h"
#include "diving/Stickman.h"
#include "diving/StickmanPart.h"
#include "engine/core/Core.h"
#include "engine/core/InputScript.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenRunner.h"
#include "modes/GameplayController.h"

namespace {

constexpr float kStep = 0.02f;
double engineStepNs = 0.0;
double bareStepNs = 0.0;
double sceneStepNs = 0.0;

// A diver of the simple stickman doing a Frontflip, just after its take-off, in a world without gravity.
class FlyingDiver {
 public:
  FlyingDiver() : resources_(engine::Resources::DefaultRoot("", app::ProductNames())) {
    physics_.Attach(engine_);
    engine_.SetService<engine::Resources>(&resources_);
    engine_.SetService<engine::TweenRunner>(&tweens_);
    engine_.AddSystem(tweens_);
    engine_.GetTime().SetTargetFrameRate(app::sim::kFramesPerSecond);
    physics_.SetGravity(glm::vec3(0.f));
    auto prefab = app::StickmanFactory::Load(resources_, 0);
    auto catalog = resources_.LoadJson("TuckData");
    if (!prefab || !catalog || !catalog->is_array()) return;
    diver_ = app::StickmanFactory::Spawn(engine_.GetScene(), *prefab, glm::vec3(0.f));
    diver_->currentTuck = StickmanTuckData::FromCatalogRow((*catalog)[0]);
    diver_->ChangeState(FREE, 1.f);
    engine_.RunFrames(5);
    diver_->ChangeState(PREPARE, 1.f);
    engine_.RunFrames(30);
    diver_->ChangeState(FLYING, 1.f);
    engine_.RunFrames(30);  // the anchor is gone and the limbs swing into the flight pose
  }
  ~FlyingDiver() {
    engine_.RemoveSystem(tweens_);
    engine_.GetScene().UnloadAll(false);
    physics_.Detach();
  }

  bool IsReady() const { return diver_ && diver_->stickState == FLYING; }
  Stickman& GetDiver() { return *diver_; }
  engine::Engine& GetEngine() { return engine_; }
  engine::PhysicsWorld& GetPhysics() { return physics_; }

  // The fixed phase of one frame that holds a physics step.
  void FixedStep() {
    diver_->FixedUpdate();
    physics_.FixedStep(kStep);
  }

 private:
  engine::Resources resources_;
  engine::PhysicsWorld physics_;
  engine::Engine engine_;
  engine::TweenRunner tweens_{engine_};
  Stickman* diver_ = nullptr;
};

btVector3 Bt(glm::vec3 v) { return {v.x, v.y, v.z}; }
btQuaternion Bt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }

std::unique_ptr<btCollisionShape> ShapeOf(const engine::Collider& collider) {
  if (auto* sphere = dynamic_cast<const engine::SphereCollider*>(&collider))
    return std::make_unique<btSphereShape>(sphere->GetRadius());
  if (auto* box = dynamic_cast<const engine::BoxCollider*>(&collider))
    return std::make_unique<btBoxShape>(Bt(box->GetSize() * 0.5f));
  auto& capsule = dynamic_cast<const engine::CapsuleCollider&>(collider);
  return std::make_unique<btCapsuleShape>(capsule.GetRadius(), capsule.GetHeight() - 2.f * capsule.GetRadius());
}

// The same ragdoll, built straight on Bullet from the flying diver's parts as they are now.
class BareRagdoll {
 public:
  explicit BareRagdoll(Stickman& diver)
      : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
    world_.setGravity(btVector3(0, 0, 0));
    world_.getSolverInfo().m_numIterations = engine::PhysicsWorld::kSolverIterations;
    world_.getSolverInfo().m_erp = engine::PhysicsWorld::kJointErrorReduction;
    std::map<const engine::Rigidbody*, btRigidBody*> bodyOf;
    for (StickmanPart* part : diver.GetParts()) {
      const engine::Collider& collider = *part->GetGameObject().GetComponent<engine::Collider>();
      const engine::Transform& t = part->GetTransform();
      auto shape = ShapeOf(collider);
      btVector3 inertia;
      shape->calculateLocalInertia(part->RBody->GetMass(), inertia);
      // Bullet bodies sit at the collider's centre, as the engine puts them.
      const btTransform pose(Bt(t.GetRotation()), Bt(t.TransformPoint(collider.GetCenter())));
      auto body = std::make_unique<btRigidBody>(part->RBody->GetMass(), nullptr, shape.get(), inertia);
      body->setWorldTransform(pose);
      body->setLinearVelocity(Bt(part->RBody->GetVelocity()));
      body->setAngularVelocity(Bt(part->RBody->GetAngularVelocity()));
      body->setActivationState(DISABLE_DEACTIVATION);
      // One group that never meets itself: the parts pass through each other, as in the game.
      world_.addRigidBody(body.get(), 2, ~2);
      bodyOf[part->RBody] = body.get();
      shapes_.push_back(std::move(shape));
      bodies_.push_back(std::move(body));
    }
    for (StickmanPart* part : diver.GetJointParts()) {
      engine::HingeJoint& joint = *part->_hingeJoint;
      btRigidBody& own = *bodyOf.at(part->RBody);
      btRigidBody& parent = *bodyOf.at(joint.GetConnectedBody());
      const btVector3 anchor = Bt(part->GetTransform().TransformPoint(joint.GetAnchor()));
      const btVector3 axis(0, 0, 1);
      const btTransform ownInverse = own.getWorldTransform().inverse();
      const btTransform parentInverse = parent.getWorldTransform().inverse();
      auto hinge = std::make_unique<btHingeConstraint>(own, parent, ownInverse * anchor, parentInverse * anchor,
                                                       ownInverse.getBasis() * axis, parentInverse.getBasis() * axis);
      if (joint.IsUsingLimits())
        hinge->setLimit(glm::radians(joint.GetLimits().min), glm::radians(joint.GetLimits().max), 0.9f, 0.3f, 1.f);
      // Motors on, as the engine's spring drives keep them, so the solver has the same rows to work on.
      hinge->enableAngularMotor(true, 0.f, engine::HingeJoint::kMotorHeadroom * 0.1f);
      world_.addConstraint(hinge.get(), true);
      hinges_.push_back(std::move(hinge));
    }
  }
  ~BareRagdoll() {
    for (auto& hinge : hinges_) world_.removeConstraint(hinge.get());
    for (auto& body : bodies_) world_.removeRigidBody(body.get());
  }

  void Step() {
    constexpr int substeps = engine::PhysicsWorld::kSubsteps;
    for (int i = 0; i < substeps; ++i) world_.stepSimulation(kStep / substeps, 0);
  }
  int GetBodyCount() const { return static_cast<int>(bodies_.size()); }
  int GetJointCount() const { return static_cast<int>(hinges_.size()); }

 private:
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<std::unique_ptr<btHingeConstraint>> hinges_;
};

void BM_DiverFixedStep(benchmark::State& state) {
  FlyingDiver diver;
  if (!diver.IsReady()) {
    state.SkipWithError("no flying diver (resources missing?)");
    return;
  }
  for (auto _ : state) diver.FixedStep();
  state.SetLabel("flying diver: Stickman::FixedUpdate + PhysicsWorld::FixedStep");
}
BENCHMARK(BM_DiverFixedStep)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_BareBulletStep(benchmark::State& state) {
  FlyingDiver diver;
  if (!diver.IsReady()) {
    state.SkipWithError("no flying diver (resources missing?)");
    return;
  }
  BareRagdoll bare(diver.GetDiver());
  for (auto _ : state) bare.Step();
  state.SetLabel(std::to_string(bare.GetBodyCount()) + " bodies, " + std::to_string(bare.GetJointCount()) +
                 " hinges on bare Bullet");
}
BENCHMARK(BM_BareBulletStep)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// The diver's fixed step inside the one-player scene on map 0, after a scripted take-off, gravity off as above.
void BM_SceneFixedStep(benchmark::State& state) {
  const app::TemporaryFolder scratch("splorna-step-bench");
  app::CommandLine options;
  options.headless = true;
  options.dataDir = (scratch.Path() / "data").string();
  options.seed = 7;
  app::Game game(options, "bench_DiverStepBench");
  engine::Engine& engine = game.GetEngine();
  engine.GetScenes().LoadSceneNow("Splorna");
  engine::InputScript script;
  engine.RunFrames(200, &script);  // the camera's glide in
  GameplayController* round = GameplayController::instance;
  const double now = engine.GetTime().GetRealtimeSinceStartup();
  script.TouchDown(now + 0.1, {640.f, 360.f});
  script.TouchUp(now + 0.6, {640.f, 360.f});
  engine.RunFrames(static_cast<int>(0.7 * app::sim::kFramesPerSecond), &script);
  Stickman* diver = round ? round->GetControlStickman() : nullptr;
  auto* physics = engine.GetService<engine::PhysicsWorld>();
  if (!diver || diver->stickState != FLYING || !physics) {
    state.SkipWithError("no flying diver in the one-player scene (resources missing?)");
    return;
  }
  physics->SetGravity(glm::vec3(0.f));
  for (auto _ : state) {
    diver->FixedUpdate();
    physics->FixedStep(kStep);
  }
  state.counters["colliders"] = static_cast<double>(physics->GetColliderCount());
  state.counters["bodies"] = static_cast<double>(physics->GetBodyCount());
  state.counters["joints"] = static_cast<double>(physics->GetActiveJointCount());
  state.SetLabel("flying diver in \"Splorna\" on map 0");
  engine.GetScenes().LoadSceneNow("Splorna");  // leave nothing half-flown for the teardown
}
BENCHMARK(BM_SceneFixedStep)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// For scale: a whole frame of the headless loop at 90 frames a second with the diver in the air (the pose
// choice of every frame, and a physics step on about every other frame).
void BM_DiverFrameAt90(benchmark::State& state) {
  FlyingDiver diver;
  if (!diver.IsReady()) {
    state.SkipWithError("no flying diver (resources missing?)");
    return;
  }
  for (auto _ : state) diver.GetEngine().RunFrames(1);
}
BENCHMARK(BM_DiverFrameAt90)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// Collects the two step times to print their ratio after the run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.iterations == 0) continue;
      // With --benchmark_repetitions the medians stand for the runs.
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      const double ns = run.GetAdjustedRealTime() * (run.time_unit == benchmark::kMicrosecond ? 1000.0 : 1.0);
      const std::string name = run.benchmark_name();
      auto is = [&](const char* prefix) { return name.rfind(prefix, 0) == 0; };
      if (is("BM_DiverFixedStep/")) engineStepNs = ns;
      if (is("BM_BareBulletStep/")) bareStepNs = ns;
      if (is("BM_SceneFixedStep/")) sceneStepNs = ns;
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetPrintLevel(engine::LogLevel::Warning);  // the take-off angle of every set-up diver
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (engineStepNs > 0.0 && bareStepNs > 0.0)
    std::printf("diver step %.2f us, bare Bullet step %.2f us: ratio %.2f (aim: below 1.5)\n", engineStepNs / 1000.0,
                bareStepNs / 1000.0, engineStepNs / bareStepNs);
  if (engineStepNs > 0.0 && sceneStepNs > 0.0)
    std::printf("scene step %.2f us, diver-only step %.2f us: ratio %.2f (aim: below 1.3)\n", sceneStepNs / 1000.0,
                engineStepNs / 1000.0, sceneStepNs / engineStepNs);
  benchmark::Shutdown();
  return 0;
}
