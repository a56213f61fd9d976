#pragma once
// The result screen's bonus bar: a pointer runs back and forth over zones named by their multiplier ("2",
// "3", ...); the zone it is in when the player's reward video ends multiplies the run's coins. This is its
// logic; the screens draw the bar. The zones are the bar's child objects whose X extent (position +- half the
// X scale) the pointer enters.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Ui.h"

class RunBonus : public engine::Component {
 public:
  static inline RunBonus* instance = nullptr;

  engine::Ref<engine::Label> textBonusCoin;
  engine::TweenHandle twp;  // the pointer's run
  int earnCoin = 0;
  int earnCoinEnd = 0;
  glm::vec3 oriPos{0.f};
  int currentBonus = 0;

  // The bar's pieces as the scene sets them: the pointer, where its run starts and ends, one leg's length.
  engine::Ref<engine::GameObject> pointer;
  glm::vec3 pointerFrom{0.f}, pointerTo{0.f};  // the same: over the zones, from the leftmost to the rightmost
  float runSeconds = 1.f;
  std::vector<engine::Ref<engine::GameObject>> zones;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void ActiveRunBonus(int earnCoin);
  int GetEarnCoin() const { return earnCoin; }
  // Stops the pointer and returns the multiplied reward.
  int GetEarnCoinBonus();
  // The pointer entered the zone of that name.
  void OnZoneEnter(const std::string& zoneName);

 private:
  engine::GameObject* ZoneUnderPointer() const;
  void RunOverZones(glm::vec3& from, glm::vec3& to) const;
  engine::Ref<engine::GameObject> currentZone_;
};
