/*
 * Plays a session of simulated runs and records when the coins earned would cover the cheapest
 * purchases one after another. CheapestPurchases sets the marks; RunPacing then repeats runs,
 * taking each jump's timing from a bot search, blurring it with WithSpread and adding up game time
 * and coins until the time is over or every mark is reached. Nothing is bought: the balance only
 * grows and is compared with running totals, so the owned stickmen and tricks stay those of a new
 * player. One generator feeds goals, timings, jump seeds and crate coins, so adding, removing or
 * moving a draw changes the rest of the session for a given seed.
 */
#include "app/sim/PacingRun.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <tuple>

#include "app/MapFactory.h"
#include "app/sim/Rounded.h"
#include "common/ResultCode.h"
#include "diving/CameraFollow.h"
#include "diving/DiverControl.h"
#include "engine/resources/Resources.h"
#include "modes/GameplayController.h"
#include "modes/IngameUI.h"
#include "modes/RunResult.h"
#include "progress/GameData.h"
#include "progress/Goal.h"

namespace app::sim {
namespace {

// What a person adds to the game's own waits: reading the result card before CONTINUE, and the crate panel
// before OK.
constexpr double kResultCardSeconds = 3.0;
constexpr double kCratePanelSeconds = 2.0;
// The crate's coins, as the wooden box draws them.
constexpr int kCrateMin = 10, kCrateMax = 20;
// A coarse grid for the bot: the player needs a good timing, not the best one.
BotGrid PacingGrid() {
  BotGrid grid;
  grid.firstTuck = 0.1;
  grid.lastTuck = 1.3;
  grid.tuckStep = 0.3;
  grid.lengths = {0.4, 0.8, 1.4, -1.0};
  return grid;
}

// Returns prices indexed by id, so the size is the highest priced id plus one and a gap holds 0.
// Rows with ids 0 and 3 give four entries, the middle two 0. Missing or malformed text gives an
// empty list, and a later row with the same id replaces the earlier one.
std::vector<int64_t> Prices(const engine::Resources& resources, const char* name) {
  std::vector<int64_t> prices;
  const std::optional<std::string> text = resources.LoadText(name);
  const std::optional<nlohmann::json> rows = text ? engine::ParseJsonText(*text) : std::nullopt;
  if (!rows || !rows->is_array()) return prices;
  for (const nlohmann::json& row : *rows) {
    const auto id = row.find("id");
    const auto price = row.find("price");
    if (id == row.end() || !id->is_number_integer() || price == row.end() || !price->is_number()) continue;
    const int index = id->get<int>();
    // The upper limit bounds the resize below, which grows the list to whatever id a row names.
    if (index < 0 || index > 999) continue;
    // Whole coins within the wallet's range; anything else (a fraction, a huge or negative number) is no price.
    int64_t coins = -1;
    if (price->is_number_integer()) {
      coins = price->is_number_unsigned() ? static_cast<int64_t>(std::min<uint64_t>(price->get<uint64_t>(), Wallet::kMaxCoins))
                                          : price->get<int64_t>();
    } else {
      const double value = price->get<double>();
      if (value >= 0.0 && value <= static_cast<double>(Wallet::kMaxCoins)) coins = static_cast<int64_t>(value);
    }
    if (coins < 0 || coins > Wallet::kMaxCoins) continue;
    if (static_cast<int>(prices.size()) <= index) prices.resize(index + 1, 0);
    prices[index] = coins;
  }
  return prices;
}

bool Owns(const std::vector<int>& owned, int id) { return std::find(owned.begin(), owned.end(), id) != owned.end(); }

// The goal in force, as the store makes it: the kind by the level's parity, a stickman and a trick drawn among
// all and kept when owned.
struct SessionGoal {
  GoalType type = JumpCount;
  // -1 means that the goal names no stickman or no trick.
  int charid = -1, tuckid = -1;
  int level = 0;
  int target = 0;
  int reward = 0;
  // Jumps or whole flips, depending on the type; carried from run to run until the target is met.
  int progress = 0;
};

// Both row counts must be at least 1, or the distributions get an empty range; RunPacing returns
// early otherwise.
SessionGoal DrawGoal(int level, int stickRows, int tuckRows, std::mt19937& rng) {
  SessionGoal goal;
  goal.level = level;
  goal.type = level % 2 == 0 ? JumpCount : FlipCount;
  const int stick = std::uniform_int_distribution<int>(0, stickRows - 1)(rng);
  // Both draws are made before ownership is looked at, so the generator advances alike whether or
  // not the goal keeps them.
  const int tuck = std::uniform_int_distribution<int>(0, tuckRows - 1)(rng);
  goal.charid = Owns(GameData::FirstStickmen(), stick) ? stick : -1;
  goal.tuckid = Owns(GameData::FirstTucks(), tuck) ? tuck : -1;
  goal.target = goal.type == FlipCount ? Goal::BASE_FLIP + Goal::LEVEL_FLIP * level : Goal::BASE_JUMP + Goal::LEVEL_JUMP * level;
  // An unnamed stickman or trick enters the sum as -1, which is 10 coins less than id 0 would
  // give.
  goal.reward = (static_cast<int>(goal.type) + goal.charid + goal.tuckid + level) * 10;
  return goal;
}

// Spread must not be negative; the distribution needs its lower end at or below its upper end.
double Noisy(double value, double spread, std::mt19937& rng) {
  return value + std::uniform_real_distribution<double>(-spread, spread)(rng);
}

// Shifts each moment on its own, so a hold can grow or shrink by up to twice the spread. The
// limits keep every release at least 0.05 s after its press: a press at 0.40 and a release drawn
// at 0.38 become 0.40 and 0.45.
JumpInput WithSpread(const JumpInput& best, double spread, std::mt19937& rng) {
  JumpInput input = best;
  input.pressDown = std::max(0.05, Noisy(best.pressDown, spread, rng));
  input.pressUp = std::max(input.pressDown + 0.05, Noisy(best.pressUp, spread, rng));
  for (JumpInput::Tuck& tuck : input.tucks) {
    tuck.down = std::max(0.0, Noisy(tuck.down, spread, rng));
    // A negative up time means held to the end and must stay negative; noise could turn it into a
    // real release.
    if (tuck.up >= 0.0) tuck.up = std::max(tuck.down + 0.05, Noisy(tuck.up, spread, rng));
  }
  return input;
}

}  // namespace

// Puts tricks, stickmen and maps into one list by price. May return fewer than `count` marks, or
// none.
std::vector<PacingReport::Mark> CheapestPurchases(const engine::Resources& resources, int count) {
  struct Item {
    int64_t price;
    int kind;
    int id;
  };
  std::vector<Item> items;
  // The three arrays of this function share one index, the item's kind, so their order must agree.
  const char* kinds[3] = {"TuckData", "StickmanData", "MapData"};
  const std::vector<int>* owned[3] = {&GameData::FirstTucks(), &GameData::FirstStickmen(), &GameData::FirstMaps()};
  for (int kind = 0; kind < 3; ++kind) {
    const std::vector<int64_t> prices = Prices(resources, kinds[kind]);
    // A price of 0 marks either a gap in the ids or an item that costs nothing; neither is a
    // purchase to save for.
    for (int id = 0; id < static_cast<int>(prices.size()); ++id)
      if (!Owns(*owned[kind], id) && prices[id] > 0) items.push_back({prices[id], kind, id});
  }
  // Kind and id settle equal prices, so the order is the same on every run although std::sort is
  // not stable.
  std::sort(items.begin(), items.end(),
            [](const Item& a, const Item& b) { return std::tie(a.price, a.kind, a.id) < std::tie(b.price, b.kind, b.id); });
  std::vector<PacingReport::Mark> marks;
  int64_t sum = 0;
  const char* names[3] = {"trick ", "stickman ", "map "};
  for (int i = 0; i < count && i < static_cast<int>(items.size()); ++i) {
    sum += items[i].price;
    PacingReport::Mark mark;
    mark.item = names[items[i].kind] + std::to_string(items[i].id);
    mark.price = items[i].price;
    // Coins needed for this item and all cheaper ones: prices of 100, 250 and 300 give 100, 350
    // and 650.
    mark.cumulative = sum;
    marks.push_back(mark);
  }
  return marks;
}

PacingReport RunPacing(JumpSim& sim, const PacingOptions& options) {
  PacingReport report;
  report.marks = CheapestPurchases(sim.GetResources(), 3);
  const auto site = MapFactory::LoadTemplate(sim.GetResources(), options.map);
  const int stages = site ? static_cast<int>(site->stages.size()) : 0;
  const int stickRows = static_cast<int>(Prices(sim.GetResources(), "StickmanData").size());
  const int tuckRows = static_cast<int>(Prices(sim.GetResources(), "TuckData").size());
  // Without a stage there is nothing to jump from, and without rows no goal can be drawn. The
  // marks are returned unreached.
  if (stages == 0 || stickRows == 0 || tuckRows == 0) return report;
  std::mt19937 rng(options.seed);

  // The bot's best timing per stickman, trick, stage and level (the cone stops moving after the fifth level).
  std::map<std::tuple<int, int, int, int>, JumpInput> best;
  // Searches once per key and returns a copy, so the caller can blur it freely. When no timing
  // succeeds the result is still a usable input, the first one tried. The search keeps the default
  // seed and draws nothing from `rng`.
  auto bestInput = [&](int stickman, int trick, int stage, int level) {
    const auto key = std::make_tuple(stickman, trick, stage, std::min(level, DiverControl::MAX_PENALTY_LEVELS));
    auto found = best.find(key);
    if (found != best.end()) return found->second;
    JumpOptions base;
    base.stickman = stickman;
    base.trick = trick;
    base.map = MapStage{options.map, stage, std::get<3>(key)};
    const BotResult bot = RunBot(sim, base, PacingGrid());
    return best.emplace(key, bot.bestInput).first->second;
  };

  int64_t balance = options.startCoins;
  double seconds = 0.0;
  const double limit = options.sessionMinutes * 60.0;
  int goalLevel = 0;
  SessionGoal goal = DrawGoal(goalLevel, stickRows, tuckRows, rng);
  // Stamps a mark the first time the balance covers it and leaves it alone afterwards, so it has
  // to be called after the coins and seconds of an event are added.
  auto mark = [&] {
    for (PacingReport::Mark& m : report.marks)
      if (!m.reached && balance >= m.cumulative) {
        m.reached = true;
        m.minutes = seconds / 60.0;
        m.jumps = report.jumps;
        m.runs = report.runs;
      }
  };
  // Starting coins may cover marks already; those are reached at minute 0.
  mark();
  // Tested between runs: a run under way is finished even if it reaches the last mark. With no
  // marks at all the test is true at once and nothing is played.
  while (seconds < limit && !std::all_of(report.marks.begin(), report.marks.end(), [](const auto& m) { return m.reached; })) {
    // One run: the player takes the stickman and trick the goal names, the simple stickman and the first
    // trick otherwise.
    const int stickman = goal.charid >= 0 ? goal.charid : 0;
    const int trick = goal.tuckid >= 0 ? goal.tuckid : 0;
    const float bonus = sim.GetTrick(trick) ? sim.GetTrick(trick)->coinBonusTuck : 1.f;
    int stage = 0, level = 0;
    float flips = 0.f;
    bool passedRound = false;
    for (;;) {
      JumpOptions jump;
      jump.stickman = stickman;
      jump.trick = trick;
      jump.map = MapStage{options.map, stage, level};
      jump.input = WithSpread(bestInput(stickman, trick, stage, level), options.spread, rng);
      // The jump's seed differs from the search's, so even an unblurred best timing is not sure to
      // succeed.
      jump.seed = rng();
      const JumpReport result = sim.Run(jump);
      ++report.jumps;
      // Counted for failed jumps too. pressUp runs from the moment the diver stands, so it
      // includes the wait before the press.
      seconds += CameraFollow::kMoveSeconds + jump.input.pressUp + result.flightTime;
      // Crates are paid before the verdict is looked at, so a jump that fails keeps them. The draw
      // takes both ends, 10 and 20.
      for (int crate = 0; options.cratesPay && crate < result.cratesStruck; ++crate) {
        const int coins = std::uniform_int_distribution<int>(kCrateMin, kCrateMax)(rng);
        balance += coins;
        report.coinsFromCrates += coins;
        seconds += kCratePanelSeconds;
        mark();  // a crate pays as its panel closes, in the middle of the run
      }
      const bool success = result.judged && ResultCode::IsSuccess(result.code);
      if (!success) break;
      ++report.successes;
      const float jumpFlips = result.halfFlips * 0.5f;
      flips += jumpFlips;
      // The goal counts whole flips per jump while the coins keep the halves: two jumps of 3 half
      // flips add 3.0 to `flips` but 2 to the goal.
      goal.progress += goal.type == FlipCount ? static_cast<int>(jumpFlips) : 1;
      seconds += GameplayController::kNextJumpDelay;
      if (stage < stages - 1) {
        ++stage;
      } else {
        // After the last stage the round starts over one level higher, still in the same run and
        // with the flips kept.
        stage = 0;
        ++level;
        passedRound = true;
      }
      // Time running out ends the run like a miss, and its coins are still paid below.
      if (seconds >= limit) break;
    }
    // The end of the run: the verdict (and, after a passed round, the second chance running out), the result
    // card paying the flips' coins, the goal paid when reached.
    seconds += passedRound ? IngameUI::kSaveMeDelay + IngameUI::kSaveMeSeconds : IngameUI::kDoneJumpDelay;
    seconds += kResultCardSeconds;
    const int runCoins = RunResult::BonusCoins(RunResult::FlipCoins(flips), bonus);
    balance += runCoins;
    report.coinsFromRuns += runCoins;
    ++report.runs;
    // Looked at once per run, so one run pays at most one goal, and progress beyond the target is
    // lost because the new goal starts at 0.
    if (goal.progress >= goal.target) {
      balance += goal.reward;
      report.coinsFromGoals += goal.reward;
      ++report.goalsReached;
      goal = DrawGoal(++goalLevel, stickRows, tuckRows, rng);
    }
    mark();
  }
  // Can exceed the session length, since the last run is finished and its result card counted.
  report.minutesPlayed = seconds / 60.0;
  return report;
}

nlohmann::ordered_json PacingReport::ToJson() const {
  nlohmann::ordered_json out;
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const Mark& m : marks) {
    nlohmann::ordered_json row;
    row["item"] = m.item;
    row["price"] = m.price;
    row["cumulative"] = m.cumulative;
    row["reached"] = m.reached;
    // The time and counts are left out for an unreached mark, where they would be mere defaults.
    if (m.reached) {
      row["minutes"] = Rounded(m.minutes, 100.0);
      row["jumps"] = m.jumps;
      row["runs"] = m.runs;
    }
    list.push_back(row);
  }
  out["purchases"] = list;
  out["minutesPlayed"] = Rounded(minutesPlayed, 100.0);
  out["runs"] = runs;
  out["jumps"] = jumps;
  out["successes"] = successes;
  out["goalsReached"] = goalsReached;
  // Coins earned by source; the starting coins are in none of them.
  out["coins"] = {{"runs", coinsFromRuns}, {"goals", coinsFromGoals}, {"crates", coinsFromCrates}};
  return out;
}

}  // namespace app::sim
