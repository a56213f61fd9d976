#pragma once
// Keyboard, mouse and touch state of the current frame, fed by the platform (window or script) before the frame.
// Positions are in window pixels, origin top-left, y down. Every event carries its moment: the platform stamps it
// on the real-time clock, and the frame that takes it turns that into game time, so what an event does can land
// on the physics step of its moment (Engine::RunAtStepOf) whatever the frame rate.
#include <glm/glm.hpp>
#include <map>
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

enum class Key { Unknown, Space, A, Escape, F11, Return, Backspace, Left, Right, Up, Down, Tab, Delete, R, LeftShift, RightShift, Z, M };

// One raw event, as the platform saw it, in order; UI routing consumes these.
struct InputEvent {
  // PadAdded and PadRemoved: a game controller plugged in or out (its id in `pad`).
  enum class Type { TouchDown, TouchMove, TouchUp, MouseDown, MouseUp, MouseMove, KeyDown, KeyUp, Text, PadAdded, PadRemoved };
  Type type = Type::TouchDown;
  int id = 0;  // finger id for touches, button (0 left, 1 right, 2 middle) for the mouse
  glm::vec2 position{0.f};
  Key key = Key::Unknown;
  std::string text;
  // Seconds on the engine's real-time clock (Time::GetRealtimeSinceStartup) when it happened; negative when the
  // platform could not tell, read as the start of the frame that takes it.
  double realTime = -1.0;
  // Game seconds (Time::GetTime) when it happened: set by the engine as the frame that takes it begins.
  double time = 0.0;
  // The game controller a key event's button or an arrival belongs to; -1 for the keyboard, mouse and touches.
  int pad = -1;
};

// The stretch of real and game time one frame advances: its events happened in it.
struct FrameSpan {
  double realStart = 0.0, realEnd = 0.0;
  double gameStart = 0.0, gameEnd = 0.0;
  // Where a moment of real time falls in the frame's game time, in proportion (a stall's clamp and the time
  // scale stretch both alike); before the frame (or unknown, negative) is its start, after it its end.
  double GameTimeOf(double realTime) const;
};

class Input {
 public:
  // Platform side: queue events for the next frame.
  void Push(InputEvent event) { queued_.push_back(std::move(event)); }
  // Applies the queued events, stamping each with its game time in the frame; called by the engine at the start
  // of every frame.
  void BeginFrame(const FrameSpan& span = {});

  const std::vector<InputEvent>& GetFrameEvents() const { return frameEvents_; }
  // Inside the fixed phase: the events whose moment falls in the current step, in order. Every event reaches
  // exactly one step: one that falls past the frame's last step waits for the next frame's first. For code
  // that acts on raw input in FixedUpdate, on the step of its moment whatever the frame rate.
  const std::vector<InputEvent>& GetStepEvents() const { return stepEvents_; }
  // Events no step has taken yet (they fall past the frame's last step).
  size_t GetStepPendingCount() const { return stepPending_.size(); }
  // Called by the engine before each fixed step, with the step's end (game seconds).
  void BeginStep(double stepEnd);

  int GetTouchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(index); }
  const std::vector<Touch>& GetTouches() const { return touches_; }

  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  glm::vec2 GetMousePosition() const { return mousePosition_; }

  bool GetKey(Key key) const { return held_.count(key) > 0; }
  // The game controllers plugged in, by id, in the order they came.
  const std::vector<int>& GetPads() const { return pads_; }
  bool GetKeyDown(Key key) const { return pressed_.count(key) > 0; }
  bool GetKeyUp(Key key) const { return released_.count(key) > 0; }
  const std::string& GetTextInput() const { return text_; }

 private:
  void Apply(const InputEvent& e);
  std::vector<InputEvent> queued_;
  std::vector<InputEvent> frameEvents_;
  std::vector<InputEvent> stepPending_;  // stamped, not yet given to a step
  std::vector<InputEvent> stepEvents_;
  std::vector<Touch> touches_;
  bool mouseHeld_[3] = {false, false, false};
  bool mouseDown_[3] = {false, false, false};
  bool mouseUp_[3] = {false, false, false};
  glm::vec2 mousePosition_{0.f};
  std::set<Key> held_, pressed_, released_;
  std::vector<int> pads_;
  std::map<int, std::set<Key>> padHeld_;  // the keys each pad holds, let go when it is unplugged
  std::string text_;
};

}  // namespace engine
