#include "modes/IngameUI.h"

void IngameUI::ShowPrepare() {}
void IngameUI::HidePrepare() {}
void IngameUI::ShowHelpTuck() {}
void IngameUI::HideHelpTuck() {}
void IngameUI::ShowTextDoneJump(const std::string& text, bool isWin, const std::string& text2) {}
