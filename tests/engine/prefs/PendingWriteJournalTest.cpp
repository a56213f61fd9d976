// The side file of writes held back by a lock: every kind of write comes back as it went in, and a torn or
// garbled record ends the reading there, keeping every whole record before it.
#include "engine/prefs/internal/PendingWriteJournal.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {
using engine::PendingWrite;
using engine::PendingWriteJournal;

std::vector<PendingWrite> Writes() {
  std::vector<PendingWrite> writes(5);
  writes[0] = {PendingWrite::Kind::Set, "Coin", engine::PreferenceValue(19500.f), {}};
  writes[1] = {PendingWrite::Kind::Set, "name", engine::PreferenceValue(std::string("a\0b\n", 4)), {}};
  writes[2] = {PendingWrite::Kind::Remove, "BestJump", {}, {}};
  writes[3] = {PendingWrite::Kind::RemoveAll, {}, {}, {}};
  writes[4].kind = PendingWrite::Kind::Batch;
  writes[4].batch = {{"Coin", engine::PreferenceValue(19000.f)},
                     {"UnlockedMap", engine::PreferenceValue(std::string("0:1:2:5"))},
                     {"googleconsent", engine::PreferenceValue(1)}};
  writes[4].key = "Coin";
  return writes;
}

std::string Journal(const std::vector<PendingWrite>& writes) {
  std::string bytes;
  for (const auto& write : writes) bytes += PendingWriteJournal::Encode(write);
  return bytes;
}

void ExpectSame(const PendingWrite& a, const PendingWrite& b) {
  EXPECT_EQ(a.kind, b.kind);
  EXPECT_EQ(a.key, b.key);
  if (a.kind == PendingWrite::Kind::Set) EXPECT_EQ(a.value, b.value);
  EXPECT_EQ(a.batch, b.batch);
}

TEST(PendingWriteJournal, EveryKindOfWriteComesBackInOrder) {
  const auto writes = Writes();
  std::size_t damaged = 99;
  const auto back = PendingWriteJournal::Decode(Journal(writes), &damaged);
  EXPECT_EQ(damaged, 0u);
  ASSERT_EQ(back.size(), writes.size());
  for (std::size_t i = 0; i < writes.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectSame(back[i], writes[i]);
  }
}

// A run killed while appending leaves part of the last record; a flipped byte spoils one record and whatever
// follows it (the order of the writes matters, so nothing after a gap is made).
TEST(PendingWriteJournal, ATornOrGarbledRecordEndsTheReadingThere) {
  const auto writes = Writes();
  const std::string whole = Journal(writes);
  const std::size_t firstTwo =
      PendingWriteJournal::Encode(writes[0]).size() + PendingWriteJournal::Encode(writes[1]).size();
  const struct {
    const char* name;
    std::string bytes;
    std::size_t kept;
  } cases[] = {
      {"cut inside the last record", whole.substr(0, whole.size() - 3), 4},
      {"cut inside a length", whole.substr(0, firstTwo + 2), 2},
      {"a byte flipped in the third record",
       [&] {
         std::string b = whole;
         b[firstTwo + 14] ^= 0x40;
         return b;
       }(),
       2},
      {"a length far too long",
       [&] {
         std::string b = whole;
         const std::uint32_t huge = 0x7fffffff;
         std::memcpy(b.data() + firstTwo, &huge, sizeof huge);
         return b;
       }(),
       2},
      {"nothing", "", 0},
      {"zeros", std::string(64, '\0'), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::size_t damaged = 0;
    const auto back = PendingWriteJournal::Decode(c.bytes, &damaged);
    ASSERT_EQ(back.size(), c.kept);
    for (std::size_t i = 0; i < back.size(); ++i) ExpectSame(back[i], writes[i]);
    EXPECT_EQ(damaged == 0, c.kept == writes.size() || c.bytes.empty());
  }
}

}  // namespace
