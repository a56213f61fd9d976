#pragma once
// The two-player round controller. Minimal for now: the fields and calls the diver uses; the two-player round
// issue completes it.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"

class CameraFollow;
class IngameUI;

class GameplayController2P : public engine::Component {
 public:
  static inline GameplayController2P* instance = nullptr;

  engine::Ref<CameraFollow> camera;
  engine::Ref<IngameUI> ingameUI;
  engine::Transform* ConePlace = nullptr;
  engine::Prefab WaterSplashSuccess, WaterSplashFail;

  void Awake() override;
  void OnDestroy() override;

  int DecideNextStage();  // the platform for a player's next jump
  void ShowSplashSuccess(glm::vec3 position);
  void ShowSplashFail(glm::vec3 position);
};
