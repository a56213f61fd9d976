/*
 * Runs a session of dives: it loads the site, then for each jump brings in a diver, frames the
 * view, places the cone and scatters coins. StartNewGame sets up a jump from CurrentStage and
 * CurrentLevel, so those must be moved on or cleared before it runs. Coins and crates report back
 * through listeners that feed the recorder and raise events. Whoever shows the counters receives a
 * complete RunProgress each time RaiseProgress is called.
 */
#include "modes/GameplayController.h"
#include "modes/RoundRecorder.h"

#include <algorithm>
#include <cmath>

#include "diving/CameraFollow.h"
#include "diving/FlyingCoin.h"
#include "diving/Map.h"
#include "diving/RotatePingpong.h"
#include "diving/Stickman.h"
#include "diving/StickmanPart.h"
#include "diving/WoodenBox.h"
#include "engine/audio/Audio.h"
#include "engine/core/Core.h"
#include "lang/IngameUILang.h"
#include "progress/GameConfig.h"
#include "progress/GameData.h"
#include "sound/SoundManager.h"

void GameplayController::Awake() {
  instance = this;
  gData = GameData::instance;
  gConfig = GameConfig::instance;
  if (s_songbiendatdao) {
    // The sea and the layers under it (waves, wind) start and stop together.
    const bool music = gConfig && gConfig->GetisMusic();
    for (engine::AudioSource* layer : s_songbiendatdao->GetGameObject().GetComponentsInChildren<engine::AudioSource>()) {
      // Ducking is set up even with music off, so it is in place whichever branch below is taken.
      if (SoundManager::instance && SoundManager::instance->source)
        layer->DuckUnder(*SoundManager::instance->source, SoundManager::kMusicUnderVoice);
      if (music) layer->Play();
      else layer->Stop();
    }
  }
  isSaveMeShow = true;
  GetEngine().GetTime().SetTargetFrameRate(kTargetFrameRate);
  if (camera)
    camera->heightOverWater = [round = engine::Ref<GameplayController>(this)] {
      // The camera keeps this callback, so it holds a Ref and reads a height of 0 once the
      // controller is gone.
      return round ? round->GetJumpHeight() : 0.f;
    };
}

void GameplayController::Start() {
  // The map comes first: the progress raised next reads its stage count, and StartNewGame its
  // views and cone positions.
  if (gConfig) LoadMap(gConfig->GetcurrentMapID());
  ClearLevelProgress();
  StartNewGame();
  HoldPressesDuringGlide();  // the camera flies in: a click now must not make the diver jump
  ShowTouchCanvas();
  if (IngameLang && gConfig) IngameLang->ShowLabel(gConfig->GetLanguage());
  ShowGoal();
}

void GameplayController::OnDestroy() {
  // If another controller has taken over `instance` in its own Awake, destroying this one must not
  // clear it.
  if (instance == this) instance = nullptr;
}

Map* GameplayController::GetcurrentMap() const { return currentMap.Get(); }
void GameplayController::SetcurrentMap(Map* map) { currentMap = map; }

void GameplayController::LoadMap(int id) {
  const MapPrefab* chosen = nullptr;
  for (const MapPrefab& map : PrefabsMap)
    if (map.mapID == id) {
      chosen = &map;
      break;  // one site per scene: a second template of the same id is not built on top of it
    }
  if (!chosen && !PrefabsMap.empty()) {
    // A damaged or stale stored id would leave the run without a site for good: play the first one instead.
    chosen = &PrefabsMap.front();
    engine::Log::Warning("GameplayController: no map " + std::to_string(id) + ", loading map " +
                         std::to_string(chosen->mapID));
  }
  if (!chosen) return;
  // Written back after the fallback too, so an id without a map is replaced by the one really
  // loaded.
  if (gConfig) gConfig->SetcurrentMapID(chosen->mapID);
  engine::GameObject& site = GetGameObject().GetScene().Instantiate(chosen->prefab);
  site.GetTransform().SetLocalScale(glm::vec3(1.f));
  currentMap = site.GetComponent<Map>();
  // The site's crates, hidden ones too: an opened crate comes back when the next diver stands.
  for (WoodenBox* crate : site.GetComponentsInChildren<WoodenBox>(true)) ListenTo(*crate);
}

