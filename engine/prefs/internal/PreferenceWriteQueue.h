#pragma once
// Writes the preference store could not make at once because another program held the database's write lock.
// They are kept in order and retried on a worker thread, through its own connection, until they land; the main
// thread reads them from here meanwhile, so a value written is read back at once. Internal to PreferenceStore.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/prefs/internal/PreferenceTable.h"

namespace engine {

struct PendingWrite {
  enum class Kind { Set, Remove, RemoveAll, Batch };
  Kind kind = Kind::Set;
  std::string key;  // for a batch: its first key, for the log
  PreferenceValue value;
  std::vector<std::pair<std::string, PreferenceValue>> batch;  // Batch: written in one transaction
};

// What the queue knows of one key: nothing (read the database), or the value it will hold (absent: removed).
struct PendingState {
  bool isKnown = false;
  std::optional<PreferenceValue> value;
};

class PreferenceWriteQueue {
 public:
  // journalFile keeps the writes while they wait (PendingWriteJournal); earlier: writes found there at the start,
  // which the queue makes first (the file already holds them).
  PreferenceWriteQueue(std::string databaseFile, std::string journalFile, std::vector<PendingWrite> earlier = {});
  // Waits up to kDrainLimit for the writes still pending, then leaves the rest to the journal for the next start
  // (one error line).
  ~PreferenceWriteQueue();
  PreferenceWriteQueue(const PreferenceWriteQueue&) = delete;
  PreferenceWriteQueue& operator=(const PreferenceWriteQueue&) = delete;

  void Push(PendingWrite write);
  bool IsEmpty() const;
  PendingState Find(std::string_view key) const;
  // How long the oldest write still waiting has waited; zero when none waits.
  std::chrono::milliseconds GetWaitingFor() const;

  // How long the queue keeps trying at exit before the writes are given up.
  static constexpr std::chrono::milliseconds kDrainLimit{3000};

  // Makes one write on the table, as the queue's worker does (the store uses it too, for writes it makes itself
  // and for the journal's replay).
  static SqliteResult Apply(PreferenceTable& table, const PendingWrite& write);

 private:
  void Run();
  // Blocks until a write is pending or the queue stops; false when there is nothing more to do.
  bool WaitForWork();
  void Landed(std::size_t& landedInARow);
  void AppendToJournal(const PendingWrite& write);  // with mutex_ held
  void ClearJournal();                              // with mutex_ held

  const std::string journal_;
  int journalFd_ = -1;
  bool isJournalFailing_ = false;

  const std::string file_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<PendingWrite> writes_;  // in the order they were made; the front is being tried
  bool isStopping_ = false;
  std::chrono::steady_clock::time_point giveUpAt_{};
  std::chrono::steady_clock::time_point waitingSince_{};  // when the queue last became non-empty
  std::thread worker_;  // last: it starts once everything above exists
};

}  // namespace engine
