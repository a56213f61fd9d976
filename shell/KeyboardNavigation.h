#pragma once
// Reaching the buttons of a screen with the keyboard: Tab, Down or Right move the focus to the next button,
// Up or Left to the one before, Enter clicks the focused one. Only the buttons of the top-most layer of
// panels count, so an open dialog keeps the focus to itself. A bright frame around the button, with a dark
// edge so it reads on light and dark screens alike, shows which button has the focus; the button itself keeps
// its own look (a wash over it would read as a disabled button).
#include <functional>
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

class KeyboardNavigation : public engine::Component {
 public:
  static constexpr int kRingDepth = 1000;
  static constexpr float kRingGap = 7.f;    // between the button's face and the frame (clear of its foot)
  static constexpr float kRingWidth = 5.f;  // the bright frame
  static constexpr float kRingEdge = 2.f;   // the dark edge around it
  static constexpr engine::UiColor kRingColor{1.f, 0.84f, 0.2f, 1.f};
  static constexpr engine::UiColor kRingEdgeColor{0.07f, 0.12f, 0.24f, 1.f};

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
  engine::Ref<engine::GameObject> ring_;
  engine::Ref<engine::ColorRect> frame_;
  engine::Ref<engine::ColorRect> edge_;
};
