#include "modes/UIDoneJump.h"

#include <string>

#include "engine/core/Core.h"
#include "modes/UIPrepare.h"

namespace {
void SetText(const UIDoneJump::LabelRef& label, const std::string& text) {
  if (engine::Label* l = label.Get()) l->SetText(text);
}
void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

void UIDoneJump::Show(const RunResult& result) {
  SetText(LabelMapName, result.mapName);
  SetText(LabelNumJump, std::to_string(result.numJump));
  SetText(LabelBestJump, "Best: " + std::to_string(result.bestJump));
  SetText(LabelNumFlip, UIPrepare::NumberText(result.numFlip));
  SetText(LabelBestFlip, "Best: " + UIPrepare::NumberText(result.bestFlip));
  SetText(LabelCoinsCollected, "+ " + std::to_string(result.coinsCollected));
  SetText(LabelCoinsFlip, "+ " + std::to_string(result.BonusFlipCoins()));
  SetShown(RJump.Get(), result.IsNewBestJump());
  SetShown(RFlips.Get(), result.IsNewBestFlip());
  SetShown(&GetGameObject(), true);
}

void UIDoneJump::Hide() { SetShown(&GetGameObject(), false); }

bool UIDoneJump::IsShown() const { return GetGameObject().IsActiveSelf(); }

void UIDoneJump::Replay() {
  if (!IsShown()) return;  // a second tap on a closing screen must not start a second run
  Hide();
  onReplayChosen.Invoke();
}
