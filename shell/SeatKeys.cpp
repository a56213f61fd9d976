#include "shell/SeatKeys.h"

#include <algorithm>

std::array<std::vector<engine::Key>, 2> SeatKeys::DefaultKeys() {
  return {std::vector<engine::Key>{engine::Key::LeftShift, engine::Key::Z},
          std::vector<engine::Key>{engine::Key::RightShift, engine::Key::M}};
}

int SeatKeys::SeatOf(const engine::InputEvent& e) const {
  for (int seat = 0; seat < 2; ++seat) {
    if (e.pad >= 0) {
      // A pad's A button (Enter) is the finger of the seat that has the pad.
      if (e.pad == seats[seat].pad && e.key == engine::Key::Return) return seat;
      continue;
    }
    if (std::find(seats[seat].keys.begin(), seats[seat].keys.end(), e.key) != seats[seat].keys.end()) return seat;
  }
  return -1;
}

bool SeatKeys::AnyHeld(int seat) const { return !held_[seat].empty() || padHeld_[seat]; }

void SeatKeys::Start() {
  for (int pad : GetEngine().GetInput().GetPads()) PadArrived(pad);
}

void SeatKeys::PadArrived(int pad) {
  for (const Seat& seat : seats)
    if (seat.pad == pad) return;
  for (Seat& seat : seats)
    if (seat.pad < 0) {
      seat.pad = pad;
      return;
    }
}

void SeatKeys::PadLeft(int pad) {
  for (int seat = 0; seat < 2; ++seat)
    if (seats[seat].pad == pad) {
      seats[seat].pad = -1;
      padHeld_[seat] = false;
      if (!AnyHeld(seat)) Lift(seat);
    }
}

void SeatKeys::Lift(int seat) {
  if (!down_[seat]) return;
  down_[seat] = false;
  if (seats[seat].release) seats[seat].release();
}

void SeatKeys::FixedUpdate() {
  for (const engine::InputEvent& e : GetEngine().GetInput().GetStepEvents()) {
    if (e.type == engine::InputEvent::Type::PadAdded) PadArrived(e.pad);
    if (e.type == engine::InputEvent::Type::PadRemoved) PadLeft(e.pad);
    const int seat = SeatOf(e);
    if (seat < 0) continue;
    std::vector<engine::Key>& held = held_[seat];
    if (e.type == engine::InputEvent::Type::KeyDown) {
      if (e.pad >= 0) padHeld_[seat] = true;
      else if (std::find(held.begin(), held.end(), e.key) == held.end()) held.push_back(e.key);
      if (!down_[seat] && (!isAllowed || isAllowed())) {
        down_[seat] = true;
        if (seats[seat].press) seats[seat].press();
      }
    } else if (e.type == engine::InputEvent::Type::KeyUp) {
      if (e.pad >= 0) padHeld_[seat] = false;
      else held.erase(std::remove(held.begin(), held.end(), e.key), held.end());
      if (!AnyHeld(seat)) Lift(seat);
    }
  }
  // The play went away (the contest ended, a pause) while a key was held: the finger lifts with it, unannounced.
  if (isAllowed && !isAllowed())
    for (bool& down : down_) down = false;
}

void SeatKeys::Update() {
  // Once every event has reached its step, the keys held are the frame's: a release no step saw (game time
  // stood still, the window lost the keyboard) lifts the finger here.
  const engine::Input& input = GetEngine().GetInput();
  if (input.GetStepPendingCount() > 0) return;
  for (int seat = 0; seat < 2; ++seat) {
    held_[seat].clear();
    for (engine::Key key : seats[seat].keys)
      if (input.GetKey(key)) held_[seat].push_back(key);
    if (!AnyHeld(seat)) Lift(seat);
  }
}
