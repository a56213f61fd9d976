/*
 * Fills the one-player labels for one language from a local list of label and table pairs, and
 * sets the trick name separately from a string the caller supplies.
 */
#include "lang/IngameUILang.h"

#include "lang/MultiLanguage.h"

void IngameUILang::ShowLabel(int language) {
  using ML = MultiLanguage;
  // lbTuckName has no row here, so ShowLabel leaves its text alone and a language change reaches
  // it only through ChangeTuckName.
  const std::pair<LabelRef*, const ML::Table*> rows[] = {
      {&lbJumps, &ML::INGAME_JUMPS},
      {&lbTotalFlips, &ML::INGAME_TOTALFLIPS},
      {&lbSelectTricks, &ML::INGAME_SELECT_TRICK},
      {&lbSelectStickmans, &ML::INGAME_SELECT_STICKMAN},
      {&lbJumpsDone, &ML::INGAME_JUMPS},
      {&lbTotalFlipsDone, &ML::INGAME_FLIPS},
      {&lbJumpsDoneB, &ML::INGAME_BEST},
      {&lbTotalFlipsDoneB, &ML::INGAME_BEST},
      {&lbCollected, &ML::INGAME_COLLECTED},
      {&lbFromFlips, &ML::INGAME_FROMFLIPS},
      {&lbViewVideo, &ML::INGAME_VIEW_VIDEO},
      {&lbTitleExit, &ML::INGAME_TITLE_EXIT},
      {&lbContentExit, &ML::INGAME_CONTENT_EXIT},
      {&lbConfirmExit, &ML::INGAME_EXIT},
      {&lbContinue, &ML::INGAME_CONTINUE},
      {&lbPauseTitle, &ML::MENU_PAUSETITLE},
      {&lbPauseResume, &ML::MENU_RESUME},
      {&lbPauseMenu, &ML::MENU_TOMENU},
      {&lbHelpJump, &ML::MENU_HELPJUMP},
      {&lbHelpTuck, &ML::MENU_HELPTUCK},
      {&lbNewRecord1, &ML::INGAME_NEWRECORD},
      {&lbNewRecord2, &ML::INGAME_NEWRECORD},
      {&lbsavemeVideo, &ML::INGAME_VIEW_VIDEO},
      {&lbtitleSaveme, &ML::INGAME_SAVEME},
  };
  for (auto& [label, table] : rows)
    if (auto* l = label->Get()) l->SetText(ML::Text(*table, language));
}

void IngameUILang::ChangeTuckName(const std::string& name) {
  // The name is shown as given, with no table lookup, so the caller picks the language.
  if (auto* l = lbTuckName.Get()) l->SetText(name);
}
