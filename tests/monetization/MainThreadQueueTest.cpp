/*
 * Checks that work posted from other threads runs later on the main thread, at a frame's turn. One
 * test posts from a worker in the middle of a component's Update and compares frame numbers; the
 * other posts from four threads at once and compares thread ids and order. Nothing queued runs
 * until the engine is given a frame with RunFrames.
 */
#include "monetization/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Core.h"

namespace {

// Posts from a worker thread during its own Update, as a service's callback arriving mid-frame.
class PostsDuringUpdate : public engine::Component {
 public:
  MainThreadQueue* queue = nullptr;
  std::vector<long>* ranIn = nullptr;
  long postedIn = -1;
  void Update() override {
    if (postedIn >= 0) return;
    postedIn = GetEngine().GetTime().GetFrameCount();
    auto* q = queue;
    auto* out = ranIn;
    auto& time = GetEngine().GetTime();
    // Joining inside Update makes sure the callback is queued before this frame ends. The frame
    // number is read when the callback runs, not when it is posted, so it tells the frame of
    // execution.
    std::thread([q, out, &time] { q->Post([out, &time] { out->push_back(time.GetFrameCount()); }); }).join();
    // Looked at right after the join, this catches a Post that runs its callback at once on the
    // calling thread.
    ranAfterPostInSameFrame = !ranIn->empty();
  }
  bool ranAfterPostInSameFrame = false;
};

TEST(MainThreadQueueTest, ACallbackArrivingDuringAFrameWaitsForTheNextFramesTurn) {
  engine::Engine engine;
  MainThreadQueue queue(engine);
  std::vector<long> ranIn;
  auto& poster = engine.GetScene().CreateObject("Poster").AddComponent<PostsDuringUpdate>();
  poster.queue = &queue;
  poster.ranIn = &ranIn;
  engine.RunFrames(1);
  EXPECT_FALSE(poster.ranAfterPostInSameFrame);
  EXPECT_TRUE(ranIn.empty());
  EXPECT_EQ(queue.GetQueuedCount(), 1u);
  engine.RunFrames(1);
  ASSERT_EQ(ranIn.size(), 1u);
  EXPECT_EQ(ranIn[0], poster.postedIn + 1);  // at the start of the next frame
  // The test never registers the queue itself; creating it with the engine is enough for it to be
  // found as a service.
  EXPECT_EQ(engine.GetService<MainThreadQueue>(), &queue);
}

TEST(MainThreadQueueTest, WorkFromManyThreadsRunsOnTheMainThreadInOrderPerThread) {
  engine::Engine engine;
  MainThreadQueue queue(engine);
  const auto mainThread = std::this_thread::get_id();
  std::vector<int> seen[4];
  bool allOnMain = true;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 100; ++i)
        queue.Post([&, t, i] {
          // The flag and the lists need no lock, because they are touched only inside callbacks,
          // which are expected to run one after another on the main thread.
          allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
          seen[t].push_back(i);
        });
    });
  // With all threads joined first, 400 callbacks are waiting, and the single frame below has to
  // run every one of them.
  for (auto& thread : threads) thread.join();
  engine.RunFrames(1);
  EXPECT_TRUE(allOnMain);
  for (const auto& list : seen) {
    ASSERT_EQ(list.size(), 100u);
    // Only the order within one thread is promised. Callbacks of different threads may interleave
    // freely, which is why each thread has its own list.
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
  }
}

}  // namespace
