#include "progress/Goal.h"

#include <cstdint>

#include "engine/prefs/PreferenceStore.h"
#include "lang/MultiLanguage.h"

Goal::Goal(engine::PreferenceStore* store, GoalType type, int charid_, int tuckid_, int level, bool inOneJump,
           int language) {
  if (store) {
    store->SetInt("PlayerGoalLevel", level);
    store->SetInt("PlayerGoalCharacter", charid_);
    store->SetInt("PlayerGoalTrick", tuckid_);
    store->SetInt("PlayerGoalIsOneJump", inOneJump ? 1 : 0);
  }
  Reward = (static_cast<int>(type) + charid_ + tuckid_ + level) * 10;
  Type = type;
  charid = charid_;
  tuckid = tuckid_;
  const bool isFlip = type == FlipCount;
  Amount = static_cast<float>(isFlip ? BASE_FLIP + LEVEL_FLIP * level : BASE_JUMP + LEVEL_JUMP * level);
  Description = MultiLanguage::GoalDescription(isFlip, static_cast<int>(Amount), charid, tuckid, InOneJump, language);
}

std::string Goal::GetAmountDescription(float amount) const {
  return "(" + std::to_string(static_cast<std::int64_t>(amount)) + "/" +
         std::to_string(static_cast<std::int64_t>(Amount)) + ")";
}
