#pragma once
// A stickman drawn straight from its template, without physics: the parts are placed from the template's
// positions and a set of hinge angles (the rest pose, or a trick's tuck pose), for icons and previews.
#include <span>
#include <vector>

#include "app/StickmanTemplate.h"
#include "app/looks/LookShapes.h"
#include "engine/render/Render.h"

namespace app {

class StickmanFigure {
 public:
  explicit StickmanFigure(const StickmanTemplate& stickman);

  // Hinge angles in degrees in the pose-string order (Head, ArmRU, ArmRL, ArmLU, ArmLL, LegRU, LegRL, FootR,
  // LegLU, LegLL, FootL); fewer angles leave the rest at 0. bodyAngle turns the whole figure (degrees, CCW).
  std::vector<engine::DrawItem> Pose(std::span<const float> angles, float bodyAngle = 0.f) const;

  // The world rectangle the items cover (outlines included).
  static engine::Rect2D Bounds(const std::vector<engine::DrawItem>& items);

  static constexpr std::array<const char*, 11> kJointOrder = {"Head",  "ArmRU", "ArmRL", "ArmLU", "ArmLL", "LegRU",
                                                               "LegRL", "FootR", "LegLU", "LegLL", "FootL"};

 private:
  struct FigurePart {
    std::string name;
    int parent = -1;
    glm::vec2 position{0.f};
    int jointIndex = -1;  // into the pose angles; -1 for the torso and the held prop
    std::vector<engine::Shape> shapes;
    float depth = 0.f;
  };
  std::vector<FigurePart> parts_;
};

}  // namespace app
