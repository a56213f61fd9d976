#pragma once
// One diving site: its catalog id and, per stage (platforms of increasing height or distance), the camera's
// view, the X of the landing cone at level 0 and where the diver stands.
#include <array>
#include <vector>

#include "engine/core/Core.h"

class Map : public engine::Component {
 public:
  int mapID = 0;
  std::vector<std::array<float, 3>> CameraLookAt;  // camera X, camera Y, orthographic size; one per stage
  std::vector<float> BallPosition;                 // cone X at level 0 (far limit of the landing zone)
  std::vector<engine::TransformRef> PlayerSpawnPos;  // where the stage's diver stands

  // The number of stages is the length of CameraLookAt.
  int GetStageCount() const { return static_cast<int>(CameraLookAt.size()); }
};
