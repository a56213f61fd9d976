/*
 * Fills the goal banner from the current goal and slides it in and out with one tween, whose
 * direction tells whether the banner is showing or closing.
 */
#include "modes/GoalUI.h"

#include <string>

#include "progress/GameData.h"

void GoalUI::ShowGoal() {
  ++showCount;
  Refresh();
  if (auto* tween = goaltweener.Get()) {
    // Activated first, because a finished slide out leaves the object inactive.
    tween->GetGameObject().SetActive(true);
    tween->ResetToBeginning();
    tween->PlayForward();
  }
}

void GoalUI::Refresh() {
  GameData* data = GameData::instance;
  const Goal* goal = data ? data->CurrentPlayerGoal.get() : nullptr;
  // Without a goal the labels and the tick keep what they last showed.
  if (!goal) return;
  const float progress = static_cast<float>(data->GetPlayerGoalProgress());
  if (goalReward) goalReward->SetText(std::to_string(goal->Reward));
  if (goalDesc) goalDesc->SetText(goal->Description + "\n" + goal->GetAmountDescription(progress));
  if (tickIcon) tickIcon->SetActive(goal->CheckForComplete(progress));
}

void GoalUI::TweenBackGoal() {
  auto* tween = goaltweener.Get();
  if (!tween || tween->GetDirection() != engine::UiTween::Direction::Forward) return;
  if (!closeHooked_) {
    // Slid back out, the banner is put away until the next goal is shown.
    closeHooked_ = true;
    // Added once, as the handler stays for later slides; the direction check keeps a finished
    // slide in from hiding the banner.
    tween->OnFinished().Add([tween = engine::Ref<engine::TweenPosition>(tween)] {
      if (tween && tween->GetDirection() == engine::UiTween::Direction::Reverse) tween->GetGameObject().SetActive(false);
    });
  }
  tween->PlayReverse();
}
