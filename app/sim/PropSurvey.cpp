/*
 * Runs the bot over every trick of the matrix on each selected stage and turns its strikes into a
 * JSON report. Each bot run feeds three levels at once: a row for the trick, flags and sums for
 * its stage, and flags for its map. The lists in the summary are filled as those loops close, so a
 * map or stage enters its list once, however many tricks qualified it. Strikes are split by object
 * name into obstacles and scenery, and the two kinds end up in different lists.
 */
#include "app/sim/PropSurvey.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/MapFactory.h"
#include "app/MapTemplate.h"
#include "app/sim/BotMatrix.h"
#include "app/sim/JumpSim.h"
#include "app/sim/Rounded.h"

namespace app::sim {
namespace {


// Counts a prop through the whole object tree: each object adds one if its own prop matches, plus
// the count of its children, so a box nested under another object is found too. An empty list ends
// the recursion with 0.
int CountProps(const std::vector<MapObjectTemplate>& objects, const std::string& prop) {
  int count = 0;
  for (const MapObjectTemplate& object : objects)
    count += (object.prop == prop) + CountProps(object.children, prop);
  return count;
}

// What every stage stands on or starts from is not an obstacle: a strike on it is a fault of the site.
bool IsObstacle(const std::string& name) {
  // rfind with position 0 can match only at the start, so this is a prefix test: "Platform2"
  // counts as a platform, while "Shore" must match in full.
  return name.rfind("Platform", 0) != 0 && name != "Shore" && name.rfind("Chair", 0) != 0 &&
         name.rfind("MotorBike", 0) != 0;
}

}  // namespace

nlohmann::ordered_json PropSurvey(JumpSim& sim, JumpOptions base, const std::vector<int>& maps) {
  nlohmann::ordered_json stages = nlohmann::ordered_json::array();
  nlohmann::ordered_json crateMaps = nlohmann::ordered_json::array(), cratesPaid = nlohmann::ordered_json::array();
  nlohmann::ordered_json padMaps = nlohmann::ordered_json::array(), padsFiring = nlohmann::ordered_json::array();
  nlohmann::ordered_json obstacleStages = nlohmann::ordered_json::array();
  nlohmann::ordered_json scenerySiteFaults = nlohmann::ordered_json::array();
  // Starting values that any judged flight replaces: the minimum starts far above a flight time
  // and the maximum at zero.
  double shortest = 1e9, longest = 0.0;
  for (int map = 0; map < MapFactory::kMapCount; ++map) {
    // An empty list selects every map. Walking the map indices rather than the list keeps the
    // report in map order and ignores duplicates and numbers out of range.
    if (!maps.empty() && std::find(maps.begin(), maps.end(), map) == maps.end()) continue;
    const auto mapTemplate = MapFactory::LoadTemplate(sim.GetResources(), map);
    if (!mapTemplate) continue;
    const bool crates = CountProps(mapTemplate->objects, "WoodenBox") > 0;
    const bool pads = CountProps(mapTemplate->objects, "BoosterJump") > 0;
    if (crates) crateMaps.push_back(map);
    if (pads) padMaps.push_back(map);
    // Both flags gather over all stages and tricks of this map, so they must be reset here and
    // read only after the stage loop.
    bool paid = false, fired = false;
    for (int stage = 0; stage < static_cast<int>(mapTemplate->stages.size()); ++stage) {
      nlohmann::ordered_json row;
      row["map"] = map;
      row["stage"] = stage;
      nlohmann::ordered_json tricks = nlohmann::ordered_json::array();
      int obstacleHits = 0;
      bool everyTrickLands = true;
      for (int trick : kMatrixTricks) {
        // base is this function's own copy, so replacing the trick and map leaves the caller's
        // options alone, while the other options carry over from run to run.
        base.trick = trick;
        base.map = MapStage{map, stage, 0};
        const BotResult bot = RunBot(sim, base, {}, false, /*keepTimings=*/true);
        // If no timing is judged, these stay at 1e9 and 0, which std::min and std::max then pass
        // over without moving the overall range.
        double stageShortest = 1e9, stageLongest = 0.0;
        for (const auto& [input, report] : bot.timings) {
          if (!report.judged) continue;
          stageShortest = std::min(stageShortest, report.flightTime);
          stageLongest = std::max(stageLongest, report.flightTime);
        }
        shortest = std::min(shortest, stageShortest);
        longest = std::max(longest, stageLongest);
        // Obstacle strikes are summed over the stage's tricks, while each scenery strike is listed
        // at once with the trick and number of timings that caused it. With counts of 4, 0 and 3
        // on a crate, the stage's sum is 7.
        for (const auto& [name, count] : bot.struckObjects) {
          if (IsObstacle(name)) obstacleHits += count;
          else
            scenerySiteFaults.push_back(
                {{"map", map}, {"stage", stage}, {"trick", trick}, {"object", name}, {"timings", count}});
        }
        paid = paid || bot.successesOnCrate > 0;
        fired = fired || bot.pushed > 0;
        // One trick without a single success clears this for the stage, whatever the other tricks
        // do.
        everyTrickLands = everyTrickLands && bot.successes > 0;
        nlohmann::ordered_json t;
        t["trick"] = trick;
        t["share"] = Rounded(bot.GetShare(), 1000.0);
        t["successes"] = bot.successes;
        t["successesOnCrate"] = bot.successesOnCrate;
        t["pushed"] = bot.pushed;
        t["longestPushedFlight"] = Rounded(bot.longestPushedFlight, 1000.0);
        t["struckGround"] = bot.struckGround;
        nlohmann::ordered_json struck = nlohmann::ordered_json::object();
        for (const auto& [name, count] : bot.struckObjects) struck[name] = count;
        t["struckObjects"] = struck;
        t["flightSeconds"] = {{"min", Rounded(stageShortest, 1000.0)}, {"max", Rounded(stageLongest, 1000.0)}};
        tricks.push_back(t);
      }
      // Both halves are needed: a strike shows that the obstacle is in the way, and a success with
      // every trick shows that it can still be passed.
      if (obstacleHits > 0 && everyTrickLands)
        obstacleStages.push_back({{"map", map}, {"stage", stage}, {"struck", obstacleHits}});
      row["tricks"] = tricks;
      stages.push_back(row);
    }
    if (paid) cratesPaid.push_back(map);
    if (fired) padsFiring.push_back(map);
  }
  nlohmann::ordered_json summary;
  summary["mapsWithCrates"] = crateMaps;
  summary["mapsWhereASuccessStrikesACrate"] = cratesPaid;
  summary["mapsWithPads"] = padMaps;
  summary["mapsWherePadsFire"] = padsFiring;
  summary["stagesWithAnObstacleStruckAndCleared"] = obstacleStages;
  summary["strikesOnBoardsShoreOrStageProps"] = scenerySiteFaults;
  summary["flightSeconds"] = {{"min", Rounded(shortest, 1000.0)}, {"max", Rounded(longest, 1000.0)}};
  nlohmann::ordered_json out;
  out["summary"] = summary;
  out["stages"] = stages;
  return out;
}

}  // namespace app::sim
