/*
 * Fills the two-player labels for one language from a local list that pairs each label reference
 * with its text table; labels are resolved at call time and texts come from MultiLanguage::Text.
 */
#include "lang/Ingame2PUILang.h"

#include "engine/core/Core.h"
#include "lang/MultiLanguage.h"

void Ingame2PUILang::ShowLabel(int language) {
  using ML = MultiLanguage;
  const std::pair<engine::Ref<engine::Label>*, const ML::Table*> rows[] = {
      {&lbTimeLeft, &ML::UI2P_TIMELEFT},  {&lbSec, &ML::UI2P_SEC},
      {&lb1Flip, &ML::INGAME_FLIPS},      {&lb2Flip, &ML::INGAME_FLIPS},
      {&lb1Entry, &ML::UI2P_ENTRY},       {&lb2Entry, &ML::UI2P_ENTRY},
      {&lb1Total, &ML::UI2P_TOTALPOINTS}, {&lb2Total, &ML::UI2P_TOTALPOINTS},
      {&lbCollected, &ML::INGAME_COLLECTED}, {&lbViewVideo, &ML::INGAME_VIEW_VIDEO},
      {&lb1p, &ML::MENU_1PLAY},           {&lbTitle2p, &ML::UI2P_UI2PTITLE},
      {&lbTouchSide1, &ML::UI2P_TOUCH},   {&lbTouchSide2, &ML::UI2P_TOUCH},
  };
  for (auto& [label, table] : rows) {
    // An unresolved reference costs one warning and the loop goes on, so the remaining labels
    // still get text.
    if (auto* l = label->Get()) l->SetText(ML::Text(*table, language));
    else engine::Log::Warning("Ingame2PUILang: a label of the layout is missing");
  }
}
