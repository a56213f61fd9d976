/*
 * Turns preference writes into self-checking byte records and back, so writes still waiting when a
 * run ends can be replayed by the next. Encode builds a payload with the Put helpers and sets its
 * size and checksum in front. Load reads a file and hands the bytes to Decode, which checks each
 * record and has DecodeWrite take the payload apart through a Reader. The Put helpers and the
 * Reader must agree on field order and widths, since the payload carries no field names.
 */
#include "engine/prefs/internal/PendingWriteJournal.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

// These numbers are stored in the records, so changing one would make existing journals read back
// as the wrong type.
enum class ValueTag : std::uint8_t { Int = 0, Float = 1, Text = 2 };

// FNV-1a: enough to tell a torn or garbled record from a whole one (this is no defence against an attacker, who
// could as well edit the database itself).
std::uint64_t Checksum(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  // Unsigned bytes keep values above 127 from being sign-extended into the hash; the
  // multiplication wraps modulo 2^64.
  for (const unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

template <typename T>
void Put(std::string& out, T value) {
  char bytes[sizeof(T)];
  // Copies the value's bytes in the machine's own byte order, which Get expects back.
  std::memcpy(bytes, &value, sizeof(T));
  out.append(bytes, sizeof(T));
}

void PutText(std::string& out, std::string_view text) {
  Put<std::uint32_t>(out, static_cast<std::uint32_t>(text.size()));
  out.append(text);
}

void PutValue(std::string& out, const PreferenceValue& value) {
  if (const auto* i = std::get_if<std::int32_t>(&value)) {
    Put(out, ValueTag::Int);
    Put(out, *i);
  } else if (const auto* f = std::get_if<float>(&value)) {
    Put(out, ValueTag::Float);
    Put(out, *f);
  } else {
    Put(out, ValueTag::Text);
    PutText(out, std::get<std::string>(value));
  }
}

// Reads from the front of a record; any read past its end marks the whole record bad.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : rest_(bytes) {}
  bool IsBad() const { return isBad_; }
  bool IsDone() const { return rest_.empty(); }

  template <typename T>
  T Get() {
    T value{};
    if (rest_.size() < sizeof(T)) {
      isBad_ = true;
      // Dropping the rest makes later fixed-size reads fail too, so a caller can run a series of
      // reads and test IsBad once at the end.
      rest_ = {};
      return value;
    }
    std::memcpy(&value, rest_.data(), sizeof(T));
    rest_.remove_prefix(sizeof(T));
    return value;
  }
  std::string GetText() {
    const auto size = Get<std::uint32_t>();
    if (isBad_ || rest_.size() < size) {
      isBad_ = true;
      rest_ = {};
      return {};
    }
    // A copy, so the decoded write doesn't depend on the buffer that Load frees on return.
    std::string text(rest_.substr(0, size));
    rest_.remove_prefix(size);
    return text;
  }
  PreferenceValue GetValue() {
    switch (Get<ValueTag>()) {
      case ValueTag::Int: return Get<std::int32_t>();
      case ValueTag::Float: return Get<float>();
      case ValueTag::Text: return GetText();
    }
    // Reached for a tag outside the three known ones, such as 3.
    isBad_ = true;
    return {};
  }

 private:
  std::string_view rest_;
  bool isBad_ = false;
};

// On false, `write` may be partly filled and must be discarded, as Decode does.
bool DecodeWrite(std::string_view payload, PendingWrite& write) {
  Reader in(payload);
  const auto kind = in.Get<std::uint8_t>();
  switch (kind) {
    case static_cast<std::uint8_t>(PendingWrite::Kind::Set):
      write.kind = PendingWrite::Kind::Set;
      write.key = in.GetText();
      write.value = in.GetValue();
      break;
    case static_cast<std::uint8_t>(PendingWrite::Kind::Remove):
      write.kind = PendingWrite::Kind::Remove;
      write.key = in.GetText();
      break;
    case static_cast<std::uint8_t>(PendingWrite::Kind::RemoveAll): write.kind = PendingWrite::Kind::RemoveAll; break;
    case static_cast<std::uint8_t>(PendingWrite::Kind::Batch): {
      write.kind = PendingWrite::Kind::Batch;
      const auto count = in.Get<std::uint32_t>();
      // Each value takes at least six bytes, so a count beyond that is damage, not a reason to reserve memory.
      if (count > payload.size() / 6) return false;
      for (std::uint32_t i = 0; i < count && !in.IsBad(); ++i) {
        std::string key = in.GetText();
        PreferenceValue value = in.GetValue();
        write.batch.emplace_back(std::move(key), std::move(value));
      }
      if (write.batch.empty()) return false;
      // Encode doesn't store the key of a batch separately; it is taken from the first pair, as
      // PreferenceStore::Commit does.
      write.key = write.batch.front().first;
      break;
    }
    default: return false;
  }
  // Bytes left over count as damage just as missing ones do.
  return !in.IsBad() && in.IsDone();
}

}  // namespace

