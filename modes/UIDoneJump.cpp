#include "modes/UIDoneJump.h"

#include <cmath>
#include <string>

#include "diving/Map.h"
#include "diving/Stickman.h"
#include "engine/core/Core.h"
#include "modes/GameplayController.h"
#include "modes/UIPrepare.h"
#include "progress/GameData.h"

namespace {
void SetText(const UIDoneJump::LabelRef& label, const std::string& text) {
  if (engine::Label* l = label.Get()) l->SetText(text);
}
void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
float CurrentCoinBonus() {
  GameplayController* round = GameplayController::instance;
  Stickman* diver = round ? round->GetControlStickman() : nullptr;
  return diver && diver->currentTuck ? diver->currentTuck->coinBonusTuck : 1.f;
}
}  // namespace

int UIDoneJump::BonusCoins(int coinsFlip, float coinBonusTuck) {
  const float coins = coinBonusTuck * static_cast<float>(coinsFlip);
  if (!std::isfinite(coins) || coins <= 0.f) return 0;  // a damaged bonus pays nothing rather than garbage
  float whole = std::floor(coins);
  const float part = coins - whole;
  if (part > 0.5f || (part == 0.5f && std::fmod(whole, 2.f) != 0.f)) whole += 1.f;  // halves go to the even one
  return static_cast<int>(whole);
}

void UIDoneJump::Show(int numJump, int bestJump, float numFlip, float bestFlip, int coinsCollected, int coinsFlip,
                      int videoCoin) {
  (void)videoCoin;  // the video reward comes with the full result screen
  GameData* data = GameData::instance;
  GameplayController* round = GameplayController::instance;
  const Map* map = round ? round->GetcurrentMap() : nullptr;
  SetText(LabelMapName, map && data ? data->GetMapName(map->mapID) : "");
  coinsFlip = BonusCoins(coinsFlip, CurrentCoinBonus());
  SetText(LabelNumJump, std::to_string(numJump));
  SetText(LabelBestJump, "Best: " + std::to_string(bestJump));
  SetText(LabelNumFlip, UIPrepare::NumberText(numFlip));
  SetText(LabelBestFlip, "Best: " + UIPrepare::NumberText(bestFlip));
  SetText(LabelCoinsCollected, "+ " + std::to_string(coinsCollected));
  SetText(LabelCoinsFlip, "+ " + std::to_string(coinsFlip));
  if (data) data->GetWallet().Earn(static_cast<int64_t>(coinsFlip) + coinsCollected, CoinReason::Run);
  SetShown(RJump.Get(), false);
  SetShown(RFlips.Get(), false);
  SetShown(&GetGameObject(), true);
  if (bestJump < numJump) {
    if (data) data->SetPlayerBestJumps(numJump);
    SetShown(RJump.Get(), true);
  }
  if (bestFlip < numFlip) {
    if (data) data->SetPlayerBestFlips(numFlip);
    SetShown(RFlips.Get(), true);
  }
}

void UIDoneJump::Hide() { SetShown(&GetGameObject(), false); }

bool UIDoneJump::IsShown() const { return GetGameObject().IsActiveSelf(); }

void UIDoneJump::Replay() {
  if (!IsShown()) return;  // a second tap on a closing screen must not start a second run
  Hide();
  if (GameplayController* round = GameplayController::instance) {
    round->StartNewGame();
    round->HoldPressesDuringGlide();
  }
}
