// splorna-sim: simulates jumps headless and prints JSON. One jump by default; --sweep tries a grid of tuck
// timings and prints the share of each result code; --bot searches tuck timings for the best result and the
// share of timings that succeed. The jump is made from a test platform (--height, --cone) or from a stage of
// a real map (--map, --stage, --level: the map's site, spawn point and the cone where the round puts it).
// --views flies three jumps on every stage of every map and reports what the camera and the surface did.
//
//   splorna-sim --stickman 0 --trick 0 --height 20 --down 0.3 --up 0.8 --tuck 0.4:1.6
//   splorna-sim --stickman 3 --trick 11 --sweep
//   splorna-sim --map 4 --stage 3 --level 1 --bot
//   splorna-sim --views --view 720x1280
//   splorna-sim --trick 1 --tuck 0.4:1.6 --rates   (one jump at every rate; without --tuck every trick's survey)
//   splorna-sim --skill                       (or --skill --map 3 --stage 1 for one stage and its grid)
//   splorna-sim --props --map 2
//   splorna-sim --map 0 --stage 2 --bot --timings --trace-parts
//   splorna-sim --landable --jobs 4           (every trick landable at level 5: shares, tuck windows, spans)
//   splorna-sim --pacing --spread 0.1         (a new player's first session: minutes to the first purchases)
#include <CLI/CLI.hpp>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "app/MapFactory.h"
#include "app/ProductNames.h"
#include "app/sim/BotMatrix.h"
#include "app/sim/JumpSim.h"
#include "app/sim/LandabilityReport.h"
#include "app/sim/PacingRun.h"
#include "app/sim/SkillProbe.h"
#include "app/sim/PropSurvey.h"
#include "app/sim/RateSurvey.h"
#include "app/sim/StabilityRun.h"
#include "app/sim/ViewSurvey.h"
#include "engine/core/Core.h"
#include "engine/resources/Resources.h"

namespace {

// "down:up" in seconds after the take-off; "down" or "down:hold" holds the tuck to the end.
bool ParseTuck(const std::string& text, app::sim::JumpInput::Tuck& tuck) {
  try {
    const size_t colon = text.find(':');
    // Without a colon find gives npos, and substr(0, npos) is the whole text, so "0.4" and
    // "0.4:hold" read the same down.
    tuck.down = std::stod(text.substr(0, colon));
    const std::string up = colon == std::string::npos ? "hold" : text.substr(colon + 1);
    // -1 marks a tuck with no release. "0.4:1.6" gives 0.4 and 1.6, "0.4" gives 0.4 and -1, and
    // "0.4:" is refused, because stod throws on the empty text after the colon.
    tuck.up = up == "hold" ? -1.0 : std::stod(up);
    // A release at the same moment as the press passes; "1.6:0.4" does not.
    return tuck.down >= 0.0 && (tuck.up < 0.0 || tuck.up >= tuck.down);
  } catch (const std::exception&) {
    return false;
  }
}

// Inside single quotes the shell takes everything literally except the quote itself, which is
// written by closing the quotes, adding an escaped quote and opening them again: it's becomes
// 'it'\''s'. Paths with spaces or dollar signs therefore reach the child unchanged.
std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The landability table is long (every trick on every stage): this runs one copy of the program per stage,
// `jobs` at a time, and merges their tables in stage order. Nullopt (with a line on stderr) when one fails.
std::optional<app::sim::LandabilityReport> LandabilityInChildren(const std::string& program,
                                                                 const std::filesystem::path& resources,
                                                                 const std::vector<int>& maps, int jobs,
                                                                 app::sim::JumpSim& sim) {
  // The list is complete before the threads start and is only read afterwards, so they share it
  // without a lock. A map whose template does not load adds no stages.
  std::vector<std::pair<int, int>> stages;
  for (int map : maps)
    if (const auto mapTemplate = app::MapFactory::LoadTemplate(sim.GetResources(), map))
      for (size_t stage = 0; stage < mapTemplate->stages.size(); ++stage) stages.emplace_back(map, static_cast<int>(stage));
  // One slot per stage, written by the one worker that took its index. That needs no lock, and it
  // keeps the merge in stage order whichever child finishes first.
  std::vector<std::optional<app::sim::LandabilityReport>> parts(stages.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    // The atomic increment hands an index to one worker only. With 5 stages and 2 workers, 0 to 4
    // are measured, and the values 5 and 6 end the two loops.
    for (size_t i = next++; i < stages.size(); i = next++) {
      // The child gets both --map and --stage and no --jobs, so it measures in its own process and
      // does not start children again.
      const std::string command = ShellQuoted(program) + " --landable --resources " + ShellQuoted(resources.string()) +
                                  " --map " + std::to_string(stages[i].first) + " --stage " +
                                  std::to_string(stages[i].second);
      std::string text;
      if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        // Reads to the end of the output before pclose, since a child blocked on a full pipe would
        // not exit.
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
        // A child that failed may have printed part of a table. Emptying the text makes the parse
        // below fail, which leaves the slot unset.
        if (pclose(pipe) != 0) text.clear();
      }
      // Parsed without exceptions, because one that escaped a worker thread would terminate the
      // whole program. Bad text comes back as a discarded value instead.
      const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
      if (!parsed.is_discarded()) parts[i] = app::sim::LandabilityReport::FromJson(parsed);
    }
  };
  std::vector<std::thread> workers;
  // At least one worker, since with none the stages would stay unmeasured.
  for (int w = 0; w < std::max(1, jobs); ++w) workers.emplace_back(work);
  // The slots are read only after all workers have ended.
  for (std::thread& worker : workers) worker.join();
  app::sim::LandabilityReport merged;
  for (size_t i = 0; i < stages.size(); ++i) {
    // One missing part gives up the whole result: a merged table without it would look complete.
    // The first missing stage in order is the one named.
    if (!parts[i]) {
      std::fprintf(stderr, "splorna-sim: the landability of map %d stage %d could not be measured\n", stages[i].first,
                   stages[i].second);
      return std::nullopt;
    }
    merged.Append(*parts[i]);
  }
  return merged;
}

}  // namespace

