#pragma once
// Headless jumps for tuning, tests and benchmarks: a test stage (a "Ground" platform, the "Water" volume from
// Y -50 down, a landing cone), one diver of a chosen stickman and trick, a scripted finger, and a report of
// what happened (result code and texts, flips, first part in the water, flight time, apex, entry tilt, whether
// the still-body rule judged it, and stability figures of the ragdoll).
//
// Each jump runs in a fresh engine and physics world at 90 frames per second, so a jump depends only on its
// options and seed. The pieces (SimWorld, BuildTestStage, the pilot and the recorder inside Run) are separate
// so that other drivers (whole scenes, bots) can reuse them.
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "app/StickmanTemplate.h"
#include "app/sim/ViewRecorder.h"
#include "diving/MapPrefab.h"
#include "diving/StickmanTuckData.h"
#include "diving/World.h"
#include "engine/core/Core.h"

namespace engine {
class Engine;
class GameObject;
class PhysicsWorld;
class Resources;
class Scene;
class Transform;
class TweenRunner;
}  // namespace engine
class Stickman;
class JumpRecord;
struct GhostDive;

namespace app::sim {

constexpr float kWaterSurfaceY = World::WATER_SURFACE_Y;
constexpr int kFramesPerSecond = World::FRAME_RATE;  // as the game plays

struct StageOptions {
  float platformHeight = 20.f;  // platform top above the water surface
  float edgeX = 0.6f;           // seaward edge of the platform; the diver stands at X 0
  float platformLength = 10.f;  // toward -X from the edge
  float coneX = 40.f;           // far limit of the landing zone
  bool platformBody = false;    // the platform carries a kinematic rigid body (a prop): +25 % take-off
};

// A stage of a real map instead of the test stage: the map's site, the diver on the stage's spawn point and the
// cone where the round puts it for the level.
struct MapStage {
  int map = 0;
  int stage = 0;
  int level = 0;
  // The cone far out to sea: the level still tilts the swinging boards, but no entry is a missed landing, so
  // every timing is graded by its entry alone (for placing cones by where the successes come down).
  bool coneAway = false;
};

struct TestStage {
  engine::GameObject* platform = nullptr;
  engine::GameObject* water = nullptr;
  engine::Transform* cone = nullptr;
  glm::vec3 platformMin{0.f}, platformMax{0.f};  // the platform's box in the world
  glm::vec3 spawn{0.f};                          // where the diver's root stands
  std::optional<glm::vec3> view;                 // the stage's camera: X, Y and view size (map stages)
};

// Builds the stage into the scene (objects at the root).
TestStage BuildTestStage(engine::Scene& scene, const StageOptions& options);

// Times in seconds. The first press and release count from the moment the diver stands; tucks count from the
// take-off. A tuck whose up time is negative is held to the end.
struct JumpInput {
  double pressDown = 0.3;
  double pressUp = 0.8;
  struct Tuck {
    double down = 0.0;
    double up = -1.0;
  };
  std::vector<Tuck> tucks;
};

struct JumpOptions {
  int stickman = 0;
  int trick = 0;
  StageOptions stage;
  std::optional<MapStage> map;  // set: the real map's stage, and `stage` is not used
  JumpInput input;
  double maxSeconds = 15.0;     // of game time after the diver stands
  double settleSeconds = 0.0;   // keep running this long after the judgement
  double poseSampleSeconds = 0.5;  // into the first held tuck (and after an untucked take-off): pose error
  uint32_t seed = 1;
  int framesPerSecond = kFramesPerSecond;  // headless frames advance exactly 1 / this
  glm::ivec2 viewPixels{1280, 720};        // the output the camera draws to
  int substeps = 0;    // physics substeps per fixed step; 0: the engine's own
  int iterations = 0;  // solver iterations; 0: the engine's own
  bool traceParts = false;  // record where every part was on every frame of the flight
  std::shared_ptr<JumpRecord> record;  // set: the jump is recorded into it, as the round records a jump
  std::shared_ptr<const GhostDive> ghost;  // set: this ghost dives beside the diver, as in a round
};

struct JumpReport {
  bool tookOff = false;
  bool judged = false;
  int code = 0;
  std::string title;
  std::string secondLine;
  int halfFlips = 0;           // at the judgement
  std::string firstPart;       // the first part in the water ("" when none)
  double flightTime = 0.0;     // s from take-off to the judgement
  float apexHeight = 0.f;      // the torso's highest point above the water surface during the flight
  float entryTilt = 0.f;       // degrees of the torso from the vertical at the judgement (0 head or feet first)
  float entryX = 0.f;          // the torso's X at the judgement (the cone limits it)
  bool stillBody = false;      // judged by the still-body rule
  int onWaterCount = 0;        // counted contacts at the end
  int finalState = 0;          // StickmanState at the end
  // Stability, over the whole run.
  bool sawNaN = false;
  float maxPartSpeed = 0.f;    // units/s
  float maxJointGap = 0.f;     // largest distance between the two sides of a hinge, units
  bool throughPlatform = false;
  long frames = 0;
  ViewReport view;             // the camera and the surface
  // How the body moved, for tuning the feel.
  // Per joint (pose-string order), degrees between the hinge angle and the trick's tuck target (clamped to
  // the joint's limits), poseSampleSeconds into the first tuck while it is still held; empty when not sampled.
  std::vector<float> poseError;
  // The same for the flight pose (against the targets the springs hold), that long after an untucked take-off.
  std::vector<float> flightPoseError;
  // The same for the paddling pose after the jump (DONEJUMP), the largest just before each of its first four
  // switches of targets (needs --settle of about 3 s past the judgement; empty when not reached).
  std::vector<float> paddlePoseError;
  // Torso rotation since the take-off, degrees, positive in the trick's direction (the torque's sign), at the
  // judgement; and the farthest it went the wrong way first.
  float rotationAtEntry = 0.f;
  float wrongWayTurn = 0.f;
  std::vector<float> rotationTrace;  // the same rotation after every frame of the flight (not printed)
  std::vector<bool> tuckedTrace;     // TUCKING in that frame (not printed)
  float apexRise = 0.f;        // the torso's highest point during the flight above where it stood
  int cratesStruck = 0;        // floating crates a part touched
  int boosterPushes = 0;       // launch-pad pushes
  std::string groundStruck;    // "<object> by <part>": the first "Ground" a hit-sensitive part struck ("" none)
  // With traceParts: from the take-off to the judgement, every frame's time since the take-off and, for each
  // part, its collider as a segment with a radius in the view plane: x0, y0, x1, y1, r (a sphere has both ends
  // at its centre); the parts whose strike does not count are named with " (no hit)". For placing obstacles by
  // the flights.
  struct TraceFrame {
    float time = 0.f;
    std::vector<std::array<float, 5>> parts;
  };
  std::vector<std::string> tracedParts;
  std::vector<TraceFrame> trace;

