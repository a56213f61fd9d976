#include "lang/MenuUILang.h"

#include "engine/core/Log.h"
#include "lang/MultiLanguage.h"

namespace {
// The layout is expected to supply every label; a missing one is a layout fault worth a line in the log.
void Set(engine::Ref<engine::Label>& label, const MultiLanguage::Table& table, int language, const char* name) {
  if (auto* l = label.Get()) l->SetText(MultiLanguage::Text(table, language));
  else engine::Log::Warning(std::string("MenuUILang: missing label ") + name);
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
