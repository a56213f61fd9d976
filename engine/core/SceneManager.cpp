/*
 * Keeps the registered scene builders and swaps the scene's contents. LoadScene and LoadSceneAsync
 * only record a request, which EndFrame carries out through Activate, while LoadSceneNow activates
 * at once.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

// The first registration of a name wins. Build indices follow the order of registration.
void SceneManager::Register(const std::string& name, SceneBuilder builder) {
  if (FindEntry(name)) {
    Log::Warning("scene registered twice: " + name);
    return;
  }
  scenes_.push_back({name, std::move(builder)});
}

bool SceneManager::Has(const std::string& name) const { return FindEntry(name) != nullptr; }

std::string SceneManager::GetSceneName(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= GetSceneCount()) return {};
  return scenes_[buildIndex].name;
}

int SceneManager::GetBuildIndex(const std::string& name) const {
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].name == name) return static_cast<int>(i);
  return -1;
}

const SceneManager::Entry* SceneManager::FindEntry(const std::string& name) const {
  for (const auto& e : scenes_)
    if (e.name == name) return &e;
  return nullptr;
}

void SceneManager::LoadScene(const std::string& name) {
  if (!FindEntry(name)) {
    Log::Error("scene not found: " + name);
    return;
  }
  // One slot: the last request before EndFrame replaces earlier ones.
  pendingLoad_ = name;
}

void SceneManager::LoadScene(int buildIndex) {
  const std::string name = GetSceneName(buildIndex);
  if (name.empty()) {
    Log::Error("scene build index out of range: " + std::to_string(buildIndex));
    return;
  }
  LoadScene(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  if (!FindEntry(name)) {
    Log::Error("scene not found: " + name);
    // Already done, so code waiting on the operation does not wait forever.
    op->done_ = true;
    return op;
  }
  pendingAsync_.push_back({name, op});
  return op;
}

// The old objects are destroyed before this returns, so a caller living on one that is not kept
// across loads is gone by then.
void SceneManager::LoadSceneNow(const std::string& name) {
  if (const Entry* e = FindEntry(name)) Activate(*e);
  else Log::Error("scene not found: " + name);
}

void SceneManager::Activate(const Entry& entry) {
  Scene& scene = engine_.GetScene();
  scene.UnloadAll(true);
  activeName_ = entry.name;
  // The scope holds back Awake until the builder has placed everything, so components can find
  // each other whatever their order.
  scene.BeginBuild();
  entry.builder(engine_);
  scene.EndBuild();
}

void SceneManager::EndFrame() {
  // Background loading is simulated: the scene is built in code at activation, so progress only paces the
  // loading screen (about a third per frame up to the 0.9 hold).
  for (auto& p : pendingAsync_) {
    // From 0, progress goes 0.3, 0.6, 0.9, so an operation allowed to activate does so in the
    // third call.
    if (p.op->progress_ < 0.9f) p.op->progress_ = std::min(0.9f, p.op->progress_ + 0.3f);
  }
  auto ready = std::find_if(pendingAsync_.begin(), pendingAsync_.end(), [](const PendingAsync& p) {
    return p.op->progress_ >= 0.9f && p.op->allowActivation_;
  });
  if (ready != pendingAsync_.end()) {
    // Copied and erased first, because the builder may queue another load and change the list.
    PendingAsync p = *ready;
    pendingAsync_.erase(ready);
    if (const Entry* e = FindEntry(p.name)) Activate(*e);
    p.op->progress_ = 1.f;
    p.op->done_ = true;
    // One activation per call; a pending plain load waits for a later frame.
    return;
  }
  if (!pendingLoad_.empty()) {
    // Emptied before activation, so a LoadScene made by the new scene's builder or Awake is kept
    // for the next EndFrame.
    const std::string name = std::exchange(pendingLoad_, {});
    if (const Entry* e = FindEntry(name)) Activate(*e);
  }
}

}  // namespace engine
