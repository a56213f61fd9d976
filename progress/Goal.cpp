/*
 * Builds a goal in one pass: the constructor stores the parameters, clamps its own copies, then
 * derives reward, target amount and text from them. GoalType's numeric values enter the reward
 * sum, so renumbering the enum changes payouts.
 */
#include "progress/Goal.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/prefs/Prefs.h"
#include "lang/MultiLanguage.h"

Goal::Goal(engine::PreferenceStore* store, GoalType type, int charid_, int tuckid_, int level, bool inOneJump,
           int language) {
  if (store) {
    store->SetInt("PlayerGoalLevel", level);
    store->SetInt("PlayerGoalCharacter", charid_);
    store->SetInt("PlayerGoalTrick", tuckid_);
    store->SetInt("PlayerGoalIsOneJump", inOneJump ? 1 : 0);
  }
  // Sums in 64 bits over clamped inputs: a damaged stored level or id near INT_MAX must not wrap them.
  level = std::clamp(level, 0, kMaxLevel);
  charid_ = std::clamp(charid_, -1, kMaxCatalogId);
  tuckid_ = std::clamp(tuckid_, -1, kMaxCatalogId);
  // FlipCount (3) with charid 2, tuckid 1 and level 4 gives (3 + 2 + 1 + 4) * 10 = 100.
  const std::int64_t reward = (static_cast<std::int64_t>(type) + charid_ + tuckid_ + level) * 10;
  Reward = static_cast<int>(std::clamp<std::int64_t>(reward, 0, std::numeric_limits<int>::max()));
  Type = type;
  charid = charid_;
  tuckid = tuckid_;
  const bool isFlip = type == FlipCount;
  // At level 3 a flip goal asks for 4 + 4 * 3 = 16, a jump goal for 5 + 3 = 8.
  Amount = static_cast<float>(isFlip ? BASE_FLIP + std::int64_t{LEVEL_FLIP} * level
                                     : BASE_JUMP + std::int64_t{LEVEL_JUMP} * level);
  Description = MultiLanguage::GoalDescription(isFlip, static_cast<int>(Amount), charid, tuckid, InOneJump, language);
}

std::string Goal::GetAmountDescription(float amount) const {
  return "(" + std::to_string(static_cast<std::int64_t>(amount)) + "/" +
         std::to_string(static_cast<std::int64_t>(Amount)) + ")";
}
