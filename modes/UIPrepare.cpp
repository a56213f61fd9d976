/*
 * Fills the prepare panel's labels from the values it is handed. ShowMapInfo also starts the
 * timers that hide the site's name and the beginner's hint again, while ShowGameProgressInfo only
 * rewrites the counters. Labels that were not assigned are skipped.
 */
#include "modes/UIPrepare.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Core.h"
#include "lang/MultiLanguage.h"
#include "progress/GameConfig.h"
#include "progress/GameData.h"

namespace {
void SetText(const UIPrepare::LabelRef& label, const std::string& text) {
  if (engine::Label* l = label.Get()) l->SetText(text);
}
void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
int Language() { return GameConfig::instance ? GameConfig::instance->GetLanguage() : 0; }
}  // namespace

std::string UIPrepare::NumberText(float value) {
  if (!std::isfinite(value)) return "0";
  char text[32];
  // Two decimals are printed and then trimmed: 3.5 goes from 3.50 to 3.5, and 10 goes from 10.00
  // over "10." to 10. The dot stops the loop, so the zero before it survives.
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string out = text;
  while (!out.empty() && out.back() == '0') out.pop_back();
  if (!out.empty() && out.back() == '.') out.pop_back();
  // A tiny negative such as -0.001 prints as -0.00 and is trimmed to -0, which must show as plain
  // 0.
  return out == "-0" ? "0" : out;
}

void UIPrepare::ShowMapInfo(const std::string& mapName, int round) {
  if (LabelMapName) {
    SetShown(&LabelMapName->GetGameObject(), true);
    LabelMapName->SetText(mapName);
  }
  SetText(LabelMapRound, MultiLanguage::Text(MultiLanguage::INGAME_ROUND, Language()) + " " + std::to_string(round));
  // A stored value of 9 still brings the hint and 10 does not; without game data the hint is
  // shown.
  const bool helped = GameData::instance && GameData::instance->GetFirstTime() > kLastHelpedJump;
  if (helped) {
    HideHelpFirstTime();
  } else {
    SetShown(HelpFirstTime.Get(), true);
    Invoke("HideHelpFirstTime", kHelpSeconds, [this] { HideHelpFirstTime(); });
  }
  Invoke("HideMapInfo", kMapNameSeconds, [this] { HideMapInfo(); });
}

void UIPrepare::ShowGameProgressInfo(const RunProgress& progress) {
  SetText(LabelJumpCount, std::to_string(progress.jumpCount));
  SetText(LabelJumpMeter, NumberText(progress.meters) + "m");
  SetText(LabelFlipCount, NumberText(progress.flipCount));
  SetText(LabelFlipCoin, std::to_string(progress.flipCoins));
}

void UIPrepare::HideMapInfo() {
  if (LabelMapName) SetShown(&LabelMapName->GetGameObject(), false);
}

void UIPrepare::HideHelpFirstTime() { SetShown(HelpFirstTime.Get(), false); }