void GameplayController::ListenTo(WoodenBox& crate) {
  // The crate can outlive the round or the round the crate, so both are held as Refs and tested
  // when the event arrives.
  crate.onOpened.Add([round = engine::Ref<GameplayController>(this), at = engine::Ref<WoodenBox>(&crate)](int coins) {
    if (!round) return;
    if (RoundRecorder* record = round->recording.Get(); record && at)
      record->Note(JumpRecord::EventKind::CRATE, coins, at->GetTransform().GetPosition());
    round->onCrateOpened.Invoke(coins);
  });
}

void GameplayController::ListenTo(FlyingCoin& coin) {
  coin.onPickedUp.Add([round = engine::Ref<GameplayController>(this)] {
    if (!round) return;
    // Counted before RaiseProgress, so the snapshot sent out already includes this coin.
    ++round->CoinsCollected;
    if (RoundRecorder* record = round->recording.Get())
      record->Note(JumpRecord::EventKind::COIN, 1, round->DiverPosition());
    round->RaiseProgress();
  });
}

int GameplayController::GetStageCount() const { return currentMap ? currentMap->GetStageCount() : 0; }

// Holds back the next jump or lets it go. However many StartNewGame calls arrive during a hold,
// they leave one flag, so releasing it starts a single game.
void GameplayController::HoldNextJump(bool isHeld) {
  isNextJumpHeld_ = isHeld;
  if (isHeld || !isNewGameDue_) return;
  // Cleared before the call, so a progress listener that releases the hold again does not start a
  // second game.
  isNewGameDue_ = false;
  StartNewGame();
}

void GameplayController::StartNewGame() {
  if (isNextJumpHeld_) {
    isNewGameDue_ = true;
    return;
  }
  StartCoroutine(StartPingpongDelay());
  // The diver is spawned ahead of the framing and the coins, because both work from where the
  // diver stands.
  if (gConfig) SpawnNewStickman(gConfig->GetcurrentStickmanID());
  if (currentMap && CurrentStage < static_cast<int>(currentMap->CameraLookAt.size()) && camera) {
    const auto& view = currentMap->CameraLookAt[CurrentStage];
    glm::vec3 framed(view[0], view[1], view[2]);
    // The stage's view, stretched where it would leave out the cone the player aims at.
    if (const Stickman* diver = ControlStickman.Get(); diver && diver->Body) {
      const float surface = waterSurface ? waterSurface->GetPosition().y : kWaterSurfaceY;
      // Uses ConeX rather than the cone's transform, which still has the previous jump's place
      // until PlaceCone runs below.
      framed = CameraFollow::FitStandingView(framed, glm::vec2(diver->Body->GetTransform().GetPosition()),
                                             ConeX(CurrentStage, CurrentLevel), surface);
    }
    camera->CameraTo({framed.x, framed.y}, framed.z);
    camera->cone = ConePlace;  // in flight the view keeps it
  }
  // Must come before SpawnCoin, which takes the cone's position as the far limit for the coins.
  PlaceCone();
  SpawnCoin();
  RaiseProgress();
  if (JumpCount == 0) ShowGoal();
}

void GameplayController::HoldPressesDuringGlide() {
  // Without a camera there is no glide to wait for, and the earlier limit stays.
  if (camera) acceptPressesFrom = GetEngine().GetTime().GetTime() + CameraFollow::kMoveSeconds;
}

void GameplayController::StartNewGameDelay(float delay) {
  // The hold is tested when the delay runs out, so a HoldNextJump(true) made in the meantime still
  // defers the game.
  Invoke("StartNewGame", delay, [this] { StartNewGame(); });
}

