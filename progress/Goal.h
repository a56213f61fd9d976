#pragma once
// One goal (mission) of the one-player mode: what to count, for which stickman and trick, how much, and the
// reward. Built from its parameters; the constructor stores them in the preference store, so the goal can be
// rebuilt identically on the next start.
#include <string>

namespace engine {
class PreferenceStore;
}

enum GoalType : int { JumpCount = 4, FlipCount = 3 };

class Goal {
 public:
  // Ranges of the stored goal values (level, progress, the stickman and trick ids): inside them no sum of the
  // goal overflows; GameData clamps what it reads into them.
  static constexpr int kMaxLevel = 1'000'000;
  static constexpr int kMaxProgress = 1'000'000'000;
  static constexpr int kMaxCatalogId = 999;
  static constexpr int BASE_JUMP = 5;
  static constexpr int LEVEL_JUMP = 1;
  static constexpr int BASE_FLIP = 4;
  static constexpr int LEVEL_FLIP = 4;
  static constexpr int MAX_FLIP = 10;
  static constexpr int BASE_CHARACTER = 0;
  static constexpr int BASE_TRICK = 0;

  // Writes level, charid, tuckid and the one-jump flag to the store (progress untouched); language is the
  // text slot for Description.
  Goal(engine::PreferenceStore* store, GoalType type, int charid, int tuckid, int level, bool inOneJump,
       int language);

  bool CheckForComplete(float amount) const { return amount >= Amount; }
  // "(3/8)": both numbers cut toward zero.
  std::string GetAmountDescription(float amount) const;

  int Reward = 0;
  GoalType Type = JumpCount;
  int charid = -1;
  int tuckid = -1;
  float Amount = 0.f;
  // The record flag stays false: progress sums over jumps and runs, and the text has no "in one jump" suffix.
  // The drawn flag is still stored (and restored) under "PlayerGoalIsOneJump".
  bool InOneJump = false;
  std::string Description;
};
