/*
 * Holds preference writes in a first-in, first-out list and retries them on a worker thread, which
 * opens its own database connection. Push adds at the back and wakes the worker; Run copies the
 * front write, applies it, and has Landed take it off the list. Find searches the same list from
 * the newest end, so callers see pending values before the database does. The mutex guards the
 * list and the stop flag, and is not held during database work.
 */
#include "engine/prefs/internal/PreferenceWriteQueue.h"

#include <sqlite3.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr std::string_view LogPrefix = "PreferenceStore: ";
// The worker may wait this long inside SQLite for the lock, then looks whether it should stop, and tries again.
constexpr int WorkerBusyTimeoutMs = 250;
constexpr std::chrono::milliseconds RetryPause{50};

// SQLite keeps the primary code in the low byte of an extended one, so 517 (5 + 2 * 256) still
// counts as SQLITE_BUSY, which is 5.
bool IsLockConflict(int code) { return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED; }

}  // namespace

PreferenceWriteQueue::PreferenceWriteQueue(std::string databaseFile)
    : file_(std::move(databaseFile)), worker_([this] { Run(); }) {}

PreferenceWriteQueue::~PreferenceWriteQueue() {
  {
    std::lock_guard lock(mutex_);
    isStopping_ = true;
    // The deadline is set under the same lock as the flag, so a worker that sees isStopping_ also
    // sees a valid giveUpAt_.
    giveUpAt_ = std::chrono::steady_clock::now() + kDrainLimit;
  }
  wake_.notify_all();
  worker_.join();
  // No lock is needed here: the worker, the other user of the list, has been joined.
  if (!writes_.empty())
    Log::Error(std::string(LogPrefix) + "the database \"" + file_ + "\" stayed locked; " +
               std::to_string(writes_.size()) + " writes made while it was locked are lost");
}

void PreferenceWriteQueue::Push(PendingWrite write) {
  {
    std::lock_guard lock(mutex_);
    writes_.push_back(std::move(write));
  }
  wake_.notify_all();
}

bool PreferenceWriteQueue::IsEmpty() const {
  std::lock_guard lock(mutex_);
  return writes_.empty();
}

PendingState PreferenceWriteQueue::Find(std::string_view key) const {
  std::lock_guard lock(mutex_);
  for (auto it = writes_.rbegin(); it != writes_.rend(); ++it) {
    // Hides everything older, for every key: after Set a, RemoveAll, Set b, a search for a ends
    // here as removed, while b is found first.
    if (it->kind == PendingWrite::Kind::RemoveAll) return {true, std::nullopt};
    if (it->kind == PendingWrite::Kind::Batch) {
      // Backwards, because a batch may name a key twice and the later value wins.
      for (auto write = it->batch.rbegin(); write != it->batch.rend(); ++write)
        if (write->first == key) return {true, write->second};
      continue;
    }
    if (it->key != key) continue;
    if (it->kind == PendingWrite::Kind::Remove) return {true, std::nullopt};
    return {true, it->value};
  }
  return {};
}

bool PreferenceWriteQueue::WaitForWork() {
  std::unique_lock lock(mutex_);
  wake_.wait(lock, [&] { return !writes_.empty() || isStopping_; });
  // While stopping, pending writes are still tried until the deadline, which is checked between
  // attempts and does not interrupt one.
  if (writes_.empty()) return false;
  return !isStopping_ || std::chrono::steady_clock::now() < giveUpAt_;
}

SqliteResult PreferenceWriteQueue::Apply(PreferenceTable& table, const PendingWrite& write) {
  switch (write.kind) {
    case PendingWrite::Kind::Set: return table.Write(write.key, write.value);
    case PendingWrite::Kind::Remove: return table.Remove(write.key);
    case PendingWrite::Kind::RemoveAll: return table.RemoveAll();
    case PendingWrite::Kind::Batch: return table.WriteAll(write.batch);
  }
  return {};
}

void PreferenceWriteQueue::Landed(std::size_t& landedInARow) {
  bool isDrained = false;
  {
    std::lock_guard lock(mutex_);
    writes_.pop_front();  // only now, so a read finds the value either here or in the database
    isDrained = writes_.empty();
  }
  ++landedInARow;
  if (!isDrained) return;
  Log::Info(std::string(LogPrefix) + std::to_string(landedInARow) + " writes delayed by a lock on \"" + file_ +
            "\" have landed");
  landedInARow = 0;
}

void PreferenceWriteQueue::Run() {
  PreferenceTable table;
  std::size_t landedInARow = 0;
  while (WaitForWork()) {
    if (!table.IsOpen() && !table.Open(file_, WorkerBusyTimeoutMs).IsOk()) {
      std::this_thread::sleep_for(RetryPause);  // locked even for reading, or gone for a moment: try again
      continue;
    }
    PendingWrite write;
    {
      std::lock_guard lock(mutex_);
      write = writes_.front();
    }
    const SqliteResult result = Apply(table, write);
    if (IsLockConflict(result.code)) {
      std::this_thread::sleep_for(RetryPause);
      // The write stays at the front, so later writes cannot overtake it.
      continue;
    }
    if (!result.IsOk())
      Log::Error(std::string(LogPrefix) + "cannot write key \"" + write.key + "\" in \"" + file_ +
                 "\": " + result.message);
    Landed(landedInARow);
  }
}

}  // namespace engine
