#pragma once
// The camera and the surface over every stage of every map, for checking them with one command
// (splorna-sim --views): on each stage three flights (no tuck, a tuck held from 0.2 s after the take-off, one
// let go 0.25 s before a plain jump's entry), each watched until 3 s after the judgement, when the next jump
// would begin. The summary gives the worst figures.
#include <nlohmann/json.hpp>

namespace app::sim {

class JumpSim;
struct JumpOptions;

// `base` gives the stickman, trick, window size and seed; its map and tucks are replaced.
nlohmann::ordered_json ViewSurvey(JumpSim& sim, JumpOptions base);

}  // namespace app::sim
