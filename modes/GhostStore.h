#pragma once
// The ghosts of the best dives, one per stage and stickman, kept in the preference store (Base64 of
// GhostDive's bytes under "Ghost_<map>_<stage>_<stickman>"). A ghost is replaced only by a better grade; a stored
// one that cannot be read (damaged, cut, of an older format, of another stage or stickman) is ignored with one
// log line and gives way to the next successful jump.
#include <optional>
#include <string>

#include "modes/GhostDive.h"

namespace engine {
class PreferenceStore;
}

class GhostStore {
 public:
  explicit GhostStore(engine::PreferenceStore& store) : store_(store) {}

  static std::string Key(int map, int stage, int stickman);
  // Higher is better: 6, 5, 4, 3, 2, 1, 7, then 0 (the order the grades rank in); failures rank below all.
  static int Rank(int code);

  std::optional<GhostDive> Load(int map, int stage, int stickman) const;
  // Stores the ghost of a successful jump when its stage and stickman have none yet or a worse one; true when
  // stored.
  bool Offer(const GhostDive& ghost);

 private:
  engine::PreferenceStore& store_;
};
