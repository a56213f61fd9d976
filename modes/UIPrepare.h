#pragma once
// The prepare panel between jumps: the site's name (for a second), the round, the run's jumps, the height of
// the platform, the flips and the coins they will pay (as the round reports them), and the beginner's jump hint.
#include <string>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "modes/RunProgress.h"

class UIPrepare : public engine::Component {
 public:
  static constexpr float kMapNameSeconds = 1.f;
  static constexpr float kHelpSeconds = 5.f;
  static constexpr int kLastHelpedJump = 9;  // FirstTime above this: the player needs no hint

  using LabelRef = engine::Ref<engine::Label>;
  LabelRef LabelJumpCount, LabelJumpMeter, LabelFlipCount, LabelFlipCoin, LabelMapName, LabelMapRound;
  engine::Ref<engine::GameObject> HelpFirstTime;

  void ShowMapInfo(const std::string& mapName, int round);
  void ShowGameProgressInfo(const RunProgress& progress);
  void HideMapInfo();
  void HideHelpFirstTime();

  // A number as the game shows counts of flips and heights: whole numbers plain, others with up to two
  // decimals and no trailing zeros ("3.5", "12").
  static std::string NumberText(float value);
};
