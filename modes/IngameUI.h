#pragma once
// The in-game screens. Minimal for now: the calls the diver makes; the in-game screens issue completes it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class UIPlaying2P;

class IngameUI : public engine::Component {
 public:
  engine::Ref<UIPlaying2P> UI2P;

  void ShowPrepare();
  void HidePrepare();
  void ShowHelpTuck();
  void HideHelpTuck();
  void ShowTextDoneJump(const std::string& text, bool isWin, const std::string& text2);
};