// Shared by the framing and PlaceCone so that both agree on the spot; 0 without a map or for a
// stage outside its list.
float GameplayController::ConeX(int stage, int level) const {
  if (!currentMap || stage < 0 || stage >= static_cast<int>(currentMap->BallPosition.size())) return 0.f;
  return DiverControl::ConeX(currentMap->BallPosition[stage], level, LevelPositionPenalty);
}

void GameplayController::PlaceCone() {
  // A stage without a ball position leaves the cone where it is instead of sending it to ConeX's
  // fallback of 0.
  if (!ConePlace || !currentMap || CurrentStage >= static_cast<int>(currentMap->BallPosition.size())) return;
  ConePlace->SetLocalPosition({ConeX(CurrentStage, CurrentLevel), 0.f, 10.f});
}

// Integer division rounds down and the stage sets a cap. With a = 2 at stage 0, 2 / 3 gives no
// coin; with a = 9 at stage 1, 18 / 3 = 6 is cut to 4.
int GameplayController::CoinCount(int a, int stage) { return std::min((a * (stage + 1)) / 3, 2 * stage + 2); }

void GameplayController::SpawnCoin() {
  engine::Random& random = GetEngine().GetRandom();
  // The range widens with the level, so higher levels can roll more coins.
  const int a = random.Range(0, CurrentLevel + 2);
  const int n = CoinCount(a, CurrentStage);
  // Done before the early return, so a roll of no coins still removes those left from the last
  // jump.
  ClearListCoin();
  if (!FlyingCoinPrefab.build || n <= 0) return;
  const glm::vec3 from = DiverPosition();
  const float coneX = ConePlace ? ConePlace->GetPosition().x : from.x;
  engine::Scene& scene = GetGameObject().GetScene();
  for (int i = 0; i < n; ++i) {
    // From 5 units past the diver to three quarters of the cone's x: with the diver at 0 and the
    // cone at 20, between 5 and 15.
    const float x = random.Range(from.x + 5.f, 0.75f * coneX);
    const float y = random.Range(from.y, kWaterSurfaceY);
    engine::GameObject& coin = scene.Instantiate(FlyingCoinPrefab, {x, y, 0.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
    FlyingCoin* placed = coin.GetComponent<FlyingCoin>();
    if (placed) ListenTo(*placed);
    listFlyingCoin.emplace_back(placed);
  }
}

void GameplayController::ClearListCoin() {
  // The Ref is tested because a coin may already have been destroyed since it was listed.
  for (const auto& coin : listFlyingCoin)
    if (coin) GetGameObject().GetScene().Destroy(coin->GetGameObject());
  listFlyingCoin.clear();
}

// Returns null when the effect has no prefab. The copy is destroyed after kEffectSeconds, so a
// caller that keeps it longer must hold a Ref.
engine::GameObject* GameplayController::ShowEffect(const engine::Prefab& effect, glm::vec3 at) {
  if (!effect.build) return nullptr;
  engine::Scene& scene = GetGameObject().GetScene();
  engine::GameObject& copy = scene.Instantiate(effect, at, glm::quat(1.f, 0.f, 0.f, 0.f));
  copy.SetActive(true);
  scene.Destroy(copy, kEffectSeconds);
  return &copy;
}

void GameplayController::ShowSplashSuccess(glm::vec3 position) {
  // The value 1 marks a good entry; ShowSplashFail notes 0 for the same event.
  if (RoundRecorder* record = recording.Get()) record->Note(JumpRecord::EventKind::SPLASH, 1, position);
  // Only the x of the entry is used here, with the height fixed at kSplashY; the record and the
  // sound get the full position.
  ShowEffect(WaterSplashSuccess, {position.x, kSplashY, 100.f});
  if (SoundManager::instance) SoundManager::instance->WaterSplashSound(position);
}

void GameplayController::ShowSplashFail(glm::vec3 position) {
  if (RoundRecorder* record = recording.Get()) record->Note(JumpRecord::EventKind::SPLASH, 0, position);
  ShowEffect(WaterSplashFail, {position.x, kSplashY, 0.f});
  // A failed entry lands flat or crooked: it slaps the water instead of cutting it.
  if (SoundManager::instance) SoundManager::instance->WaterSlapSound(position);
}

void GameplayController::ShowFireworks(glm::vec3 position) {
  engine::GameObject* effect = ShowEffect(Fireworks, {position.x, position.y, 0.f});
  if (SoundManager::instance) SoundManager::instance->Fireworks(position);
  // Listed so ClearFireworks can end it early; the Ref turns empty if its own timer ends first.
  if (effect) fireworksList.emplace_back(effect);
}

void GameplayController::ClearFireworks() {
  for (const auto& effect : fireworksList)
    if (effect) GetGameObject().GetScene().Destroy(*effect);
  fireworksList.clear();
}

// Steps through the stages, then on to the next level: with 3 stages, stage 2 of level 0 leads to
// stage 0 of level 1. Without a map the count is 0 and each call raises the level. Only counters
// change here; the cone, view and diver follow at the next StartNewGame.
void GameplayController::IncreaseLevelProgress() {
  ++JumpCount;
  if (CurrentStage < GetStageCount() - 1) {
    ++CurrentStage;
  } else {
    ++CurrentLevel;
    CurrentStage = 0;
  }
  RaiseProgress();
}

// Resets counters only; the site, diver and coins stay as they are until StartNewGame.
void GameplayController::ClearLevelProgress() {
  CurrentLevel = 0;
  CurrentStage = 0;
  JumpCount = 0;
  FlipCount = 0.f;
  CoinsCollected = 0;
  isSaveMeShow = true;
  RaiseProgress();
}

void GameplayController::ShowTouchCanvas() {
  if (touchCanvas) touchCanvas->SetActive(true);
}

void GameplayController::HideTouchCanvas() {
  if (touchCanvas) touchCanvas->SetActive(false);
}

void GameplayController::ShowGoal() { onRunReady.Invoke(); }

std::string GameplayController::MapName() const {
  return currentMap && gData ? gData->GetMapName(currentMap->mapID) : "";
}

RunProgress GameplayController::GetProgress() const {
  RunProgress progress;
  progress.mapName = MapName();
  progress.level = CurrentLevel;
  progress.stage = CurrentStage;
  progress.stageCount = GetStageCount();
  progress.jumpCount = JumpCount;
  progress.flipCount = FlipCount;
  progress.flipCoins = RunResult::FlipCoins(FlipCount);
  progress.coinsCollected = CoinsCollected;
  // A tenth of the height, rounded to a whole number: 87 units show as 9.
  progress.meters = std::round(GetJumpHeight() * 0.1f);
  return progress;
}

void GameplayController::RaiseProgress() { onProgressChanged.Invoke(GetProgress()); }

engine::Routine GameplayController::StartPingpongDelay() {
  // Held as Refs because the routine sleeps between swings, and one may be destroyed meanwhile.
  std::vector<engine::Ref<RotatePingpong>> swings;
  for (RotatePingpong* swing : GetGameObject().GetScene().FindObjectsOfType<RotatePingpong>()) swings.emplace_back(swing);
  for (const auto& swing : swings) {
    if (swing) swing->StartPingPongRotate(CurrentLevel);
    // The random pause of up to 0.2 s keeps the swings from moving in step.
    co_await engine::WaitSeconds(GetEngine().GetRandom().Range(0.f, 0.2f));
  }
}

glm::vec3 GameplayController::SpawnPoint() const {
  // Falls back to the origin when the map, the stage's entry or the spawn object itself is absent.
  if (!currentMap || CurrentStage >= static_cast<int>(currentMap->PlayerSpawnPos.size())) return glm::vec3(0.f);
  engine::Transform* spawn = currentMap->PlayerSpawnPos[CurrentStage].Get();
  return spawn ? spawn->GetPosition() : glm::vec3(0.f);
}
