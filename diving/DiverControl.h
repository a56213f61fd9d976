#pragma once
// How a player steers a diver, in one place for every seat that has a finger on one (the one-player round, each
// two-player seat, the simulator's pilot, the tests): a press crouches a standing diver and tucks a flying one, a
// release jumps (a gainer first kicks its legs) and untucks. Also the round's rule for where the landing cone
// floats at a level.
class Stickman;

struct DiverControl {
  static constexpr int FIRST_GAINER = 14;  // trick ids 14 to 17 are gainers: they kick before leaving the board
  static constexpr int LAST_GAINER = 17;
  static constexpr float LEVEL_POSITION_PENALTY = -5.f;  // units the cone moves per level (toward the board)
  static constexpr int MAX_PENALTY_LEVELS = 5;           // the cone moves for the first five levels only

  // A gainer leaves the board only after its leg kick (Stickman::SetGainerPose) instead of at the release.
  static constexpr bool IsGainer(int trickId) { return trickId >= FIRST_GAINER && trickId <= LAST_GAINER; }

  // Finger down: a standing diver crouches (PREPARE), a flying one tucks (TUCKING); in any other state nothing.
  static void Press(Stickman& diver);
  // Finger up: a crouching diver jumps (a gainer through its kick), then a tucking one untucks (FLYING).
  static void Release(Stickman& diver);

  // The cone's X at a level: the stage's X at level 0 moved by the penalty for each level up to the fifth.
  static float ConeX(float levelZeroX, int level, float penaltyPerLevel = LEVEL_POSITION_PENALTY);
};
