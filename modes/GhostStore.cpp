/*
 * Keeps one encoded ghost per map, stage and stickman as Base64 text in the preference store.
 * Offer reads the kept ghost through Load and writes only when the new one ranks higher; Load
 * treats an unreadable entry as none, which lets Offer overwrite it.
 */
#include "modes/GhostStore.h"

#include <fmt/format.h>

#include "common/ResultCode.h"
#include "engine/core/Core.h"
#include "engine/prefs/Prefs.h"
#include "kit/Base64.h"

std::string GhostStore::Key(int map, int stage, int stickman) {
  return fmt::format("Ghost_{}_{}_{}", map, stage, stickman);
}

int GhostStore::Rank(int code) {
  if (!ResultCode::IsValid(code) || !ResultCode::IsSuccess(code)) return -1;
  switch (code) {
    case ResultCode::OK: return 0;
    // Taken out of the formula below, which would put its code 7 at 8, above the best grade.
    case ResultCode::RIGHT_ON: return 1;
    default: return 1 + code;  // GOOD 2 ... UNBELIEVABLE 7
  }
}

std::optional<GhostDive> GhostStore::Load(int map, int stage, int stickman) const {
  const std::string key = Key(map, stage, stickman);
  const std::string text = store_.GetString(key);
  if (text.empty()) return std::nullopt;
  const auto ignore = [&key](const std::string& why) {
    engine::Log::Warning(fmt::format("GhostStore: the stored ghost {} is ignored: {}", key, why));
    return std::nullopt;
  };
  // Longer than the largest ghost's Base64: refused before decoding it.
  if (text.size() > (GhostDive::MAX_BYTES + 2) / 3 * 4)
    return ignore(fmt::format("{} characters, over the cap", text.size()));
  const auto bytes = Mossgate::Base64Decode(text);
  if (!bytes) return ignore("not Base64");
  // The character cap alone lets one byte too many through: 27388 characters can hold 20541 bytes,
  // while the largest ghost has 20540.
  if (bytes->size() > GhostDive::MAX_BYTES) return ignore(fmt::format("{} bytes, over the cap", bytes->size()));
  std::string why;
  auto ghost = GhostDive::Decode(bytes->data(), bytes->size(), &why);
  if (!ghost) return ignore(why);
  if (ghost->map != map || ghost->stage != stage || ghost->stickman != stickman)
    return ignore(fmt::format("it is of map {} stage {} stickman {}", ghost->map, ghost->stage, ghost->stickman));
  return ghost;
}

bool GhostStore::Offer(const GhostDive& ghost) {
  // A ghost without frames is turned away too, since Decode would refuse it on every later Load.
  if (Rank(ghost.code) < 0 || ghost.frames.empty()) return false;
  // An equal grade keeps the older ghost.
  if (auto kept = Load(ghost.map, ghost.stage, ghost.stickman); kept && Rank(kept->code) >= Rank(ghost.code))
    return false;
  store_.SetString(Key(ghost.map, ghost.stage, ghost.stickman), Mossgate::Base64Encode(ghost.Encode()));
  return true;
}
