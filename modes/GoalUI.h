#pragma once
// The goal banner of the one-player scene. Minimal for now: it remembers that it was asked to show the goal in
// force; the goals issue completes it (labels, tick, slide-in tween).
#include "engine/core/Core.h"

class GoalUI : public engine::Component {
 public:
  int showCount = 0;

  void ShowGoal() { ++showCount; }
  void TweenBackGoal() {}
};
