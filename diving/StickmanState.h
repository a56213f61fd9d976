#pragma once
// The diver's state; changed only by Stickman::ChangeState.
enum StickmanState : int {
  FREE = 0,      // standing on the platform, waiting
  PREPARE = 1,   // finger down: crouched and aiming
  FLYING = 2,    // in the air, body free
  TUCKING = 3,   // in the air, finger down: trick pose held
  DONEJUMP = 4,  // the jump is over; also the state of a freshly created diver
};
