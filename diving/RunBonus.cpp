/*
 * Turns the position of a moving pointer into a coin reward. ActiveRunBonus stores the base amount
 * and starts the run; while that tween is active, Update finds the zone under the pointer and
 * passes its name to OnZoneEnter, which keeps the product. GetEarnCoinBonus ends the run and hands
 * out the last product.
 */
#include "diving/RunBonus.h"

#include <charconv>
#include <cmath>

#include "engine/core/Core.h"
#include "engine/tween/Tween.h"

void RunBonus::Awake() {
  if (instance && instance != this) {
    GetGameObject().GetScene().Destroy(*this);
    return;
  }
  instance = this;
  oriPos = GetTransform().GetPosition();
}

void RunBonus::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void RunBonus::ActiveRunBonus(int earn) {
  earnCoin = earn;
  twp.Cancel();
  // With the zone forgotten, a new run reports its first zone even when the last run ended there,
  // so the product uses the new coins.
  currentZone_.Reset();
  auto* tweens = GetEngine().GetService<engine::TweenRunner>();
  if (!pointer || !tweens) return;
  pointer->GetTransform().SetPosition(pointerFrom);
  twp = tweens->Move(*pointer, pointerTo, runSeconds).SetPingPong();
}

int RunBonus::GetEarnCoinBonus() {
  twp.Cancel();
  return earnCoinEnd;
}

void RunBonus::OnZoneEnter(const std::string& zoneName) {
  int multiplier = 0;
  auto [end, error] = std::from_chars(zoneName.data(), zoneName.data() + zoneName.size(), multiplier);
  // The whole name has to be an integer: "3" passes, while "3x" stops the parse early and leaves
  // the bonus unchanged.
  if (error != std::errc() || end != zoneName.data() + zoneName.size()) {
    engine::Log::Warning("RunBonus: zone name is no multiplier: " + zoneName);
    return;
  }
  currentBonus = multiplier;
  earnCoinEnd = currentBonus * earnCoin;
  if (textBonusCoin) textBonusCoin->SetText("+" + std::to_string(earnCoinEnd));
}

void RunBonus::Update() {
  if (!twp.IsActive()) return;
  engine::GameObject* zone = ZoneUnderPointer();
  if (!zone || zone == currentZone_.Get()) return;
  currentZone_ = zone;
  OnZoneEnter(zone->GetName());
}

engine::GameObject* RunBonus::ZoneUnderPointer() const {
  if (!pointer) return nullptr;
  const float x = pointer->GetTransform().GetPosition().x;
  for (const auto& zone : zones) {
    if (!zone) continue;
    const float centre = zone->GetTransform().GetPosition().x;
    const float half = std::abs(zone->GetTransform().GetLossyScale().x) * 0.5f;
    if (x >= centre - half && x <= centre + half) return zone.Get();
  }
  return nullptr;
}
