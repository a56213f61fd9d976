/*
 * Drives a loading bar in two parts: a timed count up to a random start value, then the scene's
 * real load progress added on top. Start launches LoadRoutine through LoadLevel, and Show paints
 * both the label and the bar.
 */
#include "shell/LoadingDemo.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Core.h"
#include "shell/LoadingManager.h"

void LoadingDemo::Start() { LoadLevel(LoadingManager::kMenuBuildIndex); }

void LoadingDemo::LoadLevel(int scene) { StartCoroutine(LoadRoutine(scene)); }

void LoadingDemo::Show(int percent) {
  if (auto* label = textProcess.Get()) label->SetText(std::to_string(percent) + "%");
  if (auto* bar = imageProcess.Get()) bar->SetFillAmount(std::min(1.f, percent / 100.f));
}

engine::Routine LoadingDemo::LoadRoutine(int scene) {
  Show(0);
  co_await engine::WaitSeconds(0.3);
  fakeStep = 60 + GetEngine().GetRandom().Range(0, 10000) % 20;
  // The higher the count, the shorter this pause: 60 waits 0.8 s, 79 only 0.04 s.
  co_await engine::WaitSeconds(3.2 - 0.04 * fakeStep);
  for (i = 0; i < fakeStep; ++i) {
    co_await engine::WaitSeconds(0.03);
    Show(i);
  }
  co_await engine::WaitSeconds(0.5);
  async = GetEngine().GetScenes().LoadSceneAsync(GetEngine().GetScenes().GetSceneName(scene));
  async->SetAllowSceneActivation(false);
  while (!async->IsDone()) {
    // Progress 0.45 gives 30 and 0.9 gives 60; with fakeStep 70 that shows 100, the second one
    // capped from 130.
    const int p = static_cast<int>(std::lround(async->GetProgress() / 0.9f * 60.f));
    Show(std::min(100, p + fakeStep));
    if (async->GetProgress() >= 0.9f) async->SetAllowSceneActivation(true);
    co_await engine::NextFrame();
  }
}