// Parses the options, checks them, loads the simulator and runs one mode, whose JSON goes to
// stdout. When several modes are given the first in this order wins: --stability, --pacing,
// --skill, --matrix, --landable, --props, --views, --rates, --bot, --sweep, then the single jump.
// The modes up to --props print and return by themselves; the later ones fill one shared object
// printed at the end. The exit code is 2 for a bad argument found here, and 3 when the data or a
// result is missing.
int main(int argc, char** argv) {
  app::sim::JumpOptions options;
  std::vector<std::string> tucks;
  bool sweep = false;
  bool bot = false;
  // Negative means no map was given: the single jump then uses the test platform, and most surveys
  // take every map.
  int map = -1;
  app::sim::MapStage mapStage;
  std::string resources;
  CLI::App cli{"splorna-sim - headless jump simulator"};
  cli.add_option("--stickman", options.stickman, "stickman id (0..11)");
  // The option is kept because its count() tells "--trick 0" from no --trick at all, which the
  // value alone cannot. The same goes for --height and --stage.
  CLI::Option* trickOption = cli.add_option("--trick", options.trick, "trick id (0..21)");
  CLI::Option* heightOption = cli.add_option("--height", options.stage.platformHeight, "platform top above the water surface");
  cli.add_option("--edge", options.stage.edgeX, "X of the test platform's seaward edge (the diver stands at X 0)");
  cli.add_option("--cone", options.stage.coneX, "X of the landing cone (far limit of the landing zone)");
  cli.add_flag("--platform-body", options.stage.platformBody, "the platform is a body (a prop): +25 % take-off");
  cli.add_option("--down", options.input.pressDown, "s after standing: finger down (crouch)");
  cli.add_option("--up", options.input.pressUp, "s after standing: finger up (jump)");
  cli.add_option("--tuck", tucks, "tuck as down:up in s after the take-off (up 'hold' or left out: held)");
  cli.add_option("--max-time", options.maxSeconds, "s of game time before giving up");
  cli.add_option("--settle", options.settleSeconds, "s to keep simulating after the judgement");
  cli.add_option("--seed", options.seed, "seed of the random generator");
  cli.add_option("--substeps", options.substeps, "physics substeps per fixed step (default: the engine's)");
  cli.add_option("--iterations", options.iterations, "solver iterations (default: the engine's)");
  cli.add_option("--resources", resources, "resources folder (default: beside the program or $SPLORNA_RESOURCES)");
  cli.add_flag("--sweep", sweep, "try a grid of tuck timings and print the share of each result code");
  cli.add_option("--map", map, "jump from a stage of this map (0..9) instead of the test platform");
  CLI::Option* stageOption = cli.add_option("--stage", mapStage.stage, "stage of the map (from 0)");
  cli.add_option("--level", mapStage.level, "level of the run (moves the cone 5 units closer per level, up to 5)");
  cli.add_flag("--cone-away", mapStage.coneAway,
               "with --map: the cone far out to sea, so no entry misses the landing zone (the level still tilts "
               "the swinging boards)");
  cli.add_option("--fps", options.framesPerSecond, "frames per second of the simulated game (90 in play)")
      ->check(CLI::Range(10, 480));
  std::string viewPixels;
  cli.add_option("--view", viewPixels, "output size the camera draws to, WxH (default 1280x720)");
  bool views = false;
  bool rates = false;
  cli.add_flag("--rates", rates,
               "the same jumps at 30, 60, 90 and 144 frames per second: how many differ in half flips and verdict "
               "between every pair of rates (every trick with 24 tuck timings; only the --tuck jump when given)");
  cli.add_flag("--views", views, "every stage of every map, three flights each: the camera and the surface");
  cli.add_flag("--bot", bot, "search tuck timings: the best result and the share of timings that succeed");
  bool matrix = false;
  cli.add_flag("--matrix", matrix,
               "bot on every stage at levels 0 and 5: every stickman with Frontflip, Backflip and Gainer Backflip, "
               "the simple stickman with every trick (only --map's stages when given)");
  bool landable = false;
  cli.add_flag("--landable", landable,
               "every trick on every stage at level 5 (only --map's, --map's --stage, or --trick's when given): the "
               "share of the bot's timings that succeed and the widest tuck window; every stickman's least rotation "
               "span (not with --trick)");
  int jobs = 1;
  cli.add_option("--jobs", jobs, "with --landable: stages measured side by side, one process each")
      ->check(CLI::Range(1, 64));
  bool trace = false;
  cli.add_flag("--trace", trace, "add the torso's rotation (degrees, in the trick's direction) after every flight frame");
  bool skill = false;
  cli.add_flag("--skill", skill,
               "random against aimed tuck timings on the first two stages of every map (only --map's with --map; "
               "one stage with its grid of pairs with --map and --stage, or the test stage with --height)");
  bool props = false;
  cli.add_flag("--props", props,
               "bot on every stage (only --map's when given) with Frontflip, Backflip and Gainer Backflip: crates struck by successes, pads fired, \"Ground\" struck");
  bool timings = false;
  cli.add_flag("--timings", timings, "with --bot: every timing's report, in the order tried");
  cli.add_flag("--trace-parts", options.traceParts,
               "add where the parts were on every flight frame (x0 y0 x1 y1 r per part)");
  bool pacing = false;
  app::sim::PacingOptions pacingOptions;
  cli.add_flag("--pacing", pacing,
               "a new player's first session on the first site (--map for another), the bot's timings with a "
               "person's spread: the minutes and jumps until each of the three cheapest purchases is affordable");
  cli.add_option("--spread", pacingOptions.spread, "with --pacing: s either way on every press, release and tuck")
      ->check(CLI::Range(0.0, 1.0));
  cli.add_option("--minutes", pacingOptions.sessionMinutes, "with --pacing: the longest session, minutes of play")
      ->check(CLI::Range(1.0, 600.0));
  bool noCrates = false;
  cli.add_flag("--no-crates", noCrates, "with --pacing: struck crates pay nothing (what the economy is without them)");
  int stability = 0;
  cli.add_option("--stability", stability,
                 "N random jumps over every stickman and trick: NaNs, parts through the platform, the widest joint gap");
  // Returns from main on a bad option or on --help, so nothing has been loaded yet.
  CLI11_PARSE(cli, argc, argv);

  // Both numbers must be read: "720" and "720x" give 1 and are refused. Without --view the default
  // size stays.
  if (!viewPixels.empty() && std::sscanf(viewPixels.c_str(), "%dx%d", &options.viewPixels.x, &options.viewPixels.y) != 2) {
    std::fprintf(stderr, "splorna-sim: bad --view \"%s\" (expected WxH)\n", viewPixels.c_str());
    return 2;
  }
  // sscanf also accepts zero and minus signs, so "0x720" and "-5x10" get as far as this test.
  if (options.viewPixels.x < 1 || options.viewPixels.y < 1) {
    std::fprintf(stderr, "splorna-sim: --view needs a positive size\n");
    return 2;
  }
  // --tuck may be repeated; the tucks are kept in the order given, and the first bad one ends the
  // program.
  for (const std::string& text : tucks) {
    app::sim::JumpInput::Tuck tuck;
    if (!ParseTuck(text, tuck)) {
      std::fprintf(stderr, "splorna-sim: bad --tuck \"%s\" (expected down:up or down:hold)\n", text.c_str());
      return 2;
    }
    options.input.tucks.push_back(tuck);
  }
  // Equal times pass: the finger may go up at the moment it goes down.
  if (options.input.pressUp < options.input.pressDown) {
    std::fprintf(stderr, "splorna-sim: --up must not come before --down\n");
    return 2;
  }
  // Set before the simulator loads anything, so that messages below a warning are not printed.
  engine::Log::SetPrintLevel(engine::LogLevel::Warning);
  const std::filesystem::path resourcesRoot =
      resources.empty() ? engine::Resources::DefaultRoot(argv[0], app::ProductNames()) : std::filesystem::path(resources);
  app::sim::JumpSim sim(resourcesRoot);
  if (!sim.IsReady()) {
    std::fprintf(stderr, "splorna-sim: the stickman templates or the trick catalog are missing (see above)\n");
    return 3;
  }
  // Of the options parsed above, this mode uses the number of jumps and the seed; a count of 0 or
  // less leaves it off.
  if (stability > 0) {
    std::printf("%s\n", app::sim::RunStability(sim, stability, options.seed).ToJson().dump(1).c_str());
    return 0;
  }
  if (pacing) {
    // This mode needs a map, so the -1 of a missing --map becomes map 0 here.
    pacingOptions.map = map >= 0 ? map : 0;
    pacingOptions.seed = options.seed;
    pacingOptions.cratesPay = !noCrates;
    // ordered_json keeps the order of insertion, so the settings of the run come first in the
    // output and its results follow.
    nlohmann::ordered_json out = {{"map", pacingOptions.map}, {"spread", pacingOptions.spread}, {"seed", pacingOptions.seed}};
    // Held in a variable because items() only refers to the object it is called on; with the
    // temporary from ToJson the loop would read a destroyed object.
    const nlohmann::ordered_json fields = app::sim::RunPacing(sim, pacingOptions).ToJson();
    for (auto& [key, value] : fields.items()) out[key] = value;
    std::printf("%s\n", out.dump(1).c_str());
    return 0;
  }
  if (skill) {
    std::vector<int> maps;
    // Without --map the list holds every map, and with --map 4 it holds just 4. A number that is
    // not a map leaves it empty.
    for (int m = 0; m < app::MapFactory::kMapCount; ++m)
      if (map < 0 || m == map) maps.push_back(m);
    // One stage is probed only when it was named: by --stage with a map, or by --height without
    // one. "--map 3" alone still runs the survey, and so does "--map 3 --height 20", because
    // --height counts only when no map is given.
    if ((map >= 0 && stageOption->count() > 0) || (map < 0 && heightOption->count() > 0)) {
      nlohmann::ordered_json out;
      if (map >= 0) {
        // Set here because this mode returns before the common code below fills options.map.
        options.map = app::sim::MapStage{map, mapStage.stage, mapStage.level};
        out = {{"map", map}, {"stage", mapStage.stage}, {"level", mapStage.level}};
      } else {
        out = {{"height", options.stage.platformHeight}, {"cone", options.stage.coneX}};
      }
      // Added after the branches above, since assigning a braced list replaces the whole object
      // and would drop keys set earlier.
      out["stickman"] = options.stickman;
      out["trick"] = options.trick;
      const nlohmann::ordered_json fields = app::sim::ProbeSkill(sim, options).ToJson(true);
      for (auto& [key, value] : fields.items()) out[key] = value;
      std::printf("%s\n", out.dump(1).c_str());
    } else {
      std::printf("%s\n", app::sim::SkillSurvey(sim, maps).dump(1).c_str());
    }
    return 0;
  }
  if (matrix) {
    std::vector<int> maps;
    for (int m = 0; m < app::MapFactory::kMapCount; ++m)
      if (map < 0 || m == map) maps.push_back(m);
    std::printf("%s\n", app::sim::RunBotMatrix(sim, maps).ToJson().dump(1).c_str());
    return 0;
  }
  if (landable) {
    std::vector<int> maps;
    for (int m = 0; m < app::MapFactory::kMapCount; ++m)
      if (map < 0 || m == map) maps.push_back(m);
    // The scope is narrowed only by options that were really given. --stage needs --map as well,
    // because a stage number alone does not say which map it belongs to.
    app::sim::LandabilityScope scope;
    if (map >= 0 && stageOption->count() > 0) scope.stage = mapStage.stage;
    if (trickOption->count() > 0) scope.trick = options.trick;
    std::optional<app::sim::LandabilityReport> report;
    // Children are used only for whole maps. They are started with a map and a stage but without a
    // trick, so a run narrowed to one trick would come back too wide; and a child, having a stage
    // in its scope, takes the other branch whatever its jobs.
    if (jobs > 1 && !scope.stage && !scope.trick) report = LandabilityInChildren(argv[0], resourcesRoot, maps, jobs, sim);
    else report = app::sim::RunLandability(sim, maps, scope);
    // LandabilityInChildren has already named the stage that failed on stderr.
    if (!report) return 3;
    std::printf("%s\n", report->ToJson().dump(1).c_str());
    return 0;
  }
  if (props) {
    // Unlike in the modes above, a missing --map leaves this list empty instead of listing every
    // map.
    std::vector<int> maps;
    if (map >= 0) maps.push_back(map);
    std::printf("%s\n", app::sim::PropSurvey(sim, options, maps).dump(1).c_str());
    return 0;
  }
  // From here on the modes share this object. What was simulated goes in first, so it stands above
  // the results in the output.
  nlohmann::ordered_json out;
  out["stickman"] = options.stickman;
  out["trick"] = options.trick;
  if (map >= 0) {
    // The stage and the level were written into mapStage by the parser; the map number completes
    // it before it is copied into the options.
    mapStage.map = map;
    options.map = mapStage;
    out["map"] = map;
    out["stage"] = mapStage.stage;
    out["level"] = mapStage.level;
    // The template is loaded here to check the stage number before any jump is simulated.
    const auto mapTemplate = app::MapFactory::LoadTemplate(sim.GetResources(), map);  // logs what is wrong
    if (!mapTemplate) return 3;
    // Stages count from 0: on a map with 4 of them, 0 to 3 pass and 4 ends with exit code 2.
    if (mapStage.stage < 0 || mapStage.stage >= static_cast<int>(mapTemplate->stages.size())) {
      std::fprintf(stderr, "splorna-sim: map %d has stages 0 to %zu\n", map, mapTemplate->stages.size() - 1);
      return 2;
    }
  } else {
    out["height"] = options.stage.platformHeight;
  }
  if (views) {
    out["views"] = app::sim::ViewSurvey(sim, options);
  } else if (rates) {
    // Without --tuck the survey covers every trick, so the single trick number written above would
    // be misleading and is taken out again.
    if (options.input.tucks.empty()) {
      out.erase("trick");
      out["rates"] = app::sim::SurveyRates(sim, options).ToJson();
    } else {
      // With --tuck the list holds one jump, made of the trick and the whole input, so the press
      // times count as well as the tucks.
      out["rates"] = app::sim::SurveyRates(sim, options, {{options.trick, options.input}}).ToJson(true);
    }
  } else if (bot) {
    // The last argument asks for the report of each timing. --trace-parts turns it on too, without
    // --timings being given.
    out["bot"] = app::sim::RunBot(sim, options, {}, false, timings || options.traceParts).ToJson();
  } else if (sweep) {
    out["sweep"] = app::sim::Sweep(sim, options).ToJson();
  } else {
    app::sim::JumpReport report = sim.Run(options);
    // A run with no take-off, no verdict and not one frame has nothing to report, so no JSON is
    // printed. A jump that ran but failed is still a result and is printed.
    if (!report.tookOff && !report.judged && report.frames == 0) return 3;
    // Named for the same reason as in --pacing: items() must not refer to a temporary. A field
    // with the same key as one already in out replaces its value and keeps its place.
    const nlohmann::ordered_json fields = report.ToJson();
    for (auto& [key, value] : fields.items()) out[key] = value;
    // Only the single jump looks at --trace; the other modes ignore it.
    if (trace) {
      nlohmann::ordered_json frames = nlohmann::ordered_json::array();
      // Rounded to a tenth of a degree to keep the list short: 123.456 becomes 1234.56, then 1235,
      // then 123.5.
      for (float degrees : report.rotationTrace) frames.push_back(std::round(degrees * 10.f) / 10.f);
      out["rotationTrace"] = frames;
    }
  }
  std::printf("%s\n", out.dump(1).c_str());
  return 0;
}
