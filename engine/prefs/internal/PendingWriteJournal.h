#pragma once
// The side file of the writes that wait for another program's lock: each write is appended as one record (its
// length, a checksum, then the write) and synced before the game goes on, so a run killed before the lock lifts
// loses none of them; the next start makes them again, in order. Making again a write that had already landed is
// harmless: every write sets (or removes) whole values, and they are made in the order they were first made.
// Internal to PreferenceStore.
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/internal/PreferenceWriteQueue.h"

namespace engine {

class PendingWriteJournal {
 public:
  // One record of the file.
  static std::string Encode(const PendingWrite& write);
  // The writes of a journal's bytes, in order, up to the first record that is torn or damaged (a run killed while
  // appending leaves half a record at the end); damagedBytes tells how much was left unread.
  static std::vector<PendingWrite> Decode(std::string_view bytes, std::size_t* damagedBytes = nullptr);
  // Reads the file; nothing when it is absent or unreadable.
  static std::vector<PendingWrite> Load(const std::string& path);

  // A record is at most this long; a longer length means the record is damaged.
  static constexpr std::size_t kMaxRecordBytes = 64u << 20;
  // Load reads at most this much of a file.
  static constexpr std::size_t kMaxFileBytes = 256u << 20;
};

}  // namespace engine
