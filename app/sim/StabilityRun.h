#pragma once
// Many random jumps for the ragdoll's health: every stickman in turn, a random trick, a finger as a hurried or a
// patient player uses it (crouch, hold, release, up to three tucks), now and then a prop under the feet; from
// the crouch to a second after the judgement. Reports NaNs, parts sunk into the platform, the fastest part and
// the widest joint gap, with the splorna-sim command that replays the worst jump.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "app/sim/JumpSim.h"

namespace engine {
class Random;
}

namespace app::sim {

JumpInput RandomJumpInput(engine::Random& random);

// The splorna-sim command line that replays one jump of a stability run.
std::string DescribeJump(const JumpOptions& options);

struct StabilityResult {
  int jumps = 0, judged = 0, nanJumps = 0, throughPlatform = 0, notTakenOff = 0;
  float fastest = 0.f, widest = 0.f;
  std::string fastestJump, widestJump;
  nlohmann::ordered_json ToJson() const;
};

StabilityResult RunStability(JumpSim& sim, int jumps, uint32_t seed);

}  // namespace app::sim
