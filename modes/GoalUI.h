#pragma once
// The goal banner of the one-player scene: the goal in force with its reward, its progress "(a/b)" and a tick
// once it is reached. It slides in each time it is shown (the scene start, every run's start and end) and out
// by its close button, which puts it away until it is shown again. The scene puts it on the prepare panel, so
// it is seen while the diver stands, with the progress of the jumps made so far.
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
  // The labels and the tick from the goal in force and the stored progress (no slide).
  void Refresh();
  // Shown again with the panel it sits on (the diver standing for the next jump): the progress is current.
  void OnEnable() override { Refresh(); }
  bool IsOut() const { return goaltweener && !goaltweener->GetGameObject().IsActiveSelf(); }

 private:
  bool closeHooked_ = false;
};
