#include "diving/DiverControl.h"

#include <algorithm>

#include "diving/Stickman.h"

void DiverControl::Press(Stickman& diver) {
  if (diver.stickState == FLYING) diver.ChangeState(TUCKING, 1.f);
  else if (diver.stickState == FREE) diver.ChangeState(PREPARE, 1.f);
}

void DiverControl::Release(Stickman& diver) {
  if (diver.stickState == PREPARE) {
    if (diver.currentTuck && IsGainer(diver.currentTuck->id)) diver.SetGainerPose();
    else diver.ChangeState(FLYING, 1.f);
  }
  // Read again: a diver that just jumped is FLYING, and only a tucking one untucks.
  if (diver.stickState == TUCKING) diver.ChangeState(FLYING, 1.f);
}

float DiverControl::ConeX(float levelZeroX, int level, float penaltyPerLevel) {
  return levelZeroX + penaltyPerLevel * static_cast<float>(std::min(std::max(level, 0), MAX_PENALTY_LEVELS));
}
