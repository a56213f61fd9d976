// Pictures of the tricks, headless, with the software renderer.
//   tuck-shots OUT_DIR [TRICK...]       the one-player scene on POOL SEA's first stage, a finger that crouches,
//                                        jumps and tucks at the same moments for every trick, and a picture the
//                                        same time into the held tuck (OUT_DIR/tuck_<trick>.png; every trick
//                                        unless some are named), so the tuck shapes can be compared side by side
//   tuck-shots --figures OUT_DIR [STICKMAN]
//                                        each trick's tuck pose drawn close up facing the sea and facing the
//                                        board (OUT_DIR/trick_<trick>.png) and all of them on one sheet
//                                        (OUT_DIR/tricks.png); the simple stickman unless another id is given
//   tuck-shots --closeups OUT_DIR [TRICK...]
//                                        plays the same jumps and draws the diver close up as the game places it
//                                        standing, crouching, flying and tucking (OUT_DIR/closeup_<trick>.png)
//   tuck-shots --joints [TRICK...]      plays the same jumps and prints JSON: for every trick, the widest gap
//                                        between a drawn limb and its drawn parent at a joint while standing,
//                                        crouching, flying and tucking (world units), and the tricks whose
//                                        drawing comes apart
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/ProductNames.h"
#include "app/StickmanFactory.h"
#include "app/TemporaryFolder.h"
#include "app/looks/DiverPortrait.h"
#include "app/looks/GameRenderer.h"
#include "diving/DiverControl.h"
#include "diving/Stickman.h"
#include "diving/StickmanTuckData.h"
#include "diving/World.h"
#include "engine/core/Core.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Render.h"
#include "engine/resources/Resources.h"
#include "lang/MultiLanguage.h"

namespace {

constexpr int kTrickCount = 22;
constexpr double kCrouch = 2.5;  // s after start: the camera has glided to the stage and the diver stands
constexpr double kJump = 3.0;
constexpr double kTuck = 3.3;         // 0.3 s into the flight
constexpr double kPicture = 3.9;      // 0.6 s into the held tuck
constexpr double kGainerKick = 0.35;  // the gainer's leg kick before it leaves the board
constexpr int kFps = World::FRAME_RATE;  // as the game plays
// A drawn joint further apart than this (world units; the diver stands about 4.3 tall) shows as a limb
// floating off its parent. The physics itself keeps its joints within about 0.015.
constexpr float kBrokenGap = 0.05f;


// For each state the diver passes through (by StickmanState), the widest drawn joint gap of any frame in it.
struct GapRecord {
  float widest[5] = {0.f, 0.f, 0.f, 0.f, 0.f};
  bool seen[5] = {false, false, false, false, false};
};

// Fills a record every frame, after the frame's physics steps, as the frame is drawn.
class JointGapLog : public engine::Component {
 public:
  GapRecord* record = nullptr;

  void LateUpdate() override {
    if (!record) return;
    engine::Engine& engine = GetEngine();
    for (Stickman* diver : engine.GetScene().FindObjectsOfType<Stickman>()) {
      const int state = static_cast<int>(diver->stickState);
      if (state < 0 || state > 4) continue;
      const auto gaps =
          app::DiverPortrait::DrawnJointGaps(diver->GetGameObject(), app::GameRenderer::InterpolatedPoses(engine));
      record->widest[state] = std::max(record->widest[state], app::DiverPortrait::LargestGap(gaps));
      record->seen[state] = true;
    }
  }
};

const engine::Color kInk = engine::Color::FromBytes(20, 30, 50);

void Label(engine::Renderer& renderer, const std::string& text, engine::Rect2D box, float pixels) {
  engine::TextBox label;
  label.text = text;
  label.box = box;
  label.pixelSize = pixels;
  label.color = kInk;
  renderer.GetText().Draw(renderer.GetPainter(), label);
}

// Draws the diver close up into one panel of a picture at each of the given frames, as the physics has it then.
class CloseupLog : public engine::Component {
 public:
  engine::Renderer* renderer = nullptr;
  std::vector<long> frames;  // one per panel, left to right
  int panel = 0;