  nlohmann::ordered_json ToJson() const;
};

// The engine and the services a simulated scene runs on; the engine's random seeded.
class SimWorld {
 public:
  SimWorld(engine::Resources& resources, uint32_t seed, int framesPerSecond = kFramesPerSecond);
  ~SimWorld();
  SimWorld(const SimWorld&) = delete;
  SimWorld& operator=(const SimWorld&) = delete;

  engine::Engine& GetEngine() { return *engine_; }
  engine::Scene& GetScene();
  engine::PhysicsWorld& GetPhysics() { return *physics_; }

 private:
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::PhysicsWorld> physics_;
  std::unique_ptr<engine::TweenRunner> tweens_;
};

class JumpSim {
 public:
  // Reads the stickman templates and the trick catalog from the resources.
  explicit JumpSim(const std::filesystem::path& resourcesRoot);
  ~JumpSim();

  bool IsReady() const { return !prefabs_.empty() && !tricks_.empty(); }
  const std::optional<StickmanTuckData>& GetTrick(int id) const;
  engine::Resources& GetResources() { return *resources_; }

  // One jump. A stickman or trick without data gives a report that never took off (and one log line).
  JumpReport Run(const JumpOptions& options);

  // The prefab of a map, read once; null (with one log line) when its template is missing or damaged.
  const MapPrefab* GetMap(int id);
  // Builds a map's site into the scene and returns the stage of it (spawn point, cone for the level, the
  // platform under the spawn point), with the swinging props started for the level; nullopt (one log line)
  // for a missing map or stage.
  std::optional<TestStage> BuildMapStage(engine::Scene& scene, const MapStage& where);

