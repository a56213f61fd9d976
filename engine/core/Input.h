#pragma once
// Keyboard, mouse and touch state of the current frame, fed by the platform (window or script) before the frame.
// Positions are in window pixels, origin top-left, y down.
#include <glm/glm.hpp>
#include <set>
#include <string>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.f};
  TouchPhase phase = TouchPhase::Began;
};

enum class Key { Unknown, Space, A, Escape, F11, Return, Backspace, Left, Right, Up, Down, Tab, Delete };

// One raw event, as the platform saw it, in order; UI routing consumes these.
struct InputEvent {
  enum class Type { TouchDown, TouchMove, TouchUp, MouseDown, MouseUp, MouseMove, KeyDown, KeyUp, Text };
  Type type = Type::TouchDown;
  int id = 0;  // finger id for touches, button (0 left, 1 right, 2 middle) for the mouse
  glm::vec2 position{0.f};
  Key key = Key::Unknown;
  std::string text;
};

class Input {
 public:
  // Platform side: queue events for the next frame.
  void Push(InputEvent event) { queued_.push_back(std::move(event)); }
  // Applies the queued events; called by the engine at the start of every frame.
  void BeginFrame();

  const std::vector<InputEvent>& GetFrameEvents() const { return frameEvents_; }

  int GetTouchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(index); }
  const std::vector<Touch>& GetTouches() const { return touches_; }

  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  glm::vec2 GetMousePosition() const { return mousePosition_; }

  bool GetKey(Key key) const { return held_.count(key) > 0; }
  bool GetKeyDown(Key key) const { return pressed_.count(key) > 0; }
  bool GetKeyUp(Key key) const { return released_.count(key) > 0; }
  const std::string& GetTextInput() const { return text_; }

 private:
  void Apply(const InputEvent& e);
  std::vector<InputEvent> queued_;
  std::vector<InputEvent> frameEvents_;
  std::vector<Touch> touches_;
  bool mouseHeld_[3] = {false, false, false};
  bool mouseDown_[3] = {false, false, false};
  bool mouseUp_[3] = {false, false, false};
  glm::vec2 mousePosition_{0.f};
  std::set<Key> held_, pressed_, released_;
  std::string text_;
};

}  // namespace engine
