#pragma once
// Reaching the buttons of a screen with the keyboard: Tab, Down or Right move the focus to the next button,
// Up or Left to the one before, Enter clicks the focused one. Only the buttons of the top-most layer of
// panels count, so an open dialog keeps the focus to itself. A light frame shows which button has the focus.
#include <functional>
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

class KeyboardNavigation : public engine::Component {
 public:
  static constexpr int kRingDepth = 1000;
  static constexpr float kRingMargin = 10.f;

  // Whether the keys belong to the buttons now (in play, Space and Enter are the finger).
  std::function<bool()> isActive;

  void Awake() override;
  void Update() override;

  // The buttons that take the focus now, top to bottom and left to right.
  std::vector<engine::Button*> GetCandidates() const;
  engine::Button* GetFocused() const { return focused_.Get(); }
  void Move(int step);
  void Click();

 private:
  void ShowRing();
  engine::Ref<engine::Button> focused_;
  engine::Ref<engine::ColorRect> ring_;
};