// Setting "hp" to the integer 5 gives a 12-byte payload: kind 1, key length 4, key 2, tag 1, value
// 4. With the 12-byte header the record is 24 bytes.
std::string PendingWriteJournal::Encode(const PendingWrite& write) {
  std::string payload;
  Put(payload, static_cast<std::uint8_t>(write.kind));
  switch (write.kind) {
    case PendingWrite::Kind::Set:
      PutText(payload, write.key);
      PutValue(payload, write.value);
      break;
    case PendingWrite::Kind::Remove: PutText(payload, write.key); break;
    case PendingWrite::Kind::RemoveAll: break;
    case PendingWrite::Kind::Batch:
      Put<std::uint32_t>(payload, static_cast<std::uint32_t>(write.batch.size()));
      for (const auto& [key, value] : write.batch) {
        PutText(payload, key);
        PutValue(payload, value);
      }
      break;
  }
  std::string record;
  Put<std::uint32_t>(record, static_cast<std::uint32_t>(payload.size()));
  Put<std::uint64_t>(record, Checksum(payload));
  return record + payload;
}

// Stops at the first bad record, because the next one can only be found through a size that can be
// relied on. Whole records before it are kept, and `damagedBytes`, if given, receives the count of
// bytes from there to the end.
std::vector<PendingWrite> PendingWriteJournal::Decode(std::string_view bytes, std::size_t* damagedBytes) {
  std::vector<PendingWrite> writes;
  constexpr std::size_t kHeader = sizeof(std::uint32_t) + sizeof(std::uint64_t);
  while (bytes.size() >= kHeader) {
    std::uint32_t size = 0;
    std::uint64_t checksum = 0;
    std::memcpy(&size, bytes.data(), sizeof size);
    std::memcpy(&checksum, bytes.data() + sizeof size, sizeof checksum);
    // The loop condition keeps this subtraction from going below zero. With 30 bytes left, 18
    // follow the header, so a size of 20 ends the decoding.
    if (size > kMaxRecordBytes || bytes.size() - kHeader < size) break;
    const std::string_view payload = bytes.substr(kHeader, size);
    PendingWrite write;
    if (Checksum(payload) != checksum || !DecodeWrite(payload, write)) break;
    writes.push_back(std::move(write));
    bytes.remove_prefix(kHeader + size);
  }
  if (damagedBytes) *damagedBytes = bytes.size();
  return writes;
}

std::vector<PendingWrite> PendingWriteJournal::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  // Read no more than the journal of a long lock could hold; what lies beyond is left unread like a torn end.
  std::string bytes;
  char chunk[1 << 16];
  // The last, shorter chunk puts the stream in a failed state, so the loop tests gcount rather
  // than the stream; otherwise that chunk would be lost.
  while (bytes.size() < kMaxFileBytes && in.read(chunk, sizeof chunk).gcount() > 0)
    bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
  return Decode(bytes);
}

}  // namespace engine
