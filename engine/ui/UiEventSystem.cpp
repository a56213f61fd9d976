/*
 * Turns a frame's raw input into calls on touch areas, scroll views and the selected input field.
 * Down records a finger with the area and scroll view it landed on, Move and Up look that record
 * up by finger id, and Up removes it. The left mouse button runs through the same path as one more
 * finger. Events are handled in order, since each builds on the finger state left by the one
 * before, and hover is settled once after the last.
 */
#include "engine/ui/UiEventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TouchArea.h"
#include "engine/ui/UiCanvas.h"

namespace engine {

void UiEventSystem::Process(const std::vector<InputEvent>& events) {
  using T = InputEvent::Type;
  for (const InputEvent& e : events) {
    eventTime_ = e.time;
    switch (e.type) {
      case T::TouchDown: Down(e.id, e.position); break;
      case T::TouchMove: Move(e.id, e.position); break;
      case T::TouchUp: Up(e.id, e.position); break;
      case T::MouseDown:
        mouseSeen_ = true;
        mouseScreen_ = e.position;
        // Button 0 alone acts as a finger; other buttons just update the pointer position used for
        // hover.
        if (e.id == 0) {
          mouseHeld_ = true;
          Down(UiTouch::kMouseFinger, e.position);
        }
        break;
      case T::MouseMove:
        mouseSeen_ = true;
        mouseScreen_ = e.position;
        if (mouseHeld_) Move(UiTouch::kMouseFinger, e.position);
        break;
      case T::MouseUp:
        mouseSeen_ = true;
        mouseScreen_ = e.position;
        if (e.id == 0 && mouseHeld_) {
          mouseHeld_ = false;
          Up(UiTouch::kMouseFinger, e.position);
        }
        break;
      case T::KeyDown: Key(e.key); break;
      case T::Text:
        if (InputField* field = canvas_.GetSelectedInput()) field->TypeText(e.text);
        break;
      case T::KeyUp:
      case T::PadAdded:
      case T::PadRemoved: break;
    }
  }
  UpdateHover();
}

UiEventSystem::Finger* UiEventSystem::Find(int id) {
  auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; });
  return it == fingers_.end() ? nullptr : &*it;
}

// The generation is compared as well because an area switched off and on again looks enabled, yet
// must not receive a finger from before.
bool UiEventSystem::IsLive(const Finger& f) const {
  const TouchArea* area = f.area.Get();
  return area && area->IsActiveAndEnabled() && area->GetGeneration() == f.generation;
}

TouchArea* UiEventSystem::GetCapture(int fingerId) const {
  for (const Finger& f : fingers_)
    if (f.id == fingerId && IsLive(f)) return f.area.Get();
  return nullptr;
}

UiTouch UiEventSystem::MakeTouch(const Finger& f, glm::vec2 position, glm::vec2 delta) const {
  UiTouch t;
  t.fingerId = f.id;
  t.position = position;
  t.pressPosition = f.press;
  t.delta = delta;
  t.isDragging = f.dragging;
  t.time = eventTime_;
  return t;
}

void UiEventSystem::Down(int id, glm::vec2 screen) {
  if (Find(id)) Up(id, screen);  // a finger that never lifted: end it before it starts again
  const glm::vec2 p = canvas_.ScreenToCanvas(screen);
  TouchArea* hit = canvas_.FindTouchAreaAt(p);
  // A press anywhere but on the selected field's own object deselects it, before the new area
  // hears of the press.
  if (InputField* field = canvas_.GetSelectedInput(); field && (!hit || &hit->GetGameObject() != &field->GetGameObject()))
    field->Deselect(true);
  Finger f;
  f.id = id;
  f.press = f.last = p;
  if (hit) {
    f.area = hit;
    f.generation = hit->GetGeneration();
    if (hit->GetDragsScrollView()) f.scroll = hit->GetGameObject().GetComponentInParent<ScrollView>();
  }
  // Stored before Press runs, so a press handler that asks GetCapture already finds this finger.
  fingers_.push_back(f);
  if (hit) hit->Press(MakeTouch(f, p, glm::vec2(0.f)));
}

void UiEventSystem::Move(int id, glm::vec2 screen) {
  Finger* f = Find(id);
  if (!f) return;
  const glm::vec2 p = canvas_.ScreenToCanvas(screen);
  const glm::vec2 delta = p - f->last;
  f->last = p;
  if (!f->dragging) {
    ScrollView* scroll = f->scroll.Get();
    const float threshold = scroll ? scroll->GetDragThreshold() : kDefaultDragThreshold;
    // Distance is measured from the press point, but the scroll view gets only the latest step.
    // With a threshold of 10, two moves of 6 in one direction scroll by 6: the first is held back,
    // the second reaches 12 and starts the drag.
    if (glm::length(p - f->press) > threshold) {
      f->dragging = true;
      if (scroll && scroll->IsActiveAndEnabled()) {
        f->scrolling = true;
        scroll->BeginDrag();
      }
    }
  }
  if (f->scrolling)
    if (ScrollView* scroll = f->scroll.Get()) scroll->Drag(delta);
  if (IsLive(*f)) f->area->Drag(MakeTouch(*f, p, delta));
}

void UiEventSystem::Up(int id, glm::vec2 screen) {
  auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; });
  if (it == fingers_.end()) return;
  // Copied and erased before any callback, so handlers see the finger as gone and the same id can
  // go down again.
  const Finger f = *it;
  fingers_.erase(it);
  const glm::vec2 p = canvas_.ScreenToCanvas(screen);
  if (f.scrolling)
    if (ScrollView* scroll = f.scroll.Get()) scroll->EndDrag();
  if (!IsLive(f)) return;
  TouchArea* area = f.area.Get();
  const UiTouch touch = MakeTouch(f, p, p - f.last);
  area->Release(touch);
  // A click needs the finger to lift over the same area (nothing on top of it) without having scrolled.
  if (!f.scrolling && IsLive(f) && canvas_.FindTouchAreaAt(p) == area) area->Click(touch);
}

void UiEventSystem::Key(engine::Key key) {
  InputField* field = canvas_.GetSelectedInput();
  if (!field) return;
  if (key == Key::Backspace) field->Backspace();
  else if (key == Key::Return) field->Submit();
  else if (key == Key::Escape) field->Cancel();
}

void UiEventSystem::UpdateHover() {
  if (!mouseSeen_) return;
  TouchArea* now = nullptr;
  const glm::vec2 p = canvas_.ScreenToCanvas(mouseScreen_);
  TouchArea* under = canvas_.FindTouchAreaAt(p);
  // While the button is held, just the area it went down on can be hovered, and only with the
  // pointer over it; a press that hit nothing hovers nothing.
  if (mouseHeld_) {
    TouchArea* captured = GetCapture(UiTouch::kMouseFinger);
    now = captured && under == captured ? captured : nullptr;
  } else {
    now = under;
  }
  if (TouchArea* before = hovered_.Get(); before && before != now) before->SetHovered(false);
  if (now) now->SetHovered(true);
  hovered_ = now;
}

}  // namespace engine
