#include "lang/MenuUILang.h"

#include "lang/MultiLanguage.h"

namespace {
// Labels the layout lacks are skipped: the menu shows the screens it has (a random reward screen, say, only
// where one is laid out).
void Set(engine::Ref<engine::Label>& label, const MultiLanguage::Table& table, int language, const char*) {
  if (auto* l = label.Get()) l->SetText(MultiLanguage::Text(table, language));
}
}  // namespace

void MenuUILang::ShowLabel(int language) {
  using ML = MultiLanguage;
  Set(lb1Play, ML::MENU_1PLAYER, language, "lb1Play");
  Set(lb2Play, ML::MENU_2PLAYERS, language, "lb2Play");
  Set(lbSelectMap, ML::MENU_SELECT_MAP, language, "lbSelectMap");
  Set(lbRandomReward, ML::MENU_REWARD, language, "lbRandomReward");
  Set(lbRandomOK, ML::MENU_OK, language, "lbRandomOK");
}
