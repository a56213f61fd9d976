#pragma once
// The props in play over every stage of the maps, for checking them with one command (splorna-sim --props):
// on each stage the bot's timings with the Frontflip, the Backflip and the Gainer Backflip, and what they
// struck: floating crates (by successful timings), launch pads that pushed, and the "Ground" a badly timed
// flight hit ("GOT HIT!"), by object. The summary names the maps whose crates a success strikes, the maps
// whose pads fire, the stages where some timing is judged "GOT HIT!" on an obstacle while each of the three
// tricks still lands, and any strike on a board, the shore or a stage prop.
#include <vector>

#include <nlohmann/json.hpp>

namespace app::sim {

class JumpSim;
struct JumpOptions;

// `base` gives the stickman and seed; its trick, map and tucks are replaced. Empty `maps`: every map.
nlohmann::ordered_json PropSurvey(JumpSim& sim, JumpOptions base, const std::vector<int>& maps = {});

}  // namespace app::sim
