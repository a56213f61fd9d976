#pragma once
// Copies the text tables into the fixed labels of the two-player screens. The layout has all of them.
#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

class Ingame2PUILang : public engine::Component {
 public:
  engine::Ref<engine::Label> lbTimeLeft, lbSec, lb1Flip, lb2Flip, lb1Entry, lb2Entry, lb1Total, lb2Total, lbCollected,
      lbViewVideo, lb1p, lbTitle2p, lbTouchSide1, lbTouchSide2;

  void ShowLabel(int language);
};
