#pragma once
// A coin counter on a screen. Shows the balance and, when it rises, counts up to the new value in quick steps
// (one per physics step, with a tick), so every reward is seen arriving. A fall shows at once.
#include <cstdint>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

class GameData;

class PlayerCoinShow : public engine::Component {
 public:
  engine::Ref<engine::Label> LabelPlayerCoin;

  void OnEnable() override;   // shows the balance and listens to the coin store
  void OnDisable() override;  // stops listening
  void UpdatePlayerCoin(int64_t oldCoin, int64_t newCoin);

  int64_t GetShownValue() const { return shown_; }
  bool IsCounting() const { return countRoutine_ != 0; }

 private:
  engine::Routine CountUp(int64_t from, int64_t to);
  void Show(int64_t value);

  engine::Ref<GameData> store_;  // the store listened to; it may go first when the app closes
  engine::Event<int64_t, int64_t>::Id listener_ = 0;
  int64_t shown_ = 0;
  engine::RoutineId countRoutine_ = 0;
};
