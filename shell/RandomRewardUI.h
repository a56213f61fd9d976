#pragma once
// The rolling reward: numbers roll for a moment, then the prize shows with its OK button, which pays it.
#include <cstdint>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

class RandomRewardUI : public engine::Component {
 public:
  static constexpr int kShownDepth = 100, kHiddenDepth = -1;
  static constexpr float kRollSeconds = 0.69f;

  int64_t prize = 0;
  engine::Ref<engine::Label> labelReward;
  engine::Ref<engine::GameObject> OKButton;
  engine::Ref<engine::Panel> panel;  // raised to show, lowered (and switched off) to hide

  void Show(int64_t prize);
  void OK();
  bool IsShown() const { return shown_; }
  bool IsRolling() const { return rolling_ != 0; }

 private:
  engine::Routine Roll();
  void SetShown(bool shown);
  static std::string TwoDigits(int64_t value);
  engine::RoutineId rolling_ = 0;
  bool shown_ = false;
};
