#pragma once
// The loader of the loading scene: a progress bar and a percentage that climb at a believable pace while the
// menu scene loads in the background with its activation held, then the menu replaces the loading scene.
// Before it lets the menu in it waits for the start-up services, each wait bounded, so a missing network never
// holds the player at the bar. Exists once; a second loader removes itself.
#include <functional>
#include <memory>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

namespace engine {
class AsyncOperation;
}

class LoadingManager : public engine::Component {
 public:
  static inline LoadingManager* instance = nullptr;
  static constexpr int kMenuBuildIndex = 1;
  static constexpr int kTargetFrameRate = 60;
  static constexpr float kStartDelay = 0.5f;
  static constexpr float kStepSeconds = 0.01f;  // at least one frame each
  static constexpr int kFakeSteps = 100;
  // The longest the loader waits for each start-up service (wall seconds): the connectivity check includes its
  // name look-ups and probe request, each limited to 5 s by the checker itself.
  static constexpr double kConnectivityWait = 12.0;
  static constexpr double kServiceWait = 4.0;
  static constexpr int kAppOpenWaits = 600;  // of kStepSeconds each

  engine::Ref<engine::ColorRect> loadingImg;  // filled horizontally; optional
  engine::Ref<engine::Label> textProcess;     // optional
  // The scene starts the loader here when nothing else (the ads start-up) does.
  bool isStartOnFirstFrame = false;

  // Run state of the loading routine.
  std::shared_ptr<engine::AsyncOperation> async;
  float process0 = 0.f, process1 = 0.f;
  int i = 0;
  float GetShownProgress() const { return shown_; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void LoadScene();
  engine::Routine LoadSceneStart();
  engine::Routine LoadAsyncGame(int scene);

 private:
  void Show(float fraction);
  // Waits until ready() or for at most seconds of the wall clock; false (logged) when the time ran out.
  engine::Routine WaitFor(std::function<bool()> ready, double seconds, const char* what, bool& arrived);
  engine::Routine AppOpenAd();
  bool started_ = false;
  float shown_ = 0.f;
};
