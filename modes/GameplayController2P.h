#pragma once
// The two-player round controller. So far: the shared camera, the in-game screens, the landing cone, the
// splashes, the crates' reward panel and the choice of each seat's next platform, which the seats
// (PlayerController) call as their divers are judged; the two-player round completes it.
#include <glm/glm.hpp>

#include "engine/core/Core.h"

class CameraFollow;
class IngameUI;
class WoodenBox;

class GameplayController2P : public engine::Component {
 public:
  static inline GameplayController2P* instance = nullptr;

  engine::Ref<CameraFollow> camera;
  engine::Ref<IngameUI> ingameUI;
  engine::Transform* ConePlace = nullptr;
  engine::Prefab WaterSplashSuccess, WaterSplashFail;
  // The two players' touch halves.
  engine::Ref<engine::GameObject> touchP1, touchP2;

  void Awake() override;
  void OnDestroy() override;

  void ShowAllTouch();
  void HideAllTouch();
  int DecideNextStage();  // the platform for a player's next jump
  void ShowSplashSuccess(glm::vec3 position);
  void ShowSplashFail(glm::vec3 position);
  // An opened crate shows its coins on the round's crate panel.
  void ListenTo(WoodenBox& crate);
};
