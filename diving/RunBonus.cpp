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
  // Until the pointer enters a zone the reward is the base itself, never the last run's figure.
  currentBonus = 1;
  earnCoinEnd = earn;
  if (textBonusCoin) textBonusCoin->SetText("+" + std::to_string(earnCoinEnd));
  twp.Cancel();
  currentZone_.Reset();
  auto* tweens = GetEngine().GetService<engine::TweenRunner>();
  if (!pointer || !tweens) return;
  glm::vec3 from = pointerFrom, to = pointerTo;
  if (from == to) RunOverZones(from, to);
  pointer->GetTransform().SetPosition(from);
  twp = tweens->Move(*pointer, to, runSeconds).SetPingPong();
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

// Without a run of its own the pointer runs from the left edge of the leftmost zone to the right edge of the
// rightmost, where the bar stands now (a screen's layout may have moved it since it was made).
void RunBonus::RunOverZones(glm::vec3& from, glm::vec3& to) const {
  bool any = false;
  for (const auto& zone : zones) {
    if (!zone) continue;
    const glm::vec3 centre = zone->GetTransform().GetPosition();
    const float half = std::abs(zone->GetTransform().GetLossyScale().x) * 0.5f;
    const glm::vec3 left = centre - glm::vec3(half, 0.f, 0.f), right = centre + glm::vec3(half, 0.f, 0.f);
    if (!any || left.x < from.x) from = {left.x, pointer->GetTransform().GetPosition().y, left.z};
    if (!any || right.x > to.x) to = {right.x, pointer->GetTransform().GetPosition().y, right.z};
    any = true;
  }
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
