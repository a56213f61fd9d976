#pragma once
// Scatters the clouds: on its first frame every child object gets a random place in the sky.
#include "engine/core/Core.h"

class CloudGene : public engine::Component {
 public:
  void Start() override { RePosition(); }
  // Each child at (x, y, 0) with x a random integer from -150 to 149 and y from -45 to 149.
  void RePosition();
};
