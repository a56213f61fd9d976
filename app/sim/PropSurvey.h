#pragma once
// The props in play over every stage of the maps, for checking them with one command (splorna-sim --props):
// on each stage the bot's timings, and what they struck: floating crates (by successful timings), launch
// pads that pushed, and the "Ground" a badly timed flight hit ("GOT HIT!"), by object. The summary names the
// maps whose crates a success strikes, the maps whose pads fire, and the stages where some timing is judged
// "GOT HIT!" on the site's scenery while another succeeds.
#include <vector>

#include <nlohmann/json.hpp>

namespace app::sim {

class JumpSim;
struct JumpOptions;

// `base` gives the stickman, trick and seed; its map and tucks are replaced. Empty `maps`: every map.
nlohmann::ordered_json PropSurvey(JumpSim& sim, JumpOptions base, const std::vector<int>& maps = {});

}  // namespace app::sim
