/*
 * Fills one day tile from its caller's values, taking just the language from GameConfig.
 */
#include "shell/ItemDaily.h"

#include <string>

#include "lang/MultiLanguage.h"
#include "progress/GameConfig.h"

void ItemDaily::SetItem(int day, int64_t prize, bool rewarded, bool isToday) {
  const int language = GameConfig::instance ? GameConfig::instance->GetLanguage() : 0;
  if (auto* label = labelPrize.Get()) label->SetText(std::to_string(prize));
  if (auto* label = labelDay.Get()) {
    label->SetText(MultiLanguage::DailyBonusDay(day, language));
    if (rewarded) label->SetColor(kCollectedDayColor);
  }
  // Tiles of a panel shown before keep nothing of it.
  if (collected) collected->SetActive(rewarded);
  // Paid wins over today: with rewarded and isToday both true, this mark stays hidden.
  if (nowCollect) nowCollect->SetActive(!rewarded && isToday);
}
