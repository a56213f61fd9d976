#pragma once
// Where the drawing shows an object instead of where its body is, while set: the replay shows a recorded jump
// with the diver's own looks this way and leaves the bodies, and so the live world, as they are.
#include <optional>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"

class DrawnPose : public engine::Component {
 public:
  std::optional<engine::Pose> pose;
  bool isHighlighted = false;  // drawn in the highlight colour (the part that touched the water first)
};
