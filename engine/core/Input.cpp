#include "engine/core/Input.h"

#include <algorithm>

#include "engine/core/StepCalls.h"

namespace engine {

double FrameSpan::GameTimeOf(double realTime) const {
  const double length = realEnd - realStart;
  if (realTime < 0.0 || length <= 0.0) return realTime < 0.0 || realTime <= realStart ? gameStart : gameEnd;
  const double share = std::clamp((realTime - realStart) / length, 0.0, 1.0);
  return gameStart + share * (gameEnd - gameStart);
}

void Input::BeginFrame(const FrameSpan& span) {
  // Ended touches live for exactly one frame; the others become stationary until they move again.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) {
                                  return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                }),
                 touches_.end());
  for (auto& t : touches_) t.phase = TouchPhase::Stationary;
  for (int i = 0; i < 3; ++i) mouseDown_[i] = mouseUp_[i] = false;
  pressed_.clear();
  released_.clear();
  text_.clear();
  frameEvents_ = std::move(queued_);
  queued_.clear();
  for (auto& e : frameEvents_) {
    e.time = span.GameTimeOf(e.realTime);
    Apply(e);
  }
  // While game time stands still no step runs: its events have no step to land on (a key pressed while paused
  // does not act when the game goes on), and nothing piles up.
  if (span.gameEnd <= span.gameStart) stepPending_.clear();
  else stepPending_.insert(stepPending_.end(), frameEvents_.begin(), frameEvents_.end());
}

void Input::BeginStep(double stepEnd) {
  // The platform reports events in order, so the due ones lead.
  const auto due = std::find_if(stepPending_.begin(), stepPending_.end(),
                                [&](const InputEvent& e) { return !IsBeforeStepEnd(e.time, stepEnd); });
  stepEvents_.assign(std::make_move_iterator(stepPending_.begin()), std::make_move_iterator(due));
  stepPending_.erase(stepPending_.begin(), due);
}

void Input::Apply(const InputEvent& e) {
  auto findTouch = [&](int id) {
    return std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == id; });
  };
  auto button = [&](int b) { return std::clamp(b, 0, 2); };
  switch (e.type) {
    case InputEvent::Type::TouchDown:
      if (auto it = findTouch(e.id); it != touches_.end()) *it = {e.id, e.position, TouchPhase::Began};
      else touches_.push_back({e.id, e.position, TouchPhase::Began});
      break;
    case InputEvent::Type::TouchMove:
      if (auto it = findTouch(e.id); it != touches_.end()) {
        it->position = e.position;
        if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
      }
      break;
    case InputEvent::Type::TouchUp:
      if (auto it = findTouch(e.id); it != touches_.end()) {
        it->position = e.position;
        it->phase = TouchPhase::Ended;
      }
      break;
    case InputEvent::Type::MouseDown:
      mouseHeld_[button(e.id)] = mouseDown_[button(e.id)] = true;
      mousePosition_ = e.position;
      break;
    case InputEvent::Type::MouseUp:
      mouseHeld_[button(e.id)] = false;
      mouseUp_[button(e.id)] = true;
      mousePosition_ = e.position;
      break;
    case InputEvent::Type::MouseMove: mousePosition_ = e.position; break;
    case InputEvent::Type::KeyDown:
      if (!held_.count(e.key)) pressed_.insert(e.key);
      held_.insert(e.key);
      if (e.pad >= 0) padHeld_[e.pad].insert(e.key);
      break;
    case InputEvent::Type::KeyUp:
      held_.erase(e.key);
      released_.insert(e.key);
      if (e.pad >= 0) padHeld_[e.pad].erase(e.key);
      break;
    case InputEvent::Type::Text: text_ += e.text; break;
    case InputEvent::Type::PadAdded:
      if (std::find(pads_.begin(), pads_.end(), e.pad) == pads_.end()) pads_.push_back(e.pad);
      break;
    case InputEvent::Type::PadRemoved:
      // A pad pulled out with a button down would hold its key for good: the key is let go with the pad.
      if (auto it = padHeld_.find(e.pad); it != padHeld_.end()) {
        for (Key key : it->second) {
          held_.erase(key);
          released_.insert(key);
        }
        padHeld_.erase(it);
      }
      pads_.erase(std::remove(pads_.begin(), pads_.end(), e.pad), pads_.end());
      break;
  }
}

bool Input::GetMouseButton(int b) const { return mouseHeld_[std::clamp(b, 0, 2)]; }
bool Input::GetMouseButtonDown(int b) const { return mouseDown_[std::clamp(b, 0, 2)]; }
bool Input::GetMouseButtonUp(int b) const { return mouseUp_[std::clamp(b, 0, 2)]; }

}  // namespace engine
