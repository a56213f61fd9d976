#pragma once
// The goal banner of the one-player scene: the goal in force with its reward, its progress "(a/b)" and a tick
// once it is reached. It slides in each time it is shown (the scene start, every run's start and end) and out
// by its close button, which puts it away until it is shown again.
#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

class GoalUI : public engine::Component {
 public:
  engine::Ref<engine::Label> goalReward, goalDesc;
  engine::Ref<engine::GameObject> tickIcon;
  engine::Ref<engine::TweenPosition> goaltweener;  // forward slides the banner in
  int showCount = 0;

  void ShowGoal();
  void TweenBackGoal();
  bool IsOut() const { return goaltweener && !goaltweener->GetGameObject().IsActiveSelf(); }

 private:
  bool closeHooked_ = false;
};
