/*
 * Collects work under a mutex and runs it in BeginFrame outside that lock. The constructor
 * registers the queue with the engine as system and service and the destructor undoes both, so the
 * engine must outlive the queue.
 */
#include "monetization/MainThreadQueue.h"

#include "engine/core/Core.h"

MainThreadQueue::MainThreadQueue(engine::Engine& engine) : engine_(engine) {
  engine_.AddSystem(*this);
  engine_.SetService<MainThreadQueue>(this);
}

MainThreadQueue::~MainThreadQueue() {
  // Cleared only while it still points here, so a queue registered later keeps its place.
  if (engine_.GetService<MainThreadQueue>() == this) engine_.SetService<MainThreadQueue>(nullptr);
  engine_.RemoveSystem(*this);
}

void MainThreadQueue::Post(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  queued_.push_back(std::move(work));
}

std::size_t MainThreadQueue::GetQueuedCount() const {
  std::lock_guard lock(mutex_);
  return queued_.size();
}

void MainThreadQueue::BeginFrame() {
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(mutex_);
    // The swap keeps the lock short; running work under it would deadlock on a nested Post.
    due.swap(queued_);
  }
  // Work that posts more work sees it run next frame, not in this loop.
  for (auto& work : due)
    if (work) work();
}