  void LateUpdate() override {
    if (!renderer) return;
    engine::Engine& engine = GetEngine();
    const long frame = engine.GetTime().GetFrameCount();
    for (std::size_t i = 0; i < frames.size(); ++i) {
      if (frames[i] != frame) continue;
      for (Stickman* diver : engine.GetScene().FindObjectsOfType<Stickman>()) {
        const engine::Transform* torso = diver->GetGameObject().GetTransform().Find("Body");
        if (!torso) continue;
        const glm::vec2 body(torso->GetPosition());
        const glm::vec2 at(12.f + i * (panel + 8.f), 12.f);
        app::DiverPortrait::Draw(engine, renderer->GetPainter(), {at, at + glm::vec2(float(panel))}, body, 40.f);
      }
    }
  }
};

struct Jump {
  int trick = 0;
  std::filesystem::path data;
  std::string screenshot;
};

// One jump of the trick in the one-player scene; the same finger for every trick. `prepare` sees the game
// before it runs.
int PlayJump(const Jump& jump, const char* argv0, const std::function<void(app::Game&)>& prepare = {}) {
  std::filesystem::remove_all(jump.data);
  std::filesystem::create_directories(jump.data);
  const double shift = DiverControl::IsGainer(jump.trick) ? kGainerKick : 0.0;
  const std::filesystem::path script = jump.data / "touches.txt";
  std::ofstream(script) << kCrouch << " down 640 360\n"
                        << kJump << " up 640 360\n"
                        << kTuck + shift << " down 640 360\n";
  app::CommandLine options;
  options.headless = true;
  options.frames = static_cast<int>(std::lround((kPicture + shift) * kFps));
  options.scene = "Splorna";
  options.seed = 1;
  options.dataDir = jump.data.string();
  options.script = script.string();
  options.screenshot = jump.screenshot;
  app::Game game(options, argv0);
  if (auto* prefs = game.GetEngine().GetService<engine::PreferenceStore>()) prefs->SetInt("TuckUsing", jump.trick);
  if (prepare) prepare(game);
  return game.Run();
}

std::vector<int> TricksFrom(int argc, char** argv, int first) {
  std::vector<int> tricks;
  for (int i = first; i < argc; ++i) tricks.push_back(std::atoi(argv[i]));
  if (tricks.empty()) {
    for (int t = 0; t < kTrickCount; ++t) tricks.push_back(t);
  }
  return tricks;
}

int Screenshots(const std::filesystem::path& out, const std::vector<int>& tricks, const char* argv0) {
  std::filesystem::create_directories(out);
  // A folder of our own, so runs side by side never share a player.
  const app::TemporaryFolder scratch("splorna-tuck-shots");
  if (!scratch.IsMade()) {
    std::fprintf(stderr, "tuck-shots: cannot make a temporary folder\n");
    return 1;
  }
  const std::filesystem::path data = scratch.Path() / "player";
  int failures = 0;
  for (int trick : tricks) {
    failures += PlayJump({trick, data, (out / ("tuck_" + std::to_string(trick) + ".png")).string()}, argv0) != 0;
  }
  return failures == 0 ? 0 : 1;
}

int Closeups(const std::filesystem::path& out, const std::vector<int>& tricks, const char* argv0) {
  std::filesystem::create_directories(out);
  const app::TemporaryFolder scratch("splorna-tuck-closeups");
  if (!scratch.IsMade()) {
    std::fprintf(stderr, "tuck-shots: cannot make a temporary folder\n");
    return 1;
  }
  const std::filesystem::path data = scratch.Path() / "player";
  constexpr int kPanelSize = 240;
  static const char* kMoments[4] = {"standing", "crouching", "flying", "tucking"};
  int failures = 0;
  for (int trick : tricks) {
    const double shift = DiverControl::IsGainer(trick) ? kGainerKick : 0.0;
    const double times[4] = {kCrouch - 0.1, kJump - 0.1, kTuck + shift - 0.05, kPicture + shift};
    const glm::ivec2 size(4 * (kPanelSize + 8) + 16, kPanelSize + 12 + 30);
    engine::SurfaceTarget target(size);
    engine::Renderer renderer(target.GetRenderer());
    renderer.GetPainter().FillRect({{0.f, 0.f}, glm::vec2(size)}, engine::Color::FromBytes(236, 244, 250));
    failures += PlayJump({trick, data, ""}, argv0, [&](app::Game& game) {
                  engine::GameObject& holder = game.GetEngine().GetScene().CreateObject("CloseupLog");
                  holder.SetDontDestroyOnLoad();
                  CloseupLog& log = holder.AddComponent<CloseupLog>();
                  log.renderer = &renderer;
                  log.panel = kPanelSize;
                  for (double t : times) log.frames.push_back(std::lround(t * kFps));
                }) != 0;
    for (int i = 0; i < 4; ++i) {
      const glm::vec2 at(12.f + i * (kPanelSize + 8.f), 12.f + kPanelSize);
      Label(renderer, std::to_string(trick) + " " + kMoments[i], {at, at + glm::vec2(float(kPanelSize), 28.f)}, 14.f);
    }
    renderer.GetPainter().Flush();
    failures += !target.WritePng((out / ("closeup_" + std::to_string(trick) + ".png")).string());
  }
  return failures == 0 ? 0 : 1;
}

int Joints(const std::vector<int>& tricks, const char* argv0) {
  const app::TemporaryFolder scratch("splorna-tuck-joints");
  if (!scratch.IsMade()) {
    std::fprintf(stderr, "tuck-shots: cannot make a temporary folder\n");
    return 1;
  }
  const std::filesystem::path data = scratch.Path() / "player";
  nlohmann::ordered_json out;
  out["brokenGap"] = kBrokenGap;
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  std::vector<int> broken;
  int failures = 0;
  for (int trick : tricks) {
    // The log lives on an object that stays through the scene loads of the run.
    GapRecord record;
    failures += PlayJump({trick, data, ""}, argv0, [&record](app::Game& game) {
                  engine::GameObject& holder = game.GetEngine().GetScene().CreateObject("JointGapLog");
                  holder.SetDontDestroyOnLoad();
                  holder.AddComponent<JointGapLog>().record = &record;
                }) != 0;
    {
      static const char* kStates[4] = {"standing", "crouching", "flying", "tucking"};
      nlohmann::ordered_json row;
      row["trick"] = trick;
      float widest = 0.f;
      bool all = true;
      for (int s = 0; s < 4; ++s) {
        row[kStates[s]] = record.seen[s] ? nlohmann::ordered_json(std::round(record.widest[s] * 1000.0) / 1000.0)
                                         : nlohmann::ordered_json(nullptr);
        widest = std::max(widest, record.widest[s]);
        all = all && record.seen[s];
      }
      row["everyState"] = all;
      row["broken"] = widest > kBrokenGap;
      if (widest > kBrokenGap) broken.push_back(trick);
      rows.push_back(row);
    }
  }
  out["tricks"] = rows;
  out["brokenCount"] = broken.size();
  out["brokenTricks"] = broken;
  std::cout << out.dump(1) << "\n";
  return failures == 0 ? 0 : 1;
}

// --figures: the tuck pose of every trick drawn close up both ways round, from the game's own drawing of a
// diver's parts (the looks placed from each part's turn in space).
constexpr float kFigureScale = 40.f;  // pixels per world unit
constexpr int kPanel = 240;

// The trick's tuck facing the sea and facing the board, side by side with their captions, at `corner`.
void DrawPair(engine::Engine& engine, engine::GameObject& diver, engine::Renderer& renderer,
              const StickmanTuckData& trick, glm::vec2 corner, int panel, float scale) {
  std::vector<float> angles;
  for (int angle : trick.jointPose) angles.push_back(static_cast<float>(angle > 180 ? angle - 360 : angle));
  const std::string name = std::to_string(trick.id) + " " + MultiLanguage::TuckName(trick.id, 0);
  Label(renderer, name, {corner, corner + glm::vec2(2.f * panel + 8.f, 30.f)}, 20.f);
  for (int side = 0; side < 2; ++side) {
    const bool backwards = side == 1;
    app::DiverPortrait::Pose(diver, angles, backwards, 0.f);
    const engine::Transform* torso = diver.GetTransform().Find("Body");
    const glm::vec2 body = torso ? glm::vec2(torso->GetPosition()) : glm::vec2(0.f, 2.7f);
    const glm::vec2 at = corner + glm::vec2(side * (panel + 8.f), 32.f);
    app::DiverPortrait::Draw(engine, renderer.GetPainter(), {at, at + glm::vec2(float(panel))}, body, scale);
    const std::string caption =
        std::string(backwards ? "to the board" : "to the sea") + (backwards == trick.isBackWards ? " - as jumped" : "");
    Label(renderer, caption, {at + glm::vec2(0.f, panel + 2.f), at + glm::vec2(float(panel), panel + 24.f)},
          panel >= 200 ? 14.f : 11.f);
  }
}

int Figures(const std::filesystem::path& out, int stickid, const char* argv0) {
  std::filesystem::create_directories(out);
  engine::Resources resources(engine::Resources::DefaultRoot(argv0, app::ProductNames()));
  auto prefab = app::StickmanFactory::Load(resources, stickid);
  auto rows = resources.LoadJson("TuckData.json");
  if (!prefab || !rows || !rows->is_array()) {
    std::fprintf(stderr, "tuck-shots: cannot read stickman %d or the tricks\n", stickid);
    return 1;
  }
  std::vector<StickmanTuckData> tricks;
  for (const nlohmann::json& row : *rows) {
    if (auto trick = StickmanTuckData::FromCatalogRow(row)) tricks.push_back(*trick);
  }
  engine::Engine engine;
  Stickman* diver = app::StickmanFactory::Spawn(engine.GetScene(), *prefab, {0.f, 0.f, 0.f});
  if (!diver) return 1;
  const engine::Color paper = engine::Color::FromBytes(236, 244, 250);
  int failures = 0;
  const glm::ivec2 single(2 * kPanel + 8 + 24, kPanel + 32 + 28 + 24);
  for (const StickmanTuckData& trick : tricks) {
    engine::SurfaceTarget target(single);
    engine::Renderer renderer(target.GetRenderer());
    renderer.GetPainter().FillRect({{0.f, 0.f}, glm::vec2(single)}, paper);
    DrawPair(engine, diver->GetGameObject(), renderer, trick, {12.f, 12.f}, kPanel, kFigureScale);
    renderer.GetPainter().Flush();
    failures += !target.WritePng((out / ("trick_" + std::to_string(trick.id) + ".png")).string());
  }
  // All on one sheet, smaller.
  constexpr int kColumns = 4, kSmall = 150;
  const glm::ivec2 cell(2 * kSmall + 8 + 24, kSmall + 32 + 28 + 12);
  const int rowsNeeded = (static_cast<int>(tricks.size()) + kColumns - 1) / kColumns;
  const glm::ivec2 sheet(kColumns * cell.x + 12, rowsNeeded * cell.y + 12);
  engine::SurfaceTarget target(sheet);
  engine::Renderer renderer(target.GetRenderer());
  renderer.GetPainter().FillRect({{0.f, 0.f}, glm::vec2(sheet)}, paper);
  for (std::size_t i = 0; i < tricks.size(); ++i) {
    const glm::vec2 corner(12.f + (i % kColumns) * cell.x, 12.f + (i / kColumns) * cell.y);
    DrawPair(engine, diver->GetGameObject(), renderer, tricks[i], corner, kSmall, kFigureScale * kSmall / kPanel);
  }
  renderer.GetPainter().Flush();
  failures += !target.WritePng((out / "tricks.png").string());
  return failures == 0 ? 0 : 1;
}

void Usage(FILE* to) {
  std::fprintf(
      to,
      "usage: tuck-shots OUT_DIR [TRICK...]         a game screenshot 0.6 s into each trick's tuck (all 22 unless "
      "named)\n"
      "       tuck-shots --figures OUT_DIR [STICKMAN] each trick's tuck close up, facing the sea and the board\n"
      "       tuck-shots --closeups OUT_DIR [TRICK...] the diver in play close up: standing, crouching, flying, "
      "tucking\n"
      "       tuck-shots --joints [TRICK...]         JSON: widest drawn joint gap of each trick in play\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    Usage(stderr);
    return 2;
  }
  const std::string first = argv[1];
  if (first == "--help") {
    Usage(stdout);
    return 0;
  }
  if (first == "--joints") return Joints(TricksFrom(argc, argv, 2), argv[0]);
  if (first == "--closeups" && argc >= 3) return Closeups(argv[2], TricksFrom(argc, argv, 3), argv[0]);
  if (first == "--figures") {
    if (argc < 3) {
      Usage(stderr);
      return 2;
    }
    return Figures(argv[2], argc >= 4 ? std::atoi(argv[3]) : 0, argv[0]);
  }
  if (first[0] == '-') {
    Usage(stderr);
    return 2;
  }
  return Screenshots(first, TricksFrom(argc, argv, 2), argv[0]);
}
