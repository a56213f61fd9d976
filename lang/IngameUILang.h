#pragma once
// Copies the text tables into the fixed labels of the one-player screens. Labels the layout lacks are skipped.
#include <string>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

class IngameUILang : public engine::Component {
 public:
  using LabelRef = engine::Ref<engine::Label>;
  LabelRef lbJumps, lbTotalFlips, lbSelectTricks, lbSelectStickmans, lbTuckName, lbJumpsDone, lbTotalFlipsDone,
      lbJumpsDoneB, lbTotalFlipsDoneB, lbCollected, lbFromFlips, lbViewVideo, lbTitleExit, lbContentExit,
      lbConfirmExit, lbContinue, lbPauseTitle, lbPauseResume, lbPauseMenu, lbHelpJump, lbHelpTuck, lbNewRecord1,
      lbNewRecord2, lbsavemeVideo, lbtitleSaveme;

  void ShowLabel(int language);
  void ChangeTuckName(const std::string& name);
};
