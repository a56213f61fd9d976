#pragma once
// The numbers the whole game agrees on about its world: where the sea's surface lies in every site, where the
// splashes sit, and the frame rate of play. Everything that needs one of them reads it here.
struct World {
  static constexpr float WATER_SURFACE_Y = -50.f;  // the sea's surface in every site (world units)
  static constexpr float SPLASH_Y = -53.f;         // splashes sit just under it, whatever the entry height
  // Frames a second of play. Flip counting samples once per frame and was tuned at this rate.
  static constexpr int FRAME_RATE = 90;
};
