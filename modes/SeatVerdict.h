#pragma once
// What a two-player seat reports of its judged jump, as the shared mark shows it: success or failure, the
// seat's flips so far (in halves, successful jumps only) and its entry value (judged jumps per successful one).
struct SeatVerdict {
  bool isWin = false;
  float flips = 0.f;
  float entry = 0.f;
};
