#pragma once
// Scenes registered by name and build index, built in code. Loading swaps the contents of the one object
// world at the end of the frame; objects marked DontDestroyOnLoad stay.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;

using SceneBuilder = std::function<void(Engine&)>;

// An asynchronous load. Progress climbs to 0.9 and holds there until activation is allowed; the scene
// then activates at the end of a frame, progress reads 1 and IsDone() turns true.
class AsyncOperation {
 public:
  float GetProgress() const { return progress_; }
  bool IsDone() const { return done_; }
  bool GetAllowSceneActivation() const { return allowActivation_; }
  void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }

 private:
  friend class SceneManager;
  float progress_ = 0.f;
  bool done_ = false;
  bool allowActivation_ = true;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine) : engine_(engine) {}

  // The build index is the order of registration.
  void Register(const std::string& name, SceneBuilder builder);
  bool Has(const std::string& name) const;
  int GetSceneCount() const { return static_cast<int>(scenes_.size()); }
  std::string GetSceneName(int buildIndex) const;
  int GetBuildIndex(const std::string& name) const;  // -1 when unknown

  // Takes effect at the end of the current frame. An unknown name logs an error and changes nothing.
  void LoadScene(const std::string& name);
  void LoadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  // Builds a scene at once (start-up and tests; never from inside a frame).
  void LoadSceneNow(const std::string& name);

  // True while a scene load waits for the end of the frame (or an asynchronous one for its activation).
  bool IsLoadPending() const { return !pendingLoad_.empty() || !pendingAsync_.empty(); }

  const std::string& GetActiveSceneName() const { return activeName_; }
  int GetActiveSceneIndex() const { return GetBuildIndex(activeName_); }

  // Called by the engine at the end of every frame.
  void EndFrame();

 private:
  struct Entry {
    std::string name;
    SceneBuilder builder;
  };
  const Entry* FindEntry(const std::string& name) const;
  void Activate(const Entry& entry);

  Engine& engine_;
  std::vector<Entry> scenes_;
  std::string activeName_;
  std::string pendingLoad_;
  struct PendingAsync {
    std::string name;
    std::shared_ptr<AsyncOperation> op;
  };
  std::vector<PendingAsync> pendingAsync_;
};

}  // namespace engine
