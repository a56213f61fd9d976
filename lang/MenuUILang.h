#pragma once
// Copies the text tables into the fixed labels of the main menu. Labels the layout lacks are skipped.
#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

class MenuUILang : public engine::Component {
 public:
  engine::Ref<engine::Label> lb1Play, lb2Play, lbSelectMap, lbRandomReward, lbRandomOK;

  void ShowLabel(int language);
};
