#include "engine/prefs/internal/PreferenceWriteQueue.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/prefs/internal/PendingWriteJournal.h"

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

PreferenceWriteQueue::PreferenceWriteQueue(std::string databaseFile, std::string journalFile,
                                           std::vector<PendingWrite> earlier)
    : journal_(std::move(journalFile)),
      file_(std::move(databaseFile)),
      writes_(std::make_move_iterator(earlier.begin()), std::make_move_iterator(earlier.end())),
      waitingSince_(std::chrono::steady_clock::now()),
      worker_([this] { Run(); }) {}

PreferenceWriteQueue::~PreferenceWriteQueue() {
  {
    std::lock_guard lock(mutex_);
    isStopping_ = true;
    giveUpAt_ = std::chrono::steady_clock::now() + kDrainLimit;
  }
  wake_.notify_all();
  worker_.join();
  if (!writes_.empty()) {
    const std::string count = std::to_string(writes_.size());
    if (journalFd_ >= 0 && !isJournalFailing_)
      Log::Error(std::string(LogPrefix) + "the database \"" + file_ + "\" stayed locked; " + count +
                 " writes made while it was locked wait in \"" + journal_ + "\" for the next start");
    else
      Log::Error(std::string(LogPrefix) + "the database \"" + file_ + "\" stayed locked; " + count +
                 " writes made while it was locked are lost");
  }
  if (journalFd_ >= 0) ::close(journalFd_);
}

void PreferenceWriteQueue::Push(PendingWrite write) {
  {
    std::lock_guard lock(mutex_);
    if (writes_.empty()) waitingSince_ = std::chrono::steady_clock::now();
    AppendToJournal(write);
    writes_.push_back(std::move(write));
  }
  wake_.notify_all();
}

// Synced before the write counts as made, as a write to the database itself would be.
void PreferenceWriteQueue::AppendToJournal(const PendingWrite& write) {
  if (isJournalFailing_) return;
  if (journalFd_ < 0) journalFd_ = ::open(journal_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  const std::string record = PendingWriteJournal::Encode(write);
  bool isWritten = journalFd_ >= 0;
  for (std::size_t done = 0; isWritten && done < record.size();) {
    const ssize_t n = ::write(journalFd_, record.data() + done, record.size() - done);
    if (n < 0 && errno == EINTR) continue;
    isWritten = n > 0;
    if (isWritten) done += static_cast<std::size_t>(n);
  }
  if (isWritten && ::fdatasync(journalFd_) == 0) return;
  isJournalFailing_ = true;  // one line; the writes still wait in memory and land if the lock lifts in time
  Log::Error(std::string(LogPrefix) + "cannot keep the writes waiting for the lock in \"" + journal_ + "\" (" +
             std::strerror(errno) + "); they are lost if the game ends before the lock lifts");
}

// Every write in the journal has landed: it is emptied before the last one leaves the queue, so no later write
// can be made on the database directly while a replay of older ones is still possible.
void PreferenceWriteQueue::ClearJournal() {
  if (journalFd_ < 0) journalFd_ = ::open(journal_.c_str(), O_WRONLY | O_CLOEXEC);
  if (journalFd_ < 0) return;  // never made: nothing to clear
  if (::ftruncate(journalFd_, 0) != 0 || ::fdatasync(journalFd_) != 0) {
    // Left as it is, it would bring these older values back over later ones at the next start: remove it.
    const int cause = errno;
    ::close(journalFd_);
    journalFd_ = -1;
    if (::unlink(journal_.c_str()) != 0 && errno != ENOENT)
      Log::Error(std::string(LogPrefix) + "cannot empty nor remove \"" + journal_ + "\" (" + std::strerror(cause) +
                 "); its writes, landed already, will be made again at the next start");
  }
  isJournalFailing_ = false;
}

std::chrono::milliseconds PreferenceWriteQueue::GetWaitingFor() const {
  std::lock_guard lock(mutex_);
  if (writes_.empty()) return std::chrono::milliseconds(0);
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - waitingSince_);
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
    if (writes_.size() == 1) ClearJournal();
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
