#pragma once
// The one-player round controller. Minimal for now: the fields and calls the diver uses; the one-player round
// issue completes it.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"

class CameraFollow;
class IngameUI;

class GameplayController : public engine::Component {
 public:
  static inline GameplayController* instance = nullptr;

  bool isFirstDelayTweenUI = false;
  engine::Ref<CameraFollow> camera;
  engine::Ref<::IngameUI> IngameUI;
  engine::Transform* ConePlace = nullptr;  // its X is the far limit of the landing zone
  engine::Prefab WaterSplashSuccess, WaterSplashFail;
  int JumpCount = 0;
  float FlipCount = 0.f;  // in halves of flips

  void Awake() override;
  void OnDestroy() override;

  void StartNewGame();
  void StartNewGameDelay(float delay);  // StartNewGame by name after delay seconds of game time
  void IncreaseLevelProgress();
  void ShowSplashSuccess(glm::vec3 position);
  void ShowSplashFail(glm::vec3 position);
};
