#pragma once
// The two-player playing overlay. So far its result mark, shown after each judged jump and shared by both
// players (the latest jump of either replaces it): a success shows the jumping seat's flips and entry value with
// one decimal and hides again 1 s later, a failure shows its own mark for 2 s. The scene gives the mark's
// objects and labels; the time left, the tutorial and the back button come with the rest of the two-player
// screens.
#include <string>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

class UIPlaying2P : public engine::Component {
 public:
  static constexpr float kOkShownFor = 1.f;    // s
  static constexpr float kFailShownFor = 2.f;  // s

  engine::Ref<engine::GameObject> ResultOK, ResultFail;
  engine::Ref<engine::Label> lbFlips, lbEntry;

  // flips in halves as the seat counts them; entry = judged jumps per successful jump.
  void ShowNotiOK(float flips, float entry);
  void ShowNotiFail();
  void HideNoti();

  // "0.0": one decimal, halves rounded away from zero.
  static std::string OneDecimal(float value);
};
