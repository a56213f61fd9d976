#pragma once
// A diver posed by hand and drawn close up the way the game draws it: the parts set to hinge angles with the
// torso facing the sea or the board, each part's look placed from its full turn in space (LookDrawPass), then
// painted. The picture tests and the trick pictures of the docs use it; DrawnJointGaps also measures a diver in
// play, where the physics places the parts.
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Render.h"

namespace engine {
class Engine;
class GameObject;
class SurfaceTarget;
}  // namespace engine

namespace app {

class DiverPortrait {
 public:
  // Sets the parts under the diver's root as the standing and crouching poses do: the torso turned half round
  // about the vertical when backwards (facing the board), then by bodyAngle (degrees about the view axis), and
  // every joint at its angle (the pose-string order of StickmanFigure::kJointOrder; missing ones at 0).
  static void Pose(engine::GameObject& root, std::span<const float> angles, bool backwards, float bodyAngle);

  struct JointGap {
    std::string part;  // the child part of the hinge
    float gap = 0.f;   // world units between the joint as the part is drawn and as its parent is drawn
  };
  // For every hinged part under root: how far its joint, drawn with the part, lies from the same point drawn
  // with its parent. A drawing true to the parts' turns keeps every gap at 0 (the physics' own play at the
  // joints, which splorna-sim --trace-parts shows, is not counted); a part drawn turned the wrong way floats off.
  static std::vector<JointGap> DrawnJointGaps(const engine::GameObject& root, const engine::PoseSource& poses = {});
  static float LargestGap(const std::vector<JointGap>& gaps);

  // Paints every look of the engine's scene (in a portrait's scene, the diver alone) over a plain background,
  // with the world point `centre` at the picture's centre and `pixelsPerUnit` pixels per world unit.
  static void Draw(engine::Engine& engine, engine::SurfaceTarget& target, glm::vec2 centre, float pixelsPerUnit,
                   engine::Color background = kBackground);
  // The same into one panel (output pixels) of a bigger picture, the rest of it left as it is.
  static void Draw(engine::Engine& engine, engine::Painter& painter, const engine::Rect2D& panel, glm::vec2 centre,
                   float pixelsPerUnit, engine::Color background = kBackground);
  static constexpr engine::Color kBackground = engine::Color::FromBytes(200, 228, 245);
};

}  // namespace app
