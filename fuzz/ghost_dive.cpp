// A stored ghost as a damaged store or an older build may leave it: raw bytes, or (first byte 'T') the stored
// text read through the ghost store. Whatever it reads is a ghost within its cap that writes and reads back
// the same, and placing it at any time stays in the world.
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/Core.h"
#include "engine/prefs/Prefs.h"
#include "fuzz/FuzzSupport.h"
#include "modes/GhostDive.h"
#include "modes/GhostStore.h"

namespace {

void Check(const GhostDive& ghost) {
  if (ghost.frames.empty() || ghost.frames.size() > GhostDive::MAX_FRAMES) __builtin_trap();
  const auto bytes = ghost.Encode();
  if (bytes.size() > GhostDive::MAX_BYTES) __builtin_trap();
  const auto again = GhostDive::Decode(bytes.data(), bytes.size());
  if (!again || again->frames.size() != ghost.frames.size() || again->code != ghost.code) __builtin_trap();
  if (again->Encode() != bytes) __builtin_trap();
  for (double steps : {-1.0, 0.0, 1.5, 1e9, std::nan("")})
    for (std::size_t part = 0; part < GhostDive::PART_COUNT + 1; ++part) {
      const GhostDive::Part placed = ghost.PartAt(steps, part);
      if (!std::isfinite(placed.position.x) || !std::isfinite(placed.position.y) || !std::isfinite(placed.angle))
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog quiet;
  if (size >= 1 && data[0] == 'T') {
    static engine::PreferenceStore store(":memory:");
    store.SetString(GhostStore::Key(0, 0, 0), std::string(fuzz::Text(data + 1, size - 1)));
    GhostStore ghosts(store);
    if (auto ghost = ghosts.Load(0, 0, 0)) Check(*ghost);
    return 0;
  }
  if (auto ghost = GhostDive::Decode(data, size)) Check(*ghost);
  return 0;
}
