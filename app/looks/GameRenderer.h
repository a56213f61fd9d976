#pragma once
// The game's drawing in a window, or on an off-screen surface for screenshots: the engine's renderer fed with
// the looks of the scene, bodies placed between physics steps, and the code-drawn sprites.
#include <memory>

#include "app/looks/LookDrawPass.h"
#include "engine/render/Render.h"

namespace engine {
class Engine;
class Resources;
class Window;
}  // namespace engine

namespace app {

class GameRenderer {
 public:
  // Attaches the text measurer to the engine; the engine and the window (or surface) must outlive this.
  GameRenderer(engine::Window& window, engine::Engine& engine);
  GameRenderer(engine::SurfaceTarget& target, engine::Engine& engine);
  ~GameRenderer();
  GameRenderer(const GameRenderer&) = delete;
  GameRenderer& operator=(const GameRenderer&) = delete;

  // False when the frame was left undrawn, as it looked like the last one (see SetSkipsUnchangedFrames).
  bool DrawFrame();
  engine::Renderer& GetRenderer() { return renderer_; }

  // Where a body is drawn: its pose between the last two physics steps (the share of a step elapsed since).
  static engine::PoseSource InterpolatedPoses(engine::Engine& engine);
  // Farther than this (world units) from its last physics state, a body was moved by code: drawn where it is.
  static constexpr float kTeleportDistance = 3.f;

 private:
  engine::Engine& engine_;
  engine::Renderer renderer_;
  LookDrawPass looks_;

  void Hook();
};

}  // namespace app
