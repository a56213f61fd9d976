/*
 * Runs a timed contest for two seats that share one map. Start loads the map and asks for a
 * selection; StartNewGame then equips and spawns both divers, starts the clock and opens the touch
 * areas. From there the seats drive the play through events: a judged jump shows a splash and
 * picks that seat's next platform, and a due respawn moves the camera. FixedUpdate counts the
 * seconds until EndContest totals the seats, pays the coins and raises the result. The flag
 * running_ ties these together, gating both the clock and the presses the seats may take.
 */
#include "modes/GameplayController2P.h"

#include <algorithm>

#include <fmt/format.h>

#include "diving/CameraFollow.h"
#include "diving/Map.h"
#include "diving/RotatePingpong.h"
#include "common/ResultCode.h"
#include "diving/WoodenBox.h"
#include "diving/World.h"
#include "engine/core/Core.h"
#include "modes/PlayerController.h"
#include "progress/GameConfig.h"
#include "progress/GameData.h"
#include "progress/Wallet.h"

namespace {
// Half a step's worth of slack: the clock is a sum of fixed steps, so a second may land a rounding error short.
constexpr double kTickSlack = 1e-6;

void ShowSplash(engine::Scene& scene, const engine::Prefab& splash, glm::vec3 at) {
  if (!splash.build) return;
  engine::GameObject& effect = scene.Instantiate(splash, at, glm::quat(1.f, 0.f, 0.f, 0.f));
  effect.SetActive(true);
  scene.Destroy(effect, 3.f);
}
}  // namespace

void GameplayController2P::Awake() {
  instance = this;
  if (!gData) gData = GameData::instance;
  if (!gConfig) gConfig = GameConfig::instance;
  GetEngine().GetTime().SetTargetFrameRate(kTargetFrameRate);
  // A negative answer marks a length that is not on the list, so the contest falls back to the
  // first listed one.
  if (NextDuration(duration) < 0) duration = ContestSetup::kDurations.front();
}

void GameplayController2P::Start() {
  // The map comes first because the cone and the camera below are placed from its data.
  LoadMap(gConfig ? gConfig->GetcurrentMapID() : 0);
  if (currentMap && ConePlace && !currentMap->BallPosition.empty())
    ConePlace->SetLocalPosition({currentMap->BallPosition[0], 0.f, 0.f});
  if (currentMap && camera && !currentMap->CameraLookAt.empty()) {
    const auto& view = currentMap->CameraLookAt[0];
    camera->CameraTo({view[0], view[1]}, view[2]);
  }
  HideAllTouch();
  onSelectionDue.Invoke();
}

void GameplayController2P::OnDestroy() {
  // Clears the pointer only while it is still this object's, so a round that has since taken over
  // in Awake stays registered.
  if (instance == this) instance = nullptr;
}

void GameplayController2P::TakeSeat(int index, PlayerController& seat) {
  if (index < 0 || index >= static_cast<int>(pController.size())) return;
  pController[index] = &seat;
  Equip(seat);
  // The handlers live in the seat and may outlast the round, so each holds a Ref and checks it
  // before use.
  const engine::Ref<GameplayController2P> round(this);
  seat.onJumpJudged.Add([round](PlayerController& judged, const SeatVerdict& verdict, int code, glm::vec3 torso) {
    if (round) round->OnSeatJudged(judged, verdict, code, torso);
  });
  seat.onPressed.Add([round](PlayerController&) {
    if (round) round->onSeatPressed.Invoke();
  });
  seat.onRespawnDue.Add([round](PlayerController&) {
    if (round) round->ExecuteCamera();
  });
}

// Runs when a seat is taken and again at every StartNewGame, because the seat may be taken before
// LoadMap has set currentMap.
void GameplayController2P::Equip(PlayerController& seat) {
  seat.gData = gData;
  seat.PrefabsStickman = PrefabsStickman;
  seat.currentMap = currentMap;
  seat.conePlace = ConePlace;
  seat.camera = camera;
}

void GameplayController2P::OnSeatJudged(PlayerController& seat, const SeatVerdict& verdict, int code, glm::vec3 torso) {
  if (verdict.isWin) ShowSplashSuccess(torso);
  else if (code != ResultCode::GOT_HIT) ShowSplashFail(torso);  // a strike on a board makes no splash
  ReportSeatJudged(verdict);
  // Set after the report, so listeners still see the platform just jumped from. The camera waits
  // for onRespawnDue.
  seat.CurrentStage = DecideNextStage();
}

