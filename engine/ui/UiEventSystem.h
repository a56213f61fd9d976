#pragma once
// Routes the frame's raw input to the widgets, in the order the platform saw it. A finger (or the left mouse
// button) that goes down is given to the top-most enabled touch area under it and stays with that area until
// it lifts; other fingers are independent, so two players can hold two areas at once. Keyboard text goes to
// the selected input field. Internal to engine/ui; the canvas owns one.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/ui/UiTouch.h"

namespace engine {

class ScrollView;
class TouchArea;
class UiCanvas;

class UiEventSystem {
 public:
  static constexpr float kDefaultDragThreshold = 10.f;  // canvas units

  explicit UiEventSystem(UiCanvas& canvas) : canvas_(canvas) {}

  void Process(const std::vector<InputEvent>& events);
  // The area a finger is held by, if it is still on.
  TouchArea* GetCapture(int fingerId) const;
  int GetFingerCount() const { return static_cast<int>(fingers_.size()); }

 private:
  struct Finger {
    int id = 0;
    Ref<TouchArea> area;
    uint64_t generation = 0;
    Ref<ScrollView> scroll;
    glm::vec2 press{0.f};
    glm::vec2 last{0.f};
    bool dragging = false;
    bool scrolling = false;
  };

  void Down(int id, glm::vec2 screen);
  void Move(int id, glm::vec2 screen);
  void Up(int id, glm::vec2 screen);
  void Key(Key key);
  void UpdateHover();
  Finger* Find(int id);
  bool IsLive(const Finger& f) const;
  UiTouch MakeTouch(const Finger& f, glm::vec2 position, glm::vec2 delta) const;

  UiCanvas& canvas_;
  std::vector<Finger> fingers_;
  Ref<TouchArea> hovered_;
  bool mouseSeen_ = false;
  bool mouseHeld_ = false;
  glm::vec2 mouseScreen_{0.f};
  double eventTime_ = 0.0;  // the moment of the event being routed
};

}  // namespace engine
