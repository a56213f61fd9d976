#pragma once
// What the painter's triangle batch sent to the renderer since its statistics were last reset (the frame's
// drawing cost as counts, for benchmarks and the frame report).
namespace engine {

struct BatchStats {
  int submitCount = 0;    // SDL_RenderGeometry calls
  int triangleCount = 0;  // triangles submitted
  int culledCount = 0;    // triangles dropped as off-screen
  int rectCount = 0;      // pixel rectangles submitted for bands along an axis
};

}  // namespace engine
