#pragma once
// The two-player round controller. So far: the shared camera, the landing cone, the splashes, the crates'
// coins and the choice of each seat's next platform, which the seats (PlayerController) call as their divers
// are judged; the two-player round completes it. It names no screen: the seats' verdicts and the crates' coins
// go up as events, which the scene connects to the screens (RoundWiring).
#include <glm/glm.hpp>

#include "engine/core/Core.h"
#include "modes/SeatVerdict.h"

class CameraFollow;
class WoodenBox;

class GameplayController2P : public engine::Component {
 public:
  static inline GameplayController2P* instance = nullptr;

  engine::Ref<CameraFollow> camera;
  engine::Transform* ConePlace = nullptr;
  engine::Prefab WaterSplashSuccess, WaterSplashFail;
  // The two players' touch halves.
  engine::Ref<engine::GameObject> touchP1, touchP2;

  engine::Event<const SeatVerdict&> onSeatJudged;  // either seat's judged jump, for the shared mark
  engine::Event<int> onCrateOpened;                // the coins of an opened crate

  void Awake() override;
  void OnDestroy() override;

  void ShowAllTouch();
  void HideAllTouch();
  int DecideNextStage();  // the platform for a player's next jump
  void ShowSplashSuccess(glm::vec3 position);
  void ShowSplashFail(glm::vec3 position);
  // An opened crate reports its coins (onCrateOpened).
  void ListenTo(WoodenBox& crate);
  // A seat's judged jump, raised for the screens (onSeatJudged).
  void ReportSeatJudged(const SeatVerdict& verdict);
};
