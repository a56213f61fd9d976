/*
 * Runs a batch of randomly drawn jumps through the simulator and gathers counts of bad outcomes
 * and the two worst extremes. One generator, seeded once, supplies every draw, so the order of the
 * draws is part of what makes a batch repeatable. Whenever a jump sets a new extreme, its options
 * are stored as a command line beside the figure.
 */
#include "app/sim/StabilityRun.h"

#include <cmath>
#include <fmt/format.h>

#include "app/StickmanFactory.h"
#include "app/sim/Rounded.h"
#include "engine/core/Core.h"

namespace app::sim {

namespace {

constexpr int kTricks = 22;

}  // namespace

// A negative release is written as the word hold, so a tuck from 0.25 with no release becomes
// "--tuck 0.250:hold". Times are printed to three decimals.
std::string DescribeJump(const JumpOptions& o) {
  std::string tucks;
  for (const auto& t : o.input.tucks)
    tucks += fmt::format(" --tuck {:.3f}:{}", t.down, t.up < 0 ? "hold" : fmt::format("{:.3f}", t.up));
  return fmt::format("splorna-sim --stickman {} --trick {} --down {:.3f} --up {:.3f}{} --seed {} --settle 1{}",
                     o.stickman, o.trick, o.input.pressDown, o.input.pressUp, tucks, o.seed,
                     o.stage.platformBody ? " --platform-body" : "");
}

JumpInput RandomJumpInput(engine::Random& random) {
  JumpInput input;
  input.pressDown = random.Range(0.05f, 0.6f);
  input.pressUp = input.pressDown + random.Range(0.05f, 2.f);
  double t = random.Range(0.f, 0.8f);
  const int tucks = random.Range(0, 4);
  for (int i = 0; i < tucks; ++i) {
    // Only the last tuck may be held, since a later press needs a release before it. The random
    // draw happens only for that tuck, so swapping the operands would shift every number drawn
    // after it.
    const bool held = i == tucks - 1 && random.Range(0, 3) == 0;
    const double length = random.Range(0.05f, 1.5f);
    input.tucks.push_back({t, held ? -1.0 : t + length});
    // The next press comes after this release plus a gap, so tucks never overlap: a press at 0.2
    // held for 0.5 with a gap of 0.1 puts the next press at 0.8.
    t += length + random.Range(0.05f, 0.8f);
  }
  return input;
}

StabilityResult RunStability(JumpSim& sim, int jumps, uint32_t seed) {
  StabilityResult result;
  engine::Random random(seed);
  for (int i = 0; i < jumps; ++i) {
    JumpOptions options;
    options.stickman = i % StickmanFactory::kStickmanCount;
    options.trick = random.Range(0, kTricks);
    options.input = RandomJumpInput(random);
    options.stage.platformBody = random.Range(0, 4) == 0;
    options.settleSeconds = 1.0;
    options.maxSeconds = 10.0;
    options.seed = seed + static_cast<uint32_t>(i);
    const JumpReport r = sim.Run(options);
    ++result.jumps;
    if (!r.tookOff) ++result.notTakenOff;
    if (r.judged) ++result.judged;
    if (r.sawNaN) ++result.nanJumps;
    if (r.throughPlatform) ++result.throughPlatform;
    // The strict comparison keeps the first jump to reach an extreme. A NaN compares false and
    // can't replace the record.
    if (r.maxPartSpeed > result.fastest) result.fastest = r.maxPartSpeed, result.fastestJump = DescribeJump(options);
    if (r.maxJointGap > result.widest) result.widest = r.maxJointGap, result.widestJump = DescribeJump(options);
  }
  return result;
}

nlohmann::ordered_json StabilityResult::ToJson() const {
  nlohmann::ordered_json j;
  j["jumps"] = jumps;
  j["judged"] = judged;
  j["notTakenOff"] = notTakenOff;
  j["nanJumps"] = nanJumps;
  j["throughPlatform"] = throughPlatform;
  j["fastestPart"] = Rounded(fastest, 10.0);
  j["fastestJump"] = fastestJump;
  j["widestJointGap"] = Rounded(widest, 10000.0);
  j["widestJump"] = widestJump;
  return j;
}

}  // namespace app::sim