void GameplayController2P::LoadMap(int id) {
  const MapPrefab* chosen = nullptr;
  for (const MapPrefab& map : PrefabsMap)
    if (map.mapID == id) {
      chosen = &map;
      break;
    }
  // An unknown id falls back to the first map, and the id actually loaded is what gets written to
  // the config below.
  if (!chosen && !PrefabsMap.empty()) {
    chosen = &PrefabsMap.front();
    engine::Log::Warning("GameplayController2P: no map " + std::to_string(id) + ", loading map " +
                         std::to_string(chosen->mapID));
  }
  if (!chosen) return;
  if (gConfig) gConfig->SetcurrentMapID(chosen->mapID);
  engine::GameObject& site = GetGameObject().GetScene().Instantiate(chosen->prefab);
  site.GetTransform().SetLocalScale(glm::vec3(1.f));
  currentMap = site.GetComponent<Map>();
  for (WoodenBox* crate : site.GetComponentsInChildren<WoodenBox>(true)) ListenTo(*crate);
}

engine::Routine GameplayController2P::StartPingpongDelay() {
  // Refs rather than raw pointers, since a board can be destroyed during the waits below. The
  // random gap of up to 0.2 s starts the boards out of step.
  std::vector<engine::Ref<RotatePingpong>> swings;
  for (RotatePingpong* swing : GetGameObject().GetScene().FindObjectsOfType<RotatePingpong>()) swings.emplace_back(swing);
  for (const auto& swing : swings) {
    if (swing) swing->StartPingPongRotate(0);
    co_await engine::WaitSeconds(GetEngine().GetRandom().Range(0.f, 0.2f));
  }
}

void GameplayController2P::StartNewGame() {
  StartCoroutine(StartPingpongDelay());
  totalCoinCollected = 0;
  for (int i = 0; i < static_cast<int>(pController.size()); ++i) {
    PlayerController* seat = pController[i].Get();
    if (!seat) continue;
    Equip(*seat);
    // Reset comes before the stage is assigned, and the stage before the spawn, so the new diver
    // starts from platform i.
    seat->Reset();
    seat->CurrentStage = i;
    seat->SpawnNewStickman();
  }
  ExecuteCamera();
  // Must precede ShowAllTouch, which opens the seats to presses only once running_ is true.
  PlayCount();
  ShowAllTouch();
  onContestStarted.Invoke();
}

bool GameplayController2P::CanTakeStage(int stage) const {
  for (const auto& seat : pController)
    if (seat && seat->CurrentStage == stage) return false;
  return true;
}

// The judged seat's own platform still counts as taken. With seats on 0 and 1 of three platforms,
// a judged player 1 goes to 2; if player 2 is judged next, 0 is free and is chosen.
int GameplayController2P::DecideNextStage() {
  const int count = currentMap ? static_cast<int>(currentMap->PlayerSpawnPos.size()) : 0;
  for (int i = 0; i < count; ++i)
    if (CanTakeStage(i)) return i;
  return -1;
}

void GameplayController2P::ExecuteCamera() {
  if (!currentMap || !camera) return;
  int highest = -1;
  for (const auto& seat : pController)
    if (seat) highest = std::max(highest, seat->CurrentStage);
  // With no valid stage, or no view for it, the camera stays where it is.
  if (highest < 0 || highest >= static_cast<int>(currentMap->CameraLookAt.size())) return;
  const auto& view = currentMap->CameraLookAt[highest];
  camera->CameraTo({view[0], view[1]}, view[2]);
}

void GameplayController2P::PlayCount() {
  timeCount = duration;
  clock_ = 0.0;
  ticks_ = 0;
  running_ = true;
  onTimeLeft.Invoke(timeCount);
}

// The clock advances with the physics steps, not with frames: a second is the same number of steps at 30 or
// 240 frames a second, and with the time scale at 0 no step runs, so a paused contest waits.
void GameplayController2P::FixedUpdate() {
  if (!running_) return;
  clock_ += GetEngine().GetTime().GetFixedDeltaTime();
  // A step longer than a second yields several ticks. Count can end the contest, so running_ is
  // tested again before each one.
  while (running_ && clock_ + kTickSlack >= ticks_ + 1) {
    ++ticks_;
    Count();
  }
}

