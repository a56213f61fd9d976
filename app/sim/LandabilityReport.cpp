/*
 * Flies the bot's tuck timings at kLandableLevel and condenses them into one row for each trick
 * landing or rotation span, then into JSON that names what misses a target. RunLandability walks
 * maps and stages and calls MeasureTrickLanding and MeasureStickmanSpan; the former hands the
 * bot's kept timings to WidestTuckWindow, which flies further jumps between them. ToJson works its
 * summary out from the rows each time, so partial reports can go through FromJson and Append and
 * still give a summary of the whole. The order of the row columns is the contract between ToJson
 * and FromJson.
 */
#include "app/sim/LandabilityReport.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "app/MapFactory.h"
#include "app/StickmanFactory.h"
#include "app/sim/BotMatrix.h"
#include "app/sim/Rounded.h"

namespace app::sim {

namespace {

constexpr int kTrickCount = 22;
constexpr int kSimpleStickman = 0;
constexpr uint32_t kProbeSeedOffset = 1000;  // the window's extra moments draw other seeds than the bot's own

// A report starts with code 0, and 0 also ranks among the successes, so a jump that was not judged
// would pass without the first test.
bool Succeeded(const JumpReport& report) { return report.judged && SuccessRank(report.code) > 0; }

// Everything not set here, the seed included, keeps the JumpOptions default, so two measurements
// of the same cell fly the same jumps.
JumpOptions LandingOptions(int map, int stage, int stickman, int trick) {
  JumpOptions options;
  options.stickman = stickman;
  options.trick = trick;
  options.map = MapStage{map, stage, kLandableLevel};
  return options;
}

// A maximal run of successful press moments on the bot's grid for one tuck length, and how wide its window
// could be at most once refined (up to a step short of each failing neighbour).
struct Candidate {
  // An index into the grid's lengths, not seconds.
  int length = 0;
  int first = 0, last = 0;  // coarse indices
  // In seconds. It orders the search and ends it early, so it must not be smaller than the window
  // the refinement can find.
  double bound = 0.0;
};

}  // namespace

bool TurnsTheBody(int trick) { return trick != 11 && trick != 12 && trick != 13; }

// Lays a fine grid over the bot's press moments, fills in the results already known, and flies the
// gaps around each run of successes. The default grid has 11 press moments 0.2 s apart, which
// become 44 moments 0.05 s apart for each of the 7 lengths. Of the input in `base` only the tucks
// are replaced; the take-off press stays as given.
double WidestTuckWindow(JumpSim& sim, JumpOptions base, const BotResult& bot, const BotGrid& grid) {
  const int lengths = static_cast<int>(grid.lengths.size());
  // The small addend keeps a quotient such as 9.9999999999 from losing the last press moment.
  const int starts = static_cast<int>(std::floor((grid.lastTuck - grid.firstTuck) / grid.tuckStep + 1e-9)) + 1;
  // A whole number of fine steps per coarse step puts every coarse moment exactly on a fine one. A
  // tuckStep of 0.12 gives 2 steps of 0.06 rather than steps of 0.05.
  const int ratio = std::max(1, static_cast<int>(std::lround(grid.tuckStep / kWindowStep)));
  // The bot's list holds one timing ahead of the grid, then all lengths of the first press moment,
  // then those of the next. The size check keeps the indexing below in range, and gives 0 for a
  // run that stopped early or kept no timings.
  if (static_cast<int>(bot.timings.size()) != 1 + starts * lengths) return 0.0;  // not this grid's timings
  const double fine = grid.tuckStep / ratio;
  const int finePoints = starts * ratio;  // the last coarse moment may stretch as far as the others
  // known[l][k]: -1 not flown, 0 failed, 1 succeeded; press at firstTuck + k * fine.
  std::vector<std::vector<signed char>> known(lengths, std::vector<signed char>(finePoints, -1));
  for (int i = 0; i < starts; ++i)
    for (int l = 0; l < lengths; ++l) known[l][i * ratio] = Succeeded(bot.timings[1 + i * lengths + l].second) ? 1 : 0;

  std::vector<Candidate> candidates;
  for (int l = 0; l < lengths; ++l) {
    for (int i = 0; i < starts;) {
      if (known[l][i * ratio] != 1) {
        ++i;
        continue;
      }
      int j = i;
      while (j + 1 < starts && known[l][(j + 1) * ratio] == 1) ++j;
      // Before the first press moment there is nothing to extend into. With 4 fine steps a lone
      // success at coarse index 3 can reach 3 steps either way, a bound of 0.30 s; at index 0 the
      // bound is 0.15 s.
      const int left = i == 0 ? 0 : ratio - 1;
      candidates.push_back({l, i, j, ((j - i) * ratio + left + ratio - 1) * fine});
      i = j + 1;
    }
  }
  // Widest bound first, so that once a bound cannot beat the window found, no later candidate can
  // either and the remaining jumps are saved.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.bound > b.bound; });

  const uint32_t firstSeed = base.seed;
  double widest = 0.0;
  for (const Candidate& c : candidates) {
    if (c.bound <= widest + 1e-9) break;
    // The range stops one fine step short of the failing coarse neighbours, so the ranges of two
    // candidates of one length do not overlap.
    const int from = std::max(0, c.first * ratio - (ratio - 1));
    const int to = std::min(finePoints - 1, c.last * ratio + ratio - 1);
    int run = 0;
    for (int k = from; k <= to; ++k) {
      // A reference into the table: the bot's own moments are already filled in and are not flown
      // again.
      signed char& ok = known[c.length][k];
      if (ok < 0) {
        const double press = grid.firstTuck + k * fine;
        const double length = grid.lengths[c.length];
        base.input.tucks = {{press, length < 0.0 ? -1.0 : press + length}};
        // The index is unique for each moment and length, so a probe's seed does not depend on the
        // order in which candidates are flown.
        base.seed = firstSeed + kProbeSeedOffset + static_cast<uint32_t>(k * lengths + c.length);
        ok = Succeeded(sim.Run(base)) ? 1 : 0;
      }
      run = ok ? run + 1 : 0;
      // The width is measured between the first and last good moment: three in a row give 0.10 s,
      // a single one gives 0. A failed probe splits the run.
      if (run > 0) widest = std::max(widest, (run - 1) * fine);
    }
  }
  return widest;
}

// The search must run to its end with timings kept, and on the same default grid as
// WidestTuckWindow; otherwise the window comes out as 0 and the share covers only part of the
// grid.
TrickLanding MeasureTrickLanding(JumpSim& sim, int map, int stage, int trick) {
  const JumpOptions options = LandingOptions(map, stage, kSimpleStickman, trick);
  const BotResult bot = RunBot(sim, options, {}, /*stopAtFirstSuccess=*/false, /*keepTimings=*/true);
  TrickLanding landing{map, stage, trick, bot.jumps, bot.successes};
  landing.window = WidestTuckWindow(sim, options, bot);
  landing.span = bot.mostRotation - bot.leastRotation;
  return landing;
}

// Needs just the extremes of the rotation, so the timings are not kept and no window is refined.
StickmanSpan MeasureStickmanSpan(JumpSim& sim, int map, int stage, int stickman, int trick) {
  const BotResult bot = RunBot(sim, LandingOptions(map, stage, stickman, trick));
  return {map, stage, stickman, trick, bot.mostRotation - bot.leastRotation};
}

LandabilityReport RunLandability(JumpSim& sim, const std::vector<int>& maps, const LandabilityScope& scope) {
  LandabilityReport report;
  for (int map : maps) {
    const auto mapTemplate = MapFactory::LoadTemplate(sim.GetResources(), map);
    // A map whose template does not load adds no rows, and so does a stage number the map lacks.
    if (!mapTemplate) continue;
    const int stages = static_cast<int>(mapTemplate->stages.size());
    for (int stage = 0; stage < stages; ++stage) {
      if (scope.stage && stage != *scope.stage) continue;
      for (int trick = 0; trick < kTrickCount; ++trick)
        if (!scope.trick || trick == *scope.trick) report.tricks.push_back(MeasureTrickLanding(sim, map, stage, trick));
      if (scope.trick) continue;
      for (int stickman = 0; stickman < StickmanFactory::kStickmanCount; ++stickman) {
        // The simple stickman's spans come with its trick rows; measuring them here would repeat
        // those jumps.
        if (stickman == kSimpleStickman) continue;
        for (int trick : kMatrixTricks) report.spans.push_back(MeasureStickmanSpan(sim, map, stage, stickman, trick));
      }
    }
  }
  return report;
}

// Rows are not checked for duplicates: a cell present in both reports appears twice and counts
// twice in "cells".
void LandabilityReport::Append(const LandabilityReport& other) {
  tricks.insert(tricks.end(), other.tricks.begin(), other.tricks.end());
  spans.insert(spans.end(), other.spans.begin(), other.spans.end());
}

nlohmann::ordered_json LandabilityReport::ToJson() const {
  using Json = nlohmann::ordered_json;
  auto where = [](int map, int stage) { return Json{{"map", map}, {"stage", stage}}; };
  Json rows = Json::array();
  Json lowShares = Json::array(), narrowWindows = Json::array(), shortSpans = Json::array();
  // These point into `tricks`, which stays unchanged here. Comparisons are strict, so the first
  // row wins a tie.
  const TrickLanding* leastShare = nullptr;
  const TrickLanding* leastWindow = nullptr;
  std::map<int, const TrickLanding*> perTrickShare, perTrickWindow;
  for (const TrickLanding& t : tricks) {
    rows.push_back({t.map, t.stage, t.trick, t.jumps, t.successes, Rounded(t.GetShare(), 1000.0),
                    Rounded(t.window, 1000.0), Rounded(t.span, 10.0)});
    if (!leastShare || t.GetShare() < leastShare->GetShare()) leastShare = &t;
    if (!leastWindow || t.window < leastWindow->window) leastWindow = &t;
    auto& share = perTrickShare[t.trick];
    if (!share || t.GetShare() < share->GetShare()) share = &t;
    auto& window = perTrickWindow[t.trick];
    if (!window || t.window < window->window) window = &t;
    // The tolerance lets a value that equals the target up to rounding pass. Of 78 timings, 8
    // successes (0.103) meet the share and 7 (0.090) miss it.
    if (t.GetShare() < kLeastLandableShare - 1e-9)
      lowShares.push_back(
          {{"map", t.map}, {"stage", t.stage}, {"trick", t.trick}, {"share", Rounded(t.GetShare(), 1000.0)}});
    if (t.window < kLeastTuckWindow - 1e-9)
      narrowWindows.push_back(
          {{"map", t.map}, {"stage", t.stage}, {"trick", t.trick}, {"window", Rounded(t.window, 1000.0)}});
  }
  // Per stickman and stage, the least span over its tricks; then per stickman the least over the stages.
  std::map<int, std::map<std::pair<int, int>, StickmanSpan>> byStage;
  // Keeps the row with the smallest span for a stickman on a stage. Spans of 500, 340 and 420
  // degrees leave the 340 row, so a stage is listed once, under its worst trick.
  auto add = [&byStage](const StickmanSpan& s) {
    auto [it, fresh] = byStage[s.stickman].try_emplace({s.map, s.stage}, s);
    if (!fresh && s.span < it->second.span) it->second = s;
  };
  for (const TrickLanding& t : tricks)
    if (TurnsTheBody(t.trick)) add({t.map, t.stage, kSimpleStickman, t.trick, t.span});
  for (const StickmanSpan& s : spans) add(s);
  Json stickmen = Json::array();
  for (const auto& [stickman, stages] : byStage) {
    const StickmanSpan* least = nullptr;
    int under = 0;
    for (const auto& [key, s] : stages) {
      if (!least || s.span < least->span) least = &s;
      if (s.span < kLeastTuckSpan) {
        ++under;
        shortSpans.push_back({{"map", s.map},
                              {"stage", s.stage},
                              {"stickman", s.stickman},
                              {"trick", s.trick},
                              {"span", Rounded(s.span, 10.0)}});
      }
    }
    Json entry = {{"stickman", stickman}, {"leastSpan", Rounded(least->span, 10.0)}};
    entry.update(where(least->map, least->stage));
    entry["trick"] = least->trick;
    entry["stages"] = stages.size();
    entry["stagesUnder"] = under;
    stickmen.push_back(entry);
  }
  Json perTrick = Json::array();
  for (const auto& [trick, share] : perTrickShare) {
    // Both maps are filled in the same loop above, so the entry exists and is not null.
    const TrickLanding* window = perTrickWindow[trick];
    perTrick.push_back({{"trick", trick},
                        {"leastShare", Rounded(share->GetShare(), 1000.0)},
                        {"at", where(share->map, share->stage)},
                        {"leastWindow", Rounded(window->window, 1000.0)},
                        {"windowAt", where(window->map, window->stage)}});
  }
  Json summary;
  summary["level"] = kLandableLevel;
  summary["targets"] = {{"share", kLeastLandableShare}, {"window", kLeastTuckWindow}, {"span", kLeastTuckSpan}};
  summary["cells"] = tricks.size();
  if (leastShare) {
    Json least = {{"share", Rounded(leastShare->GetShare(), 1000.0)}};
    least.update(where(leastShare->map, leastShare->stage));
    least["trick"] = leastShare->trick;
    summary["leastShare"] = least;
  }
  if (leastWindow) {
    Json least = {{"window", Rounded(leastWindow->window, 1000.0)}};
    least.update(where(leastWindow->map, leastWindow->stage));
    least["trick"] = leastWindow->trick;
    summary["leastWindow"] = least;
  }
  summary["stickmen"] = stickmen;
  // Also true for a report without rows; "cells" tells the two apart.
  summary["holds"] = lowShares.empty() && narrowWindows.empty() && shortSpans.empty();
  summary["missing"] = {{"share", lowShares}, {"window", narrowWindows}, {"span", shortSpans}};
  summary["perTrick"] = perTrick;

  Json spanRows = Json::array();
  for (const StickmanSpan& s : spans) spanRows.push_back({s.map, s.stage, s.stickman, s.trick, Rounded(s.span, 10.0)});
  Json j;
  j["summary"] = summary;
  j["tricks"] = {{"columns", {"map", "stage", "trick", "jumps", "successes", "share", "window", "span"}},
                 {"rows", rows}};
  j["spans"] = {{"columns", {"map", "stage", "stickman", "trick", "span"}}, {"rows", spanRows}};
  return j;
}

// The summary is not read, since ToJson rebuilds it. A missing key, a short row or a wrong type
// throws, and the whole report is dropped rather than returned in part.
std::optional<LandabilityReport> LandabilityReport::FromJson(const nlohmann::json& j) {
  try {
    LandabilityReport report;
    for (const auto& row : j.at("tricks").at("rows")) {
      TrickLanding t{row.at(0).get<int>(), row.at(1).get<int>(), row.at(2).get<int>(), row.at(3).get<int>(),
                     row.at(4).get<int>()};
      // Index 5, the share, is passed over because GetShare derives it from the two counts.
      t.window = row.at(6).get<double>();
      t.span = row.at(7).get<float>();
      report.tricks.push_back(t);
    }
    for (const auto& row : j.at("spans").at("rows"))
      report.spans.push_back({row.at(0).get<int>(), row.at(1).get<int>(), row.at(2).get<int>(), row.at(3).get<int>(),
                              row.at(4).get<float>()});
    return report;
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

}  // namespace app::sim
