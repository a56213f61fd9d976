#pragma once
// The one-player round controller: loads the chosen map, creates a diver for every jump on the spawn point of
// the current stage, places the camera and the landing cone for the stage, scatters coins along the flight
// path, routes the player's finger to the diver, shows the splashes, and keeps the counters of the run (level,
// stage, jumps, flips, coins). After a successful jump it starts the next one by itself; after a failed one it
// ends the run when its screens are done with the verdict (EndRun), making the run's result and paying it.
//
// It listens to what it creates: the diver's states move the camera, the diver's judgement moves the run, picked
// coins and opened crates report to it. It names no screen: what happened goes up as events carrying values
// (JumpVerdict, RunProgress, RunResult), and the scene connects them to the screens (RoundWiring).
//
// The class is split over three files: GameplayController.cpp (creation, map, run, cone, coins, crates,
// splashes, fireworks, touch area), GameplayControllerDiver.cpp (the diver: spawning, trick loading, press
// routing, its states) and GameplayControllerJudgement.cpp (what a judged jump does to the run).
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "diving/DiverControl.h"
#include "diving/MapPrefab.h"
#include "diving/StickmanPrefab.h"
#include "diving/StickmanState.h"
#include "diving/StickmanTuckData.h"
#include "diving/World.h"
#include "engine/core/Core.h"
#include "modes/JumpVerdict.h"
#include "modes/RunProgress.h"
#include "modes/RunResult.h"

class CameraFollow;
class IngameUILang;
class GameData;
class GameConfig;
class Map;
class Stickman;
class FlyingCoin;
class WoodenBox;
class RoundRecorder;
namespace engine {
class AudioSource;
class Camera;
}  // namespace engine

class GameplayController : public engine::Component {
 public:
  static inline GameplayController* instance = nullptr;

  static constexpr int kTargetFrameRate = World::FRAME_RATE;
  static constexpr float kNextJumpDelay = 3.f;
  static constexpr float kSplashY = World::SPLASH_Y;
  static constexpr float kEffectSeconds = 3.f;
  static constexpr float kWaterSurfaceY = World::WATER_SURFACE_Y;
  static constexpr int kFallbackTuckID = 0;    // the first trick, owned from the start

  bool isFirstDelayTweenUI = false;
  // The standing diver takes no press until the camera's glide to the stage ends: on the scene's opening, and
  // after a tap that closed a screen (mashing the result card's button must not start the next jump).
  void HoldPressesDuringGlide();
  // Game time from which the standing diver takes presses again.
  double acceptPressesFrom = 0.0;
  bool isPressIgnored = false;  // the finger now down pressed during the glide: its release does nothing
  engine::Ref<::Stickman> ControlStickman;
  engine::Prefab WaterSplashSuccess, WaterSplashFail;
  engine::Prefab Fireworks;
  engine::Ref<GameData> gData;
  engine::Ref<GameConfig> gConfig;
  std::vector<StickmanPrefab> PrefabsStickman;
  std::vector<MapPrefab> PrefabsMap;
  engine::Ref<engine::GameObject> touchCanvas;
  engine::Ref<Map> currentMap;
  engine::Ref<CameraFollow> camera;
  engine::Ref<engine::Camera> camerafireworks;  // kept from the scene's values; nothing reads it
  int CurrentLevel = 0;
  int CurrentStage = 0;
  float LevelPositionPenalty = DiverControl::LEVEL_POSITION_PENALTY;
  engine::Transform* ConePlace = nullptr;  // its X is the far limit of the landing zone; lives with the scene
  engine::Ref<IngameUILang> IngameLang;
  engine::Transform* waterSurface = nullptr;  // marks the water surface height; lives with the scene
  int JumpCount = 0;
  float FlipCount = 0.f;  // in halves of flips
  int CoinsCollected = 0;
  engine::Prefab FlyingCoinPrefab;
  engine::Ref<engine::AudioSource> s_songbiendatdao;  // the sea's ambient sound
  bool isSaveMeShow = true;
  std::vector<engine::Ref<FlyingCoin>> listFlyingCoin;
  std::vector<engine::Ref<engine::GameObject>> fireworksList;
  engine::Ref<RoundRecorder> recording;  // made with the first diver

