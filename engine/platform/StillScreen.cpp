/*
 * BeginFrame adds each frame's seconds to two timers; EndFrame then resets them according to what
 * was drawn.
 */
#include "engine/platform/StillScreen.h"

#include <algorithm>

namespace engine {

bool StillScreen::BeginFrame(double seconds) {
  sinceDrawn_ += seconds;
  stillFor_ += seconds;
  isRedraw_ = sinceDrawn_ >= kRedrawSeconds;
  return isRedraw_;
}

void StillScreen::EndFrame(bool drawn) {
  if (!drawn) return;
  sinceDrawn_ = 0.0;
  if (!isRedraw_) stillFor_ = 0.0;
}

// The minimum keeps a game rate below 20 from rising on a still screen.
int StillScreen::GetFrameRate(int gameRate) const { return IsStill() ? std::min(gameRate, kFrameRate) : gameRate; }

}  // namespace engine
