#pragma once
// Connects a round to the screens of its scene, so that neither names the other: what the round raises
// (verdicts, progress, the run's result, crates' coins) goes to the screens, and what the screens raise (the run
// is to end, a replay, the touch input away and back) goes to the round. Every connection holds checked handles,
// so a destroyed round or screen is simply not called. The scene calls it once, after both exist and before the
// round's first frame.
class GameplayController;
class GameplayController2P;
class IngameUI;

struct RoundWiring {
  static void Connect(GameplayController& round, IngameUI& screens);
  static void Connect(GameplayController2P& round, IngameUI& screens);
};
