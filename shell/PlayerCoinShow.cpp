/*
 * Keeps a label in step with the coin balance while its object is enabled. Change events go
 * through UpdatePlayerCoin, which either writes the value or starts the CountUp routine.
 */
#include "shell/PlayerCoinShow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Core.h"
#include "progress/GameData.h"
#include "sound/SoundManager.h"

void PlayerCoinShow::OnEnable() {
  GameData* data = GameData::instance;
  if (!data) return;
  const int64_t coins = data->GetPlayerCoin();
  // Equal values take the branch without a count, so opening the screen shows the balance at once.
  UpdatePlayerCoin(coins, coins);
  store_ = data;
  listener_ = data->onPlayerCoinChanged.Add([this](int64_t oldCoin, int64_t newCoin) {
    UpdatePlayerCoin(oldCoin, newCoin);
  });
}

void PlayerCoinShow::OnDisable() {
  if (GameData* data = store_.Get()) data->onPlayerCoinChanged.Remove(listener_);
  store_.Reset();
  listener_ = 0;
}

void PlayerCoinShow::UpdatePlayerCoin(int64_t oldCoin, int64_t newCoin) {
  // Two counts running together would both write the label.
  if (countRoutine_) {
    StopCoroutine(countRoutine_);
    countRoutine_ = 0;
  }
  if (newCoin <= oldCoin) {
    Show(newCoin);
    return;
  }
  countRoutine_ = StartCoroutine(CountUp(oldCoin, newCoin));
}

engine::Routine PlayerCoinShow::CountUp(int64_t from, int64_t to) {
  const double frame = GetEngine().GetTime().GetDeltaTime();
  // For 100 coins and a 0.02 s frame the step is 4, so 25 steps; small rises still move by 1.
  const int64_t step = std::max<int64_t>(1, std::llround(frame * static_cast<double>(to - from) * 2.0));
  shown_ = from;
  while (shown_ < to) {
    shown_ += step;
    if (SoundManager::instance) SoundManager::instance->AnXu();
    Show(shown_);
    co_await engine::NextFixedStep();
  }
  // The last step may pass the target; this settles on the exact value.
  Show(to);
  countRoutine_ = 0;
}

void PlayerCoinShow::Show(int64_t value) {
  shown_ = value;
  if (auto* label = LabelPlayerCoin.Get()) label->SetText(std::to_string(value));
}
