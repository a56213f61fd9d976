#pragma once
// The two-player round: two seats (PlayerController) on one site, a contest of 30, 45, 60 or 90 seconds. It
// makes the site, starts both seats on platforms 0 and 1, moves each player to the lowest free platform after
// each judged jump, keeps the shared camera on the highest platform in use, counts the time down once a second
// on the physics step (so the contest ends on time at any frame rate, and stops while the game is paused), and
// at the end pays the players' points and raises the result. It names no screen: what it has to show goes up as
// events, which the scene connects to the screens (RoundWiring).
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "diving/MapPrefab.h"
#include "diving/StickmanPrefab.h"
#include "engine/core/Core.h"
#include "modes/ContestResult.h"
#include "modes/ContestSetup.h"
#include "modes/SeatVerdict.h"

class CameraFollow;
class GameConfig;
class GameData;
class Map;
class PlayerController;
class WoodenBox;

class GameplayController2P : public engine::Component {
 public:
  static inline GameplayController2P* instance = nullptr;
  static constexpr int kTargetFrameRate = 90;

  std::array<engine::Ref<PlayerController>, 2> pController;  // 0 is player 1, 1 is player 2
  int duration = 30;   // s
  int timeCount = 0;   // s left in the running contest
  int totalCoinCollected = 0;
  engine::Ref<GameData> gData;
  engine::Ref<GameConfig> gConfig;
  std::vector<StickmanPrefab> PrefabsStickman;
  std::vector<MapPrefab> PrefabsMap;
  engine::Ref<Map> currentMap;
  engine::Ref<CameraFollow> camera;
  engine::Transform* ConePlace = nullptr;
  engine::Prefab WaterSplashSuccess, WaterSplashFail;
  // The two players' touch halves.
  engine::Ref<engine::GameObject> touchP1, touchP2;

  engine::Event<const SeatVerdict&> onSeatJudged;  // either seat's judged jump, for the shared mark
  engine::Event<int> onCrateOpened;                // the coins of an opened crate
  engine::Event<> onSelectionDue;                  // the scene is set: the players choose
  engine::Event<> onContestStarted;                // both divers stand, the clock runs
  engine::Event<int> onTimeLeft;                   // s left, at the start and at every tick
  engine::Event<> onSeatPressed;                   // a player's finger down (the back button goes)
  engine::Event<const ContestResult&> onContestEnded;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // Makes `seat` player `index` (0 or 1): the round hears its verdicts, presses and respawns from now on.
  void TakeSeat(int index, PlayerController& seat);
  void LoadMap(int id);
  void StartNewGame();
  bool IsRunning() const { return running_; }
  // The lowest platform no player stands on; -1 when every one is taken.
  int DecideNextStage();
  bool CanTakeStage(int stage) const;
  // The camera to the view of the highest platform in use.
  void ExecuteCamera();
  void PlayCount();
  void Count();
  void ShowAllTouch();
  void HideAllTouch();
  void ShowSplashSuccess(glm::vec3 position);
  void ShowSplashFail(glm::vec3 position);
  // An opened crate reports its coins (onCrateOpened).
  void ListenTo(WoodenBox& crate);
  // A seat's judged jump, raised for the screens (onSeatJudged).
  void ReportSeatJudged(const SeatVerdict& verdict);
  static int NextDuration(int current) { return ContestSetup::NextDuration(current); }
  // The players' choices, taken before StartNewGame: names, stickmen, tricks and the round length.
  void TakeSetup(const ContestSetup& setup);
  ContestSetup CurrentSetup() const;
  const ContestResult& GetLastResult() const { return lastResult_; }

 private:
  void EndContest();
  void Equip(PlayerController& seat);
  void OnSeatJudged(PlayerController& seat, const SeatVerdict& verdict, int code, glm::vec3 torso);
  engine::Routine StartPingpongDelay();
  bool running_ = false;
  double clock_ = 0.0;  // s of physics steps since the contest began
  int ticks_ = 0;       // seconds counted so far
  ContestResult lastResult_;
};
