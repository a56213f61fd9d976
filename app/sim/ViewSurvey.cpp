/*
 * Flies three jumps per stage through the simulator and reduces their view reports to one JSON
 * object. Each report feeds two places: running totals and extremes that span all stages, and a
 * row for its own stage. The plain jump has to run first on a stage, because its flight time sets
 * when the late release lets go. Figures of the standing view and of the water surface come from
 * the plain jump alone, so they count stages, while the other totals count flights.
 */
#include "app/sim/ViewSurvey.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/MapFactory.h"
#include "app/sim/JumpSim.h"
#include "app/sim/Rounded.h"

namespace app::sim {
namespace {

constexpr double kTuckAfterTakeOff = 0.2;
constexpr double kLateRelease = 0.25;
constexpr double kNextJumpSeconds = 3.0;


}  // namespace

nlohmann::ordered_json ViewSurvey(JumpSim& sim, JumpOptions base) {
  nlohmann::ordered_json stages = nlohmann::ordered_json::array();
  int flights = 0, torsoLost = 0, waterMissing = 0;
  // Minimums start far too high and maximums at zero, so the first real figure replaces them. A
  // minimum that no flight feeds keeps its 1e9 into the summary.
  double leastLead = 1e9;
  float leastPixelsFirst = 1e9f, leastPixels = 1e9f, peakLow = 1e9f, peakHigh = 0.f, offsetHigh = 0.f;
  int standingCut = 0, standingConeOut = 0;
  int coneOutFlights = 0, coneOutFrames = 0, waterOutFlights = 0, waterOutFrames = 0, panelFlights = 0, panelFrames = 0;
  float leastFlightPixels = 1e9f, leastExtent = 1e9f, reach = 0.f, zoomStep = 0.f, shiftStep = 0.f;
  base.settleSeconds = kNextJumpSeconds;
  for (int map = 0; map < MapFactory::kMapCount; ++map) {
    const auto mapTemplate = MapFactory::LoadTemplate(sim.GetResources(), map);
    // A map without a template adds no rows and no flights.
    if (!mapTemplate) continue;
    for (int stage = 0; stage < static_cast<int>(mapTemplate->stages.size()); ++stage) {
      base.map = MapStage{map, stage, 0};
      nlohmann::ordered_json row;
      row["map"] = map;
      row["stage"] = stage;
      nlohmann::ordered_json rows = nlohmann::ordered_json::array();
      // Declared outside the flight loop so that the plain jump's time is still there for the
      // third flight.
      double plainFlight = 0.0;
      for (const char* name : {"plain", "held tuck", "late release"}) {
        const std::string flight = name;
        // The same options serve every run, so the previous flight's tuck must go first.
        base.input.tucks.clear();
        // The release is never earlier than the press: a 1.5 s plain flight gives 1.25 s, but a
        // 0.3 s one would give 0.05 s and is raised to 0.2 s. The held tuck passes -1 in place of
        // a release time.
        if (flight != "plain")
          base.input.tucks.push_back(
              {kTuckAfterTakeOff, flight == "late release" ? std::max(kTuckAfterTakeOff, plainFlight - kLateRelease) : -1.0});
        const JumpReport report = sim.Run(base);
        const ViewReport& view = report.view;
        if (flight == "plain") {
          plainFlight = report.flightTime;
          row["standingDiverPixels"] = Rounded(view.standingDiverPixels, 10.0);
          row["standingInView"] = view.standingInView;
          row["coneInView"] = view.coneInView;
          leastPixels = std::min(leastPixels, view.standingDiverPixels);
          if (stage == 0) leastPixelsFirst = std::min(leastPixelsFirst, view.standingDiverPixels);
          standingCut += !view.standingInView;
          standingConeOut += !view.coneInView;
          const float peak = std::max(view.surfaceRise, view.surfaceDip);
          peakLow = std::min(peakLow, peak);
          peakHigh = std::max(peakHigh, peak);
          // A missing offset counts as 1e9, so a single one shows up in the maximum instead of
          // passing unnoticed.
          offsetHigh = std::max(offsetHigh, view.surfaceOffsetAfter3s.value_or(1e9f));
        }
        ++flights;
        // A jump that was never judged counts here too, and a flight adds at most one.
        torsoLost += view.torsoFramesOutside > 0 || !report.judged;
        waterMissing += !view.waterLineInView;
        leastLead = std::min(leastLead, view.waterLineLeadSeconds);
        // Without this check, a report with no flight frames would enter its pixel figures into
        // the minimums.
        if (view.flightFrames > 0) {
          leastFlightPixels = std::min(leastFlightPixels, view.flightDiverPixels);
          leastExtent = std::min(leastExtent, view.flightExtentPixels);
        }
        reach = std::max(reach, view.diverReach);
        // Flights and frames are counted apart: flights with 0, 4 and 6 such frames add 2 flights
        // and 10 frames.
        coneOutFlights += view.coneOutFrames > 0;
        coneOutFrames += view.coneOutFrames;
        waterOutFlights += view.waterOutFrames > 0;
        waterOutFrames += view.waterOutFrames;
        panelFlights += view.panelFrames > 0;
        panelFrames += view.panelFrames;
        zoomStep = std::max(zoomStep, view.largestZoomStep);
        shiftStep = std::max(shiftStep, view.largestShiftStep);
        nlohmann::ordered_json f;
        f["flight"] = flight;
        f["code"] = report.code;
        // Kept in a named variable because items() only refers to the object it walks. The loop
        // leaves out the standing figures and coneInView, which the stage's row holds once.
        const nlohmann::ordered_json seen = view.ToJson();
        for (auto& [key, value] : seen.items())
          if (key.rfind("standing", 0) != 0 && key != "coneInView") f[key] = value;
        rows.push_back(f);
      }
      row["flights"] = rows;
      stages.push_back(row);
    }
  }
  nlohmann::ordered_json summary;
  summary["flights"] = flights;
  summary["flightsLosingTheTorso"] = torsoLost;
  summary["flightsWithoutTheWaterLineAtTheJudgement"] = waterMissing;
  summary["leastWaterLineLeadSeconds"] = Rounded(leastLead, 100.0);
  summary["standingViewsCut"] = standingCut;
  summary["leastStandingDiverPixelsFirstStage"] = Rounded(leastPixelsFirst, 10.0);
  summary["leastStandingDiverPixels"] = Rounded(leastPixels, 10.0);
  summary["standingViewsWithoutTheCone"] = standingConeOut;
  summary["leastDiverPixelsInFlight"] = Rounded(leastFlightPixels, 10.0);
  summary["leastFigurePixelsInFlight"] = Rounded(leastExtent, 10.0);
  summary["flightsWithTheConeOutFromTheApex"] = coneOutFlights;
  summary["framesWithTheConeOutFromTheApex"] = coneOutFrames;
  summary["flightsWithTheWaterOutFromTheApex"] = waterOutFlights;
  summary["framesWithTheWaterOutFromTheApex"] = waterOutFrames;
  summary["flightsUnderAPanel"] = panelFlights;
  summary["framesUnderAPanel"] = panelFrames;
  summary["largestDiverReach"] = Rounded(reach, 100.0);
  summary["largestZoomStep"] = Rounded(zoomStep, 1000.0);
  summary["largestViewJerk"] = Rounded(shiftStep, 1000.0);
  summary["plainSurfacePeak"] = {{"min", Rounded(peakLow, 100.0)}, {"max", Rounded(peakHigh, 100.0)}};
  summary["plainSurfaceOffsetAfter3sMax"] = Rounded(offsetHigh, 1000.0);
  // Ordered JSON keeps insertion order, so the summary is printed ahead of the long stage list.
  nlohmann::ordered_json out;
  out["summary"] = summary;
  out["stages"] = stages;
  return out;
}

}  // namespace app::sim
