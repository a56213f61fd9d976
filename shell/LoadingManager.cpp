#include "shell/LoadingManager.h"

#include <cmath>
#include <string>

#include "engine/core/Core.h"
#include "engine/prefs/Prefs.h"
#include "kit/ConnectInternetManager.h"
#include "monetization/AdNetwork.h"
#include "monetization/BridgeController.h"
#include "monetization/RemoteConfig.h"

void LoadingManager::Awake() {
  // The first loader keeps the static pointer; a later one destroys its own game object and never
  // becomes the instance.
  if (instance && instance != this) {
    GetGameObject().GetScene().Destroy(GetGameObject());
    return;
  }
  instance = this;
}

void LoadingManager::OnDestroy() {
  // A duplicate being destroyed must not clear the pointer of the loader that is still running.
  if (instance == this) instance = nullptr;
}

void LoadingManager::Start() {
  // A duplicate stops here, before it touches the frame rate or starts a second load.
  if (instance != this) return;
  GetEngine().GetTime().SetKeepScreenAwake(true);
  GetEngine().GetTime().SetTargetFrameRate(kTargetFrameRate);
  Show(0.f);
  if (isStartOnFirstFrame) LoadScene();
}

void LoadingManager::LoadScene() {
  // Once per loader: a second start would load the menu twice.
  if (started_) return;
  started_ = true;
  StartCoroutine(LoadSceneStart());
}

engine::Routine LoadingManager::LoadSceneStart() {
  co_await engine::WaitSeconds(kStartDelay);
  StartCoroutine(LoadAsyncGame(kMenuBuildIndex));
}

void LoadingManager::Show(float fraction) {
  // The fraction runs from 0 to 1 and is kept for GetShownProgress even when neither label nor bar
  // is set.
  shown_ = fraction;
  if (auto* label = textProcess.Get()) label->SetText(std::to_string(std::lround(fraction * 100.f)) + "%");
  if (auto* bar = loadingImg.Get()) bar->SetFillAmount(fraction);
}

engine::Routine LoadingManager::LoadAsyncGame(int scene) {
  auto& random = GetEngine().GetRandom();
  Show(0.f);
  async = GetEngine().GetScenes().LoadSceneAsync(GetEngine().GetScenes().GetSceneName(scene));
  async->SetAllowSceneActivation(false);
  process0 = random.Range(0.08f, 0.58f);
  for (i = 0; i <= kFakeSteps; ++i) {
    Show(process0 * static_cast<float>(i) / kFakeSteps);
    co_await engine::WaitSeconds(kStepSeconds);
  }
  process1 = random.Range(process0 + 0.03f, 0.68f);
  // A scene that cannot load reports done at once: nothing to wait for then.
  while (!async->IsDone() && async->GetProgress() < 0.9f) {
    Show(process0 + (process1 - process0) * (async->GetProgress() * 1.11111f));
    co_await engine::NextFrame();
  }
  bool arrived = false;
  using Mossgate::ConnectInternetManager;
  // The checker's first answer, not only the checker: the line below and the app-open ad go by it.
  // Each wait is made in a statement of its own: no temporary with a destructor may sit in a co_await (gcc 12).
  engine::Routine connectivity = WaitFor(
      [] {
        return ConnectInternetManager::instance && ConnectInternetManager::instance->isFirst &&
               !ConnectInternetManager::instance->IsChecking();
      },
      kConnectivityWait, "the connectivity check", arrived);
  co_await connectivity;
  engine::Routine remoteConfig =
      WaitFor([] { return RemoteConfig::instance != nullptr; }, kServiceWait, "the remote configuration", arrived);
  co_await remoteConfig;
  engine::Routine analytics =
      WaitFor([] { return BridgeController::instance && BridgeController::instance->servicesReady; }, kServiceWait,
              "the analytics start-up", arrived);
  co_await analytics;
  const bool isOnline = ConnectInternetManager::instance && ConnectInternetManager::instance->isOnline;
  engine::Log::Info(std::string("isOnline: ") + (isOnline ? "True" : "False"));
  if (isOnline && BridgeController::instance && BridgeController::instance->GetAdSettings().CanShowAOA) co_await AppOpenAd();
  for (int j = 0; j <= kFakeSteps; ++j) {
    Show(process1 + (1.f - process1) * static_cast<float>(j) / kFakeSteps);
    co_await engine::WaitSeconds(kStepSeconds);
  }
  if (BridgeController::instance) BridgeController::instance->ShowBanner();
  engine::Log::Info("Active!");
  async->SetAllowSceneActivation(true);
}

engine::Routine LoadingManager::WaitFor(std::function<bool()> ready, double seconds, const char* what,
                                        bool& arrived) {
  const double until = GetEngine().GetTime().GetWallClockSeconds() + seconds;
  while (!(arrived = ready())) {
    if (GetEngine().GetTime().GetWallClockSeconds() >= until) {
      engine::Log::Warning(std::string("LoadingManager: gave up waiting for ") + what);
      co_return;
    }
    co_await engine::NextFrame();
  }
}

// The app-open ad of a returning player, once the direct ad network answered its request; a bounded wait for
// the answer. A request answered without an ad ends the wait at once: the bar never waits for an ad that is
// not coming.
engine::Routine LoadingManager::AppOpenAd() {
  AdNetwork* network = BridgeController::instance ? BridgeController::instance->admobController : nullptr;
  if (!network) {
    engine::Log::Info("LoadingManager: no app-open ad network");
    co_return;
  }
  auto* store = GetEngine().GetService<engine::PreferenceStore>();
  const int opens = store ? store->GetInt("Amount_Open", 0) : 0;
  for (int count = 0; count < kAppOpenWaits; ++count) {
    if (!BridgeController::instance || BridgeController::instance->admobController != network) co_return;
    if (network->GetAppOpenRequestState() != AdRequestState::Pending) {
      if (opens < BridgeController::instance->GetAdSettings().CountShowAOA) co_return;
      auto closed = std::make_shared<bool>(false);
      network->ShowAppOpenAd("opengame_aoa", [closed] { *closed = true; });
      auto isClosed = [closed] { return *closed; };
      co_await engine::WaitUntil(isClosed);
      co_return;
    }
    co_await engine::WaitSeconds(kStepSeconds);
  }
  engine::Log::Info("TIME OUT!");
}
