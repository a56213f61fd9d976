/*
 * Fades out, requests the scene load, then fades in again. Load checks the request and finds or
 * creates the fader, FadeAndLoad sets up the fade, and Update moves alpha and asks for the load at
 * full black.
 */
#include "engine/core/SceneFader.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

bool SceneFader::IsChanging(Engine& engine) {
  auto* fader = engine.GetScene().FindObjectOfType<SceneFader>();
  return (fader && fader->IsFading()) || engine.GetScenes().IsLoadPending();
}

bool SceneFader::Load(Engine& engine, const std::string& sceneName, float duration) {
  if (!engine.GetScenes().Has(sceneName)) {
    Log::Error("scene fader: no scene named \"" + sceneName + "\"");
    return false;
  }
  if (IsChanging(engine)) {
    Log::Warning("scene fader: already changing scene; \"" + sceneName + "\" ignored");
    return false;
  }
  SceneFader* fader = engine.GetScene().FindObjectOfType<SceneFader>();
  if (!fader) {
    GameObject& go = engine.GetScene().CreateObject("SceneFader");
    // Must survive the unload, or nothing would be left to fade the new scene in.
    go.SetDontDestroyOnLoad();
    fader = &go.AddComponent<SceneFader>();
  }
  fader->FadeAndLoad(sceneName, duration);
  return true;
}

void SceneFader::FadeAndLoad(const std::string& sceneName, float duration) {
  if (fading_) return;  // a second request while fading would load twice
  target_ = sceneName;
  duration_ = std::max(0.f, duration);
  elapsed_ = 0.f;
  fading_ = true;
  // With no duration the load is requested within this call instead of at the next Update.
  if (duration_ == 0.f) Update();
}

void SceneFader::Update() {
  // With a duration of 0.5 and frames of 0.1 seconds, alpha drops by 0.2 per frame. The lower
  // bound on the divisor covers a duration of 0.
  if (!fading_) {
    // After the load the new scene fades in again.
    alpha_ = std::max(0.f, alpha_ - GetEngine().GetTime().GetUnscaledDeltaTime() / std::max(duration_, 1e-3f));
    return;
  }
  elapsed_ += GetEngine().GetTime().GetUnscaledDeltaTime();
  alpha_ = duration_ > 0.f ? std::min(1.f, elapsed_ / duration_) : 1.f;
  if (elapsed_ >= duration_) {
    fading_ = false;
    alpha_ = 1.f;
    GetEngine().GetScenes().LoadScene(target_);
  }
}

}  // namespace engine