void GameplayController2P::Count() {
  timeCount -= 1;
  onTimeLeft.Invoke(std::max(timeCount, 0));
  if (timeCount <= 0) EndContest();
}

void GameplayController2P::EndContest() {
  // Cleared first, so FixedUpdate's loop stops and ShowAllTouch can no longer open the seats.
  running_ = false;
  HideAllTouch();
  ContestResult result;
  for (int i = 0; i < static_cast<int>(pController.size()); ++i)
    if (const PlayerController* seat = pController[i].Get())
      result.seats[i] = ContestResult::Seat(seat->stickName, seat->JumpCount, seat->JumpSuccessful, seat->FlipCount);
  // The seats' totals are already in result, so letting go of a held press cannot change them.
  for (const auto& seat : pController)
    if (seat) seat->ReleaseHeld();
  result.collected = totalCoinCollected;
  engine::Log::Info(fmt::format("t1: {}t2: {}", result.seats[0].points, result.seats[1].points));
  const int64_t coins = ContestResult::Coins(result.seats[0].points, result.seats[1].points, result.collected);
  if (gData) result.paid = gData->GetWallet().Earn(coins, CoinReason::TwoPlayerRun);
  // Stored before the event, so a listener calling GetLastResult gets this contest and not the
  // previous one.
  lastResult_ = result;
  onContestEnded.Invoke(lastResult_);
}

void GameplayController2P::TakeSetup(const ContestSetup& setup) {
  // An unlisted length is ignored and the current one kept.
  if (ContestSetup::NextDuration(setup.duration) >= 0) duration = setup.duration;
  for (int i = 0; i < static_cast<int>(pController.size()); ++i)
    if (PlayerController* seat = pController[i].Get()) {
      seat->stickName = setup.names[i];
      seat->currentStickID = setup.stickIds[i];
      seat->currentTuckID = setup.tuckIds[i];
    }
}

ContestSetup GameplayController2P::CurrentSetup() const {
  ContestSetup setup;
  setup.duration = duration;
  for (int i = 0; i < static_cast<int>(pController.size()); ++i)
    if (const PlayerController* seat = pController[i].Get()) {
      setup.names[i] = seat->stickName;
      setup.stickIds[i] = seat->currentStickID;
      setup.tuckIds[i] = seat->currentTuckID;
    }
  return setup;
}

void GameplayController2P::ShowAllTouch() {
  // The halves come back whenever a panel over the play closes; the seats take presses only during a contest,
  // so closing the pause panel over the selection or the result hands no one a diver.
  if (running_)
    for (const auto& seat : pController)
      if (seat) seat->ShowTouchCanvas();
  if (touchP1) touchP1->SetActive(true);
  if (touchP2) touchP2->SetActive(true);
}

void GameplayController2P::HideAllTouch() {
  // Unlike ShowAllTouch this does not test running_, because EndContest has already cleared it
  // when it calls here.
  for (const auto& seat : pController)
    if (seat) seat->HideTouchCanvas();
  if (touchP1) touchP1->SetActive(false);
  if (touchP2) touchP2->SetActive(false);
}

void GameplayController2P::ShowSplashSuccess(glm::vec3 position) {
  // Only x follows the diver; the height is fixed, so the splash sits at the same level however
  // deep the torso is when judged.
  ShowSplash(GetGameObject().GetScene(), WaterSplashSuccess, {position.x, World::SPLASH_Y, 100.f});
}

void GameplayController2P::ShowSplashFail(glm::vec3 position) {
  ShowSplash(GetGameObject().GetScene(), WaterSplashFail, {position.x, World::SPLASH_Y, 0.f});
}

void GameplayController2P::ListenTo(WoodenBox& crate) {
  crate.onOpened.Add([round = engine::Ref<GameplayController2P>(this)](int coins) {
    if (round) round->onCrateOpened.Invoke(coins);
  });
}

void GameplayController2P::ReportSeatJudged(const SeatVerdict& verdict) { onSeatJudged.Invoke(verdict); }
