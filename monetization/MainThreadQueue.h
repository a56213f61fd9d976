#pragma once
// Hands work from service threads to the main thread: Post() may be called from any thread; what was posted
// runs at the start of the next frame (BeginFrame), in order, before any component touches game state. Work
// posted while a frame runs waits for the next frame's turn. A system and a service of the engine.
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/Core.h"

namespace engine {
class Engine;
}

class MainThreadQueue : public engine::System {
 public:
  explicit MainThreadQueue(engine::Engine& engine);
  ~MainThreadQueue() override;
  MainThreadQueue(const MainThreadQueue&) = delete;
  MainThreadQueue& operator=(const MainThreadQueue&) = delete;

  void Post(std::function<void()> work);
  void BeginFrame() override;
  std::size_t GetQueuedCount() const;

 private:
  engine::Engine& engine_;
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queued_;
};
