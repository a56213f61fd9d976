// The side file of writes that waited for another program's lock, as a killed run, a full disk or anyone with the
// folder may have left it: decoded, every write encoded again and decoded back to itself.
#include <string>

#include "engine/prefs/internal/PendingWriteJournal.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog quiet;
  std::size_t damaged = 0;
  const auto writes = engine::PendingWriteJournal::Decode(fuzz::Text(data, size), &damaged);
  if (damaged > size) __builtin_trap();
  std::string again;
  for (const auto& write : writes) again += engine::PendingWriteJournal::Encode(write);
  std::size_t rest = 1;
  const auto back = engine::PendingWriteJournal::Decode(again, &rest);
  if (rest != 0 || back.size() != writes.size()) __builtin_trap();
  for (std::size_t i = 0; i < writes.size(); ++i) {
    const bool same = back[i].kind == writes[i].kind && back[i].key == writes[i].key &&
                      back[i].batch.size() == writes[i].batch.size();
    if (!same) __builtin_trap();
  }
  return 0;
}