  // Spawns a standing diver with its trick on the stage (the round controller's part of a jump).
  Stickman* SpawnDiver(engine::Scene& scene, const TestStage& stage, int stickman, int trick);

 private:
  std::unique_ptr<engine::Resources> resources_;
  std::map<int, engine::Prefab> prefabs_;
  std::map<int, std::optional<StickmanTuckData>> tricks_;
  std::map<int, std::optional<MapPrefab>> maps_;
};

// The grid of timings --sweep tries, and the share of each result code over it.
struct SweepResult {
  int jumps = 0;
  std::map<int, int> codeCounts;
  int stillBody = 0;
  nlohmann::ordered_json ToJson() const;
};
std::vector<JumpInput> SweepInputs();
SweepResult Sweep(JumpSim& sim, JumpOptions base);

// The bot: tries tuck timings on a stage and keeps the best result. Successes rank by the entry grade (6, 5,
// 4, 3, 2, 1, 7, then 0); the share is the part of the timings that succeed.
struct BotGrid {
  double firstTuck = 0.0;     // s after the take-off
  double lastTuck = 2.0;
  double tuckStep = 0.2;
  std::vector<double> lengths{0.2, 0.4, 0.7, 1.0, 1.4, 1.8, -1.0};  // s the tuck is held; -1 to the end
};
struct BotResult {
  int jumps = 0;
  int successes = 0;
  bool found = false;   // some timing succeeded
  int bestCode = 0;     // of the best timing (the first one tried on a tie), or of the first timing
  JumpInput bestInput;
  JumpReport bestReport;
  std::map<int, int> codeCounts;  // 99: not judged
  std::vector<float> successEntryX;  // the torso's X at the entry of every successful timing, in order tried
  int successesOnCrate = 0;   // successful timings that struck a floating crate
  int pushed = 0;             // timings a launch pad pushed
  int struckGround = 0;       // timings judged "GOT HIT!"
  // The torso's rotation at the entry (degrees, in the trick's direction) over the judged timings: how far
  // the tuck's timing lets the player choose the number of turns.
  float leastRotation = 0.f, mostRotation = 0.f;
  std::map<std::string, int> struckObjects;  // timings judged "GOT HIT!", by the object they struck first
  double longestPushedFlight = 0.0;  // s, over the timings a launch pad pushed
  // Every timing's input and report, in the order tried (kept only when asked for: tracing or listing).
  bool keepTimings = false;
  std::vector<std::pair<JumpInput, JumpReport>> timings;
  double GetShare() const { return jumps ? static_cast<double>(successes) / jumps : 0.0; }
  nlohmann::ordered_json ToJson() const;
};
std::vector<JumpInput> BotInputs(const BotGrid& grid);
// Higher is better; failures rank below every success.
int SuccessRank(int code);
// With stopAtFirstSuccess the search ends at the first timing that succeeds (enough to show a stage can be
// done; the share then counts only the timings tried).
// With keepTimings every timing's input and report is kept in `timings`.
BotResult RunBot(JumpSim& sim, JumpOptions base, const BotGrid& grid = {}, bool stopAtFirstSuccess = false,
                 bool keepTimings = false);

}  // namespace app::sim