  // What the round raises for its screens.
  engine::Event<const RunProgress&> onDiverStanding;    // a diver stands on the platform, its jump to come
  engine::Event<> onDiverCrouched;                      // the finger went down: the diver aims
  engine::Event<bool> onDiverTookOff;                   // true while the player is a beginner (the tuck hint shows)
  engine::Event<const JumpVerdict&> onJudged;           // every judged jump, before what follows from it
  engine::Event<const RunProgress&> onRoundPassed;      // a successful jump moved the run on to its next stage
  engine::Event<const RunProgress&> onProgressChanged;  // the run's stage, level or coins changed
  engine::Event<const RunResult&> onRunEnded;           // paid and recorded; the counters are reset already
  engine::Event<> onRunReady;                           // a run's first jump is set up: its goal shows
  engine::Event<int> onCrateOpened;                     // the coins of an opened crate

  ::Stickman* GetControlStickman() const;
  void SetControlStickman(::Stickman* diver);
  Map* GetcurrentMap() const;
  void SetcurrentMap(Map* map);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void LoadMap(int id);
  void StartNewGame();
  void StartNewGameDelay(float delay);  // StartNewGame by name after delay seconds of game time
  void SpawnNewStickman(int id);
  void LoadPlayerTuck(int id);
  void SpawnCoin();
  void ClearListCoin();
  void ShowSplashSuccess(glm::vec3 position);
  void ShowSplashFail(glm::vec3 position);
  void ShowFireworks(glm::vec3 position);
  void ClearFireworks();
  void IncreaseLevelProgress();
  void ClearLevelProgress();
  float GetJumpHeight() const;
  void ShowTouchCanvas();
  void HideTouchCanvas();
  void OnPressDownScreen();
  void OnPressUpScreen();
  engine::Routine StartPingpongDelay();

  // Listening to what the round creates. ListenTo(diver) is called on every diver the round spawns, before it
  // first stands; coins and crates are listened to as they are placed.
  void ListenTo(::Stickman& diver);
  void ListenTo(FlyingCoin& coin);
  void ListenTo(WoodenBox& crate);
  // The screens and the camera on a diver's change of state.
  void OnDiverStateChanged(StickmanState previous, StickmanState next);
  void PlayTakeOff();  // the whoosh of the diver leaving the platform, where it is on screen
  void PlayTuckWhoosh();  // the whoosh of the diver pulling into its tuck, where it is on screen
  // What a judged jump does to the run: beginner counter, splash, cue, banner, goal progress, flips, the run's
  // level and stage, and the next jump.
  void OnDiverJudged(::Stickman& diver, int code, glm::vec3 torso);
  // Raises a verdict, deciding first whether a failure is offered the run's one second chance (after a passed
  // round, once a run).
  void AnnounceVerdict(JumpVerdict verdict);
  // Ends the run once its screens are done with the last verdict: makes the run's result, pays it and stores
  // its records, resets the counters, checks the goal and raises onRunEnded.
  void EndRun();
  // While a replay is open the next jump waits: a due StartNewGame runs when it closes.
  void HoldNextJump(bool isHeld);
  // The run as it stands.
  RunProgress GetProgress() const;

  // The cone's X for a stage and level: the stage's BallPosition moved by the penalty of up to five levels.
  float ConeX(int stage, int level) const;
  // How many coins SpawnCoin places for a draw a (0 to level + 1) at a stage.
  static int CoinCount(int a, int stage);
  int GetStageCount() const;

 private:
  void PlaceCone();
  void ShowGoal();
  void RaiseProgress();
  RunResult MakeRunResult();  // the run as its result when it ends now (draws the video's coins)
  std::string MapName() const;
  glm::vec3 SpawnPoint() const;
  std::optional<StickmanTuckData> FindTuck(int id) const;  // the catalog row as a trick record
  glm::vec3 DiverPosition() const;  // the diver's root, or the spawn point without a diver
  bool isNextJumpHeld_ = false;
  bool isNewGameDue_ = false;
  engine::GameObject* ShowEffect(const engine::Prefab& effect, glm::vec3 at);
};
