#pragma once
// Each player's keys at one keyboard and game controller, as that player's finger: player 1 Left Shift or Z,
// player 2 Right Shift or M, and each player's pad's A button. A key pressed, held and released acts like a
// finger on the player's half; a second key of the same player held meanwhile keeps the finger down until both
// are up. The keys are read on the fixed steps, so a key acts on the step of its moment, and two players
// pressing at the same instant each reach only their own seat. The pads plugged in go to the seats in the order
// they came; a pad plugged in later goes to the first seat without one, and a pad pulled out lifts its finger.
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Core.h"

class SeatKeys : public engine::Component {
 public:
  struct Seat {
    std::vector<engine::Key> keys;
    std::function<void()> press, release;
    int pad = -1;  // the seat's game controller; -1 without one
  };
  std::array<Seat, 2> seats;
  std::function<bool()> isAllowed;  // the play takes fingers now (a contest running, not paused)

  // The keys of the desktop's two players.
  static std::array<std::vector<engine::Key>, 2> DefaultKeys();

  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  bool IsDown(int seat) const { return down_[seat]; }

 private:
  int SeatOf(const engine::InputEvent& e) const;
  void PadArrived(int pad);
  void PadLeft(int pad);
  bool AnyHeld(int seat) const;
  void Lift(int seat);
  std::array<std::vector<engine::Key>, 2> held_;
  std::array<bool, 2> down_{false, false};
  std::array<bool, 2> padHeld_{false, false};
};
