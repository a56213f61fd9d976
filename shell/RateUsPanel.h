#pragma once
// Asks the player now and then to rate the game with one to five stars: offered on every sixth result screen
// of a run of the app until the player answers once (rates or declines). Four or five stars lead on to the
// store's review request. One panel for the whole run of the app; a second one removes itself.
#include <array>
#include <functional>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

namespace engine {
class Transform;
}

class RateUsPanel : public engine::Component, public engine::AppSingleton<RateUsPanel> {
 public:
  static constexpr int kOffersPerShow = 6;
  static constexpr float kLitAlpha = 1.f, kUnlitAlpha = 0.01f;

  engine::Ref<engine::GameObject> group;
  engine::Ref<engine::TweenScale> tweener;
  std::array<engine::Ref<engine::Widget>, 5> stars;
  engine::Ref<engine::Widget> sprHand, sprButtonRate;
  engine::Ref<engine::TouchArea> boxButtonRate;
  int rateCount = 0;
  int rate = 0;
  // The A key offers the panel too (an authoring shortcut: on a desktop A is an ordinary key).
  bool isKeyShortcut = false;
  // The store's review request (through the ads and analytics facade).
  std::function<void()> requestReview;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void ShowRate();
  void _SelectStar(engine::Transform* star);
  void Rate();
  void Never();
  void HideRate();
  bool IsShown() const { return group && group->IsActiveInHierarchy(); }

 private:
  bool IsAnswered() const;
  void Answer();
  void LightStars(int count);
  void SetButtonRate(bool usable);
};
