/*
 * Flies each jump once per rate in kSurveyRates, then compares the outcomes of every two rates and
 * tallies the disagreements. The shorter SurveyRates builds the list of tricks and tucks and hands
 * it to the longer one, which fills one RatePair per pair of rates and one RateOutcome per jump.
 * ToJson turns the pairs into the table and reads the outcomes again for totals per jump. Rates
 * and pairs are matched by position alone, so the loops over them must keep one order.
 */
#include "app/sim/RateSurvey.h"

#include "app/sim/Rounded.h"
#include "common/ResultCode.h"

namespace app::sim {
namespace {

constexpr int kTrickCount = 22;
constexpr int kNotJudged = 99;

// An unjudged jump counts as no success, so 99 against a failing code raises a pair's codes but
// not its verdicts.
bool IsSuccess(int code) { return code != kNotJudged && ResultCode::IsSuccess(code); }

}  // namespace

std::vector<JumpInput::Tuck> RateSurveyTucks() {
  // Presses at 0.05 and 0.25 s fall between the frames of every rate surveyed; 0.45 on a 30 fps frame, 0.7 on a
  // step; releases the same mix. Four lengths, the last held into the water.
  std::vector<JumpInput::Tuck> tucks;
  // Six presses by four lengths make 24 tucks. A negative length is passed on as -1 rather than
  // added to the press: 0.45 with 1.07 releases at 1.52, 0.45 with -1 never releases.
  for (double down : {0.05, 0.25, 0.45, 0.7, 0.95, 1.3})
    for (double length : {0.3, 0.65, 1.07, -1.0}) tucks.push_back({down, length < 0.0 ? -1.0 : down + length});
  return tucks;
}

RateSurveyResult SurveyRates(JumpSim& sim, JumpOptions base, const std::vector<std::pair<int, JumpInput>>& jumps) {
  RateSurveyResult result;
  constexpr int kRates = static_cast<int>(std::size(kSurveyRates));
  // Taking b above a lists each pair once, the lower rate first: four rates give six pairs, from
  // 30-60 to 90-144.
  for (int a = 0; a < kRates; ++a)
    for (int b = a + 1; b < kRates; ++b) result.pairs.push_back({kSurveyRates[a], kSurveyRates[b]});
  for (const auto& [trick, input] : jumps) {
    RateOutcome outcome{trick, input, {}, {}};
    base.trick = trick;
    base.input = input;
    for (int fps : kSurveyRates) {
      base.framesPerSecond = fps;
      const JumpReport report = sim.Run(base);
      outcome.halfFlips.push_back(report.halfFlips);
      outcome.codes.push_back(report.judged ? report.code : kNotJudged);
    }
    // Runs on across both loops, which repeat the order that filled result.pairs; resetting it per
    // a would credit the wrong pair.
    size_t pair = 0;
    for (int a = 0; a < kRates; ++a)
      for (int b = a + 1; b < kRates; ++b, ++pair) {
        RatePair& p = result.pairs[pair];
        if (outcome.halfFlips[a] != outcome.halfFlips[b]) ++p.halfFlips;
        if (IsSuccess(outcome.codes[a]) != IsSuccess(outcome.codes[b])) ++p.verdicts;
        if (outcome.codes[a] != outcome.codes[b]) ++p.codes;
      }
    result.outcomes.push_back(std::move(outcome));
    ++result.jumps;
  }
  return result;
}

RateSurveyResult SurveyRates(JumpSim& sim, const JumpOptions& base) {
  std::vector<std::pair<int, JumpInput>> jumps;
  for (int trick = 0; trick < kTrickCount; ++trick)
    for (const JumpInput::Tuck& tuck : RateSurveyTucks()) {
      JumpInput input = base.input;
      input.tucks = {tuck};
      jumps.emplace_back(trick, input);
    }
  return SurveyRates(sim, base, jumps);
}

nlohmann::ordered_json RateSurveyResult::ToJson(bool withJumps) const {
  nlohmann::ordered_json j;
  j["jumps"] = jumps;
  j["framesPerSecond"] = kSurveyRates;
  nlohmann::ordered_json table = nlohmann::ordered_json::object();
  int halfFlipJumps = 0, verdictJumps = 0;
  for (const RateOutcome& o : outcomes) {
    bool flips = false, verdict = false;
    // Comparing with the first rate is enough to find any difference. A jump counts once here
    // however many pairs it splits: half flips 3, 3, 4, 4 add one to this total but one to each of
    // four pairs in the table.
    for (size_t i = 1; i < o.codes.size(); ++i) {
      flips = flips || o.halfFlips[i] != o.halfFlips[0];
      verdict = verdict || IsSuccess(o.codes[i]) != IsSuccess(o.codes[0]);
    }
    halfFlipJumps += flips;
    verdictJumps += verdict;
  }
  for (const RatePair& p : pairs)
    table[std::to_string(p.first) + "-" + std::to_string(p.second)] = {
        {"halfFlips", p.halfFlips}, {"verdicts", p.verdicts}, {"codes", p.codes}};
  j["differences"] = table;
  j["jumpsWithHalfFlipsDiffering"] = halfFlipJumps;
  j["jumpsWithVerdictsDiffering"] = verdictJumps;
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const RateOutcome& o : outcomes) {
    bool same = true;
    for (size_t i = 1; i < o.codes.size(); ++i)
      same = same && o.codes[i] == o.codes[0] && o.halfFlips[i] == o.halfFlips[0];
    if (same && !withJumps) continue;
    nlohmann::ordered_json row;
    row["trick"] = o.trick;
    const JumpInput::Tuck* tuck = o.input.tucks.empty() ? nullptr : &o.input.tucks.front();
    if (tuck)
      row["tuck"] = {
          {"down", Rounded(tuck->down, 1000.0)},
          {"up", tuck->up < 0.0 ? nlohmann::ordered_json("hold") : nlohmann::ordered_json(Rounded(tuck->up, 1000.0))}};
    row["halfFlips"] = o.halfFlips;
    row["codes"] = o.codes;
    list.push_back(std::move(row));
  }
  j[withJumps ? "jumpsFlown" : "jumpsThatDiffer"] = list;
  return j;
}

}  // namespace app::sim
