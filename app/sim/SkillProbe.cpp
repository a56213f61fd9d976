/*
 * Measures how much tuck timing matters by flying a grid of press and release moments and
 * comparing the success share of the whole grid with that of its best window. ProbeSkill first
 * flies a jump without tucks, whose flight time sizes the grid, then fills the success and
 * rotation tables and slides the window over them. SkillSurvey repeats this on the leading stages
 * of each map and holds the results against the limits in the header. SkillResult keeps the raw
 * tables, so ToJson can draw the grid without flying again.
 */
#include "app/sim/SkillProbe.h"

#include <algorithm>
#include <cmath>

#include "app/MapFactory.h"
#include "app/sim/Rounded.h"

namespace app::sim {

SkillResult ProbeSkill(JumpSim& sim, JumpOptions base, const SkillGrid& grid) {
  SkillResult result;
  base.input.tucks.clear();
  const JumpReport plain = sim.Run(base);
  result.flightTime = plain.flightTime;
  // Rounds up so the grid covers the whole flight: 1.25 s at a step of 0.1 gives last = 13, hence
  // 14 moments and 91 pairs. The small subtraction stops a quotient a hair above a whole number
  // from adding a step, and the minimum of 1 leaves at least one pair to fly.
  const int last = std::max(1, static_cast<int>(std::ceil(plain.flightTime / grid.step - 1e-9)));
  for (int i = 0; i <= last; ++i) result.moments.push_back(i * grid.step);
  const int n = static_cast<int>(result.moments.size());
  // -1 marks pairs that are never flown, those whose release is not after the press. It must stay
  // distinct from 0, a flown failure, because ToJson draws the two differently.
  result.success.assign(n, std::vector<signed char>(n, -1));
  result.rotation.assign(n, std::vector<float>(n, 0.f));
  const uint32_t firstSeed = base.seed;
  int successes = 0;
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      // The last column passes -1 as its release, which means the tuck is held, so its moment in
      // the grid is only a label.
      JumpInput::Tuck tuck{result.moments[i], j == n - 1 ? -1.0 : result.moments[j]};
      base.input.tucks = {tuck};
      // Pairs count up from the caller's seed, so each has its own seed and a repeated probe flies
      // the same jumps. This relies on result.pairs being raised only after the run.
      base.seed = firstSeed + static_cast<uint32_t>(result.pairs);
      const JumpReport report = sim.Run(base);
      const bool ok = report.judged && SuccessRank(report.code) > 0;
      result.success[i][j] = ok ? 1 : 0;
      result.rotation[i][j] = report.rotationAtEntry;
      successes += ok;
      ++result.pairs;
    }
  }
  result.randomShare = result.pairs ? static_cast<double>(successes) / result.pairs : 0.0;
  // The window: press moments i..i+w, release moments j..j+w (only pairs with the press first). Windows that
  // hold fewer than half their pairs (close to the diagonal) are too short a tuck to aim for.
  const int w = static_cast<int>(std::lround(grid.window / grid.step));
  // With the default grid w is 3, so a full window has 16 pairs and needs at least 8. At a = b = 0
  // only 6 pairs have the press first, so it is skipped; a = 0, b = 1 has 10 and counts. Windows
  // cut by the end of the grid face the same test.
  for (int a = 0; a < n; ++a) {
    for (int b = a; b < n; ++b) {
      int cells = 0, hits = 0;
      for (int i = a; i <= std::min(a + w, n - 1); ++i)
        for (int j = std::max(b, i + 1); j <= std::min(b + w, n - 1); ++j) {
          ++cells;
          hits += result.success[i][j] == 1;
        }
      if (cells * 2 < (w + 1) * (w + 1)) continue;
      const double share = static_cast<double>(hits) / cells;
      // The margin keeps the earliest of equally good windows, so rounding noise in the share
      // can't move the reported one. If no window succeeds, aimedShare stays 0 and GetRatio gives
      // 1.
      if (share > result.aimedShare + 1e-12) {
        result.aimedShare = share;
        result.windowPress = result.moments[a];
        result.windowRelease = result.moments[b];
      }
    }
  }
  return result;
}

nlohmann::ordered_json SkillResult::ToJson(bool withGrid) const {
  nlohmann::ordered_json j;
  j["flightTime"] = Rounded(flightTime, 1000.0);
  j["pairs"] = pairs;
  j["randomShare"] = Rounded(randomShare, 1000.0);
  j["aimedShare"] = Rounded(aimedShare, 1000.0);
  j["ratio"] = Rounded(GetRatio(), 1000.0);
  j["window"] = {{"press", Rounded(windowPress, 1000.0)}, {"release", Rounded(windowRelease, 1000.0)}};
  if (withGrid) {
    // One text row per press moment: '#' success, '.' failure, ' ' release not after the press.
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (size_t i = 0; i < success.size(); ++i) {
      std::string row;
      for (signed char s : success[i]) row += s < 0 ? ' ' : (s ? '#' : '.');
      rows.push_back(row);
    }
    j["grid"] = rows;
    // The rotation at entry of the tucks pressed at the take-off, by release moment.
    nlohmann::ordered_json first = nlohmann::ordered_json::array();
    // Starts at 1 because entry 0 would be a release at the press itself, a pair that is never
    // flown.
    if (!rotation.empty())
      for (size_t k = 1; k < rotation[0].size(); ++k) first.push_back(std::lround(rotation[0][k]));
    j["rotationPressedAtTakeoff"] = first;
  }
  return j;
}

nlohmann::ordered_json SkillSurvey(JumpSim& sim, const std::vector<int>& maps, int stages, bool withGrid) {
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  int passing = 0, probed = 0;
  bool firstEasy = true;
  double worst = 0.0;
  for (int map : maps) {
    const auto mapTemplate = MapFactory::LoadTemplate(sim.GetResources(), map);
    if (!mapTemplate) continue;
    const int count = std::min(stages, static_cast<int>(mapTemplate->stages.size()));
    for (int stage = 0; stage < count; ++stage) {
      JumpOptions options;
      options.map = MapStage{map, stage, 0};
      const SkillResult skill = ProbeSkill(sim, options);
      nlohmann::ordered_json row = {{"map", map}, {"stage", stage}};
      // Kept in a named variable because items() refers to the object it walks, which must outlive
      // the loop.
      const nlohmann::ordered_json fields = skill.ToJson(withGrid);
      for (auto& [key, value] : fields.items()) row[key] = value;
      // A stage without any aimed success has ratio 1, above the limit of two thirds, so it counts
      // as not holding.
      const bool holds = skill.GetRatio() <= kSkillRatioLimit;
      row["holds"] = holds;
      rows.push_back(row);
      ++probed;
      passing += holds;
      worst = std::max(worst, skill.GetRatio());
      // Only stage 0 of each map enters this, and one hard first stage turns it false for the
      // whole survey.
      if (stage == 0) firstEasy = firstEasy && skill.aimedShare >= kFirstStageAimedShare;
    }
  }
  nlohmann::ordered_json j;
  j["summary"] = {{"stages", probed}, {"ratioAtMost", Rounded(kSkillRatioLimit, 1000.0)}, {"stagesHolding", passing},
                  {"worstRatio", Rounded(worst, 1000.0)}, {"firstStagesAimedShareAtLeast", kFirstStageAimedShare},
                  {"firstStagesEasy", firstEasy}};
  j["stages"] = rows;
  return j;
}

}  // namespace app::sim
