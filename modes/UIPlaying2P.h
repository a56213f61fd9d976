#pragma once
// The two-player playing overlay: the time left, the back button (gone at the first press of either player), a
// short tutorial with both names, and the result mark, shown after each judged jump and shared by both players
// (the latest jump of either replaces it): a success shows the jumping seat's flips and entry value with one
// decimal and hides again 1 s later, a failure shows its own mark for 2 s. The tutorial keeps its own 3 s: a
// mark shown meanwhile neither cuts it short nor leaves it up for good.
#include <string>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

class UIPlaying2P : public engine::Component {
 public:
  static constexpr float kOkShownFor = 1.f;    // s
  static constexpr float kFailShownFor = 2.f;  // s
  static constexpr float kTutorialShownFor = 3.f;  // s

  engine::Ref<engine::GameObject> ResultOK, ResultFail;
  engine::Ref<engine::Label> lbFlips, lbEntry;
  engine::Ref<engine::Label> lbTimeRun;
  engine::Ref<engine::GameObject> BackButton, Tutorial;
  engine::Ref<engine::Label> lbP1Name, lbP2Name;

  // The overlay at the start of a contest: back button, tutorial with both names, no mark.
  void Show(const std::string& p1Name, const std::string& p2Name);
  void Hide();
  void ShowTutorial(const std::string& p1Name, const std::string& p2Name);
  void HideTutorial();
  void HideBackButton();
  // Seconds left with at least two digits ("05").
  void ShowTimeRun(int timeLeft);

  // flips in halves as the seat counts them; entry = judged jumps per successful jump.
  void ShowNotiOK(float flips, float entry);
  void ShowNotiFail();
  void HideNoti();

  // "0.0": one decimal, halves rounded away from zero.
  static std::string OneDecimal(float value);
};
