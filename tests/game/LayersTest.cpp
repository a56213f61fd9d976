// The game's folders in layers (game/layers.txt): a file may include headers of engine/, of its own folder and
// of the folders below its own, never of a folder above it; the engine includes nothing of the game, and its
// modules keep their own order (engine/modules.txt), as do app/'s sub-folders (app/layers.txt). Quoted and
// angle-bracket includes count alike. A header (a face) may not pull in, through the headers it includes, what
// it could not include itself: a library only the engine may include. Every folder's include root is the
// project root, so the linker alone would miss an upward include of a header.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One include of a header from a folder the including file may not reach.
struct BackEdge {
  std::string file;    // path from the project root
  std::string header;  // as written in the include
  bool operator<(const BackEdge& o) const { return std::tie(file, header) < std::tie(o.file, o.header); }
  bool operator==(const BackEdge& o) const { return file == o.file && header == o.header; }
};

std::ostream& operator<<(std::ostream& out, const BackEdge& edge) {
  return out << edge.file << " includes " << edge.header;
}

// The layers lowest first, as game/layers.txt lists them (comments and blank lines skipped).
std::vector<std::string> ParseLayers(std::istream& in) {
  std::vector<std::string> layers;
  std::string line;
  while (std::getline(in, line)) {
    line.erase(0, line.find_first_not_of(" \t"));
    line.erase(line.find_last_not_of(" \t\r") + 1);
    if (!line.empty() && line[0] != '#') layers.push_back(line);
  }
  return layers;
}

std::string TopFolder(const std::string& path) { return path.substr(0, path.find('/')); }

// One include line: the header as written, and whether it was written in angle brackets.
struct Include {
  std::string header;
  bool isAngled = false;
};

std::vector<Include> ParseIncludes(const std::string& text) {
  static const std::regex include(R"re(^\s*#\s*include\s*([<"])([^>"]+)[>"])re");
  std::vector<Include> includes;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::smatch match;
    if (std::regex_search(line, match, include)) includes.push_back({match[2], match[1] == "<"});
  }
  return includes;
}

// Folders of this project besides the layers: an include of them names our code, however it is written.
const std::set<std::string> kOtherProjectFolders = {"engine", "tests", "tools", "bench", "fuzz"};

bool IsProjectFolder(const std::vector<std::string>& layers, const std::string& folder) {
  return kOtherProjectFolders.count(folder) || std::find(layers.begin(), layers.end(), folder) != layers.end();
}

// The sub-folder of `parent` a path lies in ("engine/ui/Label.h" -> "ui"), or "" for a file at its top or
// outside it.
std::string SubFolder(const std::string& path, const std::string& parent) {
  const std::string prefix = parent + "/";
  if (path.rfind(prefix, 0) != 0) return "";
  const std::size_t slash = path.find('/', prefix.size());
  return slash == std::string::npos ? "" : path.substr(prefix.size(), slash - prefix.size());
}

// Includes from one ranked sub-folder of `parent` into a sub-folder ranked above it (order: lowest first).
// Files at the parent's top, and sub-folders the order does not name, are not ranked.
std::vector<BackEdge> FindSubLayerBackEdges(const std::string& path, const std::string& text,
                                            const std::vector<std::string>& order, const std::string& parent) {
  auto rank = [&](const std::string& sub) {
    auto it = std::find(order.begin(), order.end(), sub);
    return it == order.end() ? -1 : static_cast<int>(it - order.begin());
  };
  const int own = rank(SubFolder(path, parent));
  if (own < 0) return {};
  std::vector<BackEdge> edges;
  for (const Include& include : ParseIncludes(text))
    if (rank(SubFolder(include.header, parent)) > own) edges.push_back({path, include.header});
  return edges;
}

// The back edges of one file. Rank: the engine is below every game layer; a folder that is not a layer
// (tests, tools, bench) may not be included by the game or the engine at all.
std::vector<BackEdge> FindBackEdges(const std::vector<std::string>& layers, const std::string& path,
                                    const std::string& text, const std::vector<std::string>& appLayers = {}) {
  auto rank = [&](const std::string& folder) -> int {
    if (folder == "engine") return -1;
    auto it = std::find(layers.begin(), layers.end(), folder);
    return it == layers.end() ? static_cast<int>(layers.size()) : static_cast<int>(it - layers.begin());
  };
  const int own = rank(TopFolder(path));
  std::vector<BackEdge> edges;
  for (const Include& include : ParseIncludes(text)) {
    const std::string folder = TopFolder(include.header);
    if (folder == include.header || folder == TopFolder(path)) continue;  // no folder, or its own
    // <glm/glm.hpp> is a system header; <modes/X.h> names a folder of ours, found through the include root.
    if (include.isAngled && !IsProjectFolder(layers, folder)) continue;
    if (rank(folder) > own) edges.push_back({path, include.header});
  }
  for (BackEdge& edge : FindSubLayerBackEdges(path, text, appLayers, "app")) edges.push_back(std::move(edge));
  return edges;
}

// Each engine module's one public face: the header named after the module (engine/ui/Ui.h). Above the engine,
// a file includes these only; a header in a module's internal/ folder is the module's own business.
const std::map<std::string, std::string> kModuleHeaders = {
    {"audio", "Audio.h"}, {"core", "Core.h"},           {"physics", "Physics.h"}, {"platform", "Platform.h"},
    {"prefs", "Prefs.h"}, {"render", "Render.h"},       {"resources", "Resources.h"}, {"tween", "Tween.h"},
    {"ui", "Ui.h"},       {"video", "Video.h"},         {"view", "View.h"},           {"web", "Web.h"}};

// The engine headers a file may not include: above the engine anything but a module header, inside it another
// module's internal/ headers.
std::vector<BackEdge> FindHiddenEngineIncludes(const std::string& path, const std::string& text) {
  static const std::regex engineHeader(R"re(^engine/([a-z]+)/(.+)$)re");
  const bool inEngine = TopFolder(path) == "engine";
  const std::string ownModule = SubFolder(path, "engine");
  std::vector<BackEdge> hidden;
  for (const Include& include : ParseIncludes(text)) {
    std::smatch match;
    if (!std::regex_match(include.header, match, engineHeader)) continue;
    const std::string module = match[1], header = match[2];
    if (inEngine) {
      if (module != ownModule && header.rfind("internal/", 0) == 0) hidden.push_back({path, include.header});
      continue;
    }
    auto face = kModuleHeaders.find(module);
    if (face == kModuleHeaders.end() || face->second != header) hidden.push_back({path, include.header});
  }
  return hidden;
}

// The engine's modules lowest first, as engine/modules.txt lists them (same format as game/layers.txt).
// Inside the engine a module includes only its own headers and those of the modules below it.
std::vector<BackEdge> FindEngineModuleBackEdges(const std::vector<std::string>& modules, const std::string& path,
                                                const std::string& text) {
  return FindSubLayerBackEdges(path, text, modules, "engine");
}

// Above the engine nothing includes the libraries the engine wraps (SDL, Bullet, SQLite, curl): the game reaches
// the window, the physics, the store and the network only through the engine, so all of it runs headless.
std::vector<BackEdge> FindWrappedLibraryIncludes(const std::string& path, const std::string& text) {
  static const std::regex include(
      R"re(^\s*#\s*include\s*[<"]((SDL2?/|SDL_|SDL\.h|bullet/|btBullet|BulletDynamics/|BulletCollision/|LinearMath/|sqlite3|curl/)[^>"]*)[>"])re");
  if (TopFolder(path) == "engine") return {};
  std::vector<BackEdge> found;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::smatch match;
    if (std::regex_search(line, match, include)) found.push_back({path, match[1]});
  }
  return found;
}

fs::path ProjectRoot() {
  // Tests run in the project root; the resources variable points into it as well.
  if (fs::exists("game/layers.txt")) return fs::current_path();
  if (const char* resources = std::getenv("SPLORNA_RESOURCES")) return fs::path(resources).parent_path();
  return fs::current_path();
}

std::vector<std::string> ReadList(const fs::path& file) {
  std::ifstream in(file);
  return ParseLayers(in);
}

std::vector<std::string> ReadLayers(const fs::path& root) { return ReadList(root / "game/layers.txt"); }

// The orders the includes are checked against.
struct LayerRules {
  std::vector<std::string> layers;        // game/layers.txt
  std::vector<std::string> modules;       // engine/modules.txt
  std::vector<std::string> appLayers;     // app/layers.txt
};

LayerRules ReadRules(const fs::path& root) {
  return {ReadLayers(root), ReadList(root / "engine/modules.txt"), ReadList(root / "app/layers.txt")};
}

// The sources checked, by path from the project root: the real tree, or one with includes planted in it.
using SourceTree = std::map<std::string, std::string>;

SourceTree LoadTree(const fs::path& root, const std::vector<std::string>& layers) {
  std::vector<std::string> folders = layers;
  folders.push_back("engine");
  SourceTree tree;
  for (const std::string& folder : folders) {
    if (!fs::exists(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      tree[fs::relative(entry.path(), root).generic_string()] = text.str();
    }
  }
  return tree;
}

bool IsHeader(const std::string& path) { return path.size() > 2 && path.compare(path.size() - 2, 2, ".h") == 0; }

// An engine module's public header (engine/render/Render.h).
bool IsModuleFace(const std::string& path) {
  const std::string module = SubFolder(path, "engine");
  auto face = kModuleHeaders.find(module);
  return face != kModuleHeaders.end() && path == "engine/" + module + "/" + face->second;
}

// What a header (a face) pulls in through the project headers it includes, directly or not: a library only the
// engine may include is a leak of every game header that reaches it, and of every module face. (A game header's
// own includes are checked one by one already.) This is what compiling each face alone would show.
std::vector<BackEdge> FindFaceLeaks(const SourceTree& tree) {
  static const std::regex wrapped(R"re(^(SDL2?/|SDL_|SDL\.h|bullet/|btBullet|BulletDynamics/|BulletCollision/|LinearMath/|sqlite3|curl/))re");
  std::vector<BackEdge> leaks;
  for (const auto& [face, faceText] : tree) {
    const bool isEngineFace = IsModuleFace(face);
    if (!IsHeader(face) || (TopFolder(face) == "engine" && !isEngineFace)) continue;
    std::set<std::string> seen = {face};
    std::vector<std::string> pending = {face};
    while (!pending.empty()) {
      const std::string file = pending.back();
      pending.pop_back();
      for (const Include& include : ParseIncludes(tree.at(file))) {
        if (std::regex_search(include.header, wrapped) && (file != face || isEngineFace))
          leaks.push_back({face, include.header + " (through " + file + ")"});
        if (tree.count(include.header) && seen.insert(include.header).second) pending.push_back(include.header);
      }
    }
  }
  return leaks;
}

// Every finding in a tree: includes that run upward (game layers, app's sub-folders, engine modules), engine
// headers past a module's face, wrapped libraries above the engine, and faces that pull in a wrapped library.
std::vector<BackEdge> CheckTree(const SourceTree& tree, const LayerRules& rules) {
  std::vector<BackEdge> edges;
  auto add = [&edges](std::vector<BackEdge> found) {
    for (BackEdge& edge : found) edges.push_back(std::move(edge));
  };
  for (const auto& [path, text] : tree) {
    add(FindBackEdges(rules.layers, path, text, rules.appLayers));
    add(FindEngineModuleBackEdges(rules.modules, path, text));
    add(FindHiddenEngineIncludes(path, text));
    add(FindWrappedLibraryIncludes(path, text));
  }
  add(FindFaceLeaks(tree));
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  return edges;
}

std::vector<BackEdge> ScanTree(const fs::path& root) {
  const LayerRules rules = ReadRules(root);
  return CheckTree(LoadTree(root, rules.layers), rules);
}

const std::vector<std::string> kOrder = {"kit", "lang", "progress", "diving", "modes", "shell", "app"};

struct EdgeCase {
  const char* name;
  const char* file;
  const char* text;
  int edges;
};

class LayerCheckTest : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(LayerCheckTest, CountsTheIncludesThatRunUpward) {
  const EdgeCase& c = GetParam();
  EXPECT_EQ(static_cast<int>(FindBackEdges(kOrder, c.file, c.text).size()), c.edges) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayerCheckTest,
    ::testing::Values(
        EdgeCase{"down into a lower layer", "modes/A.cpp", "#include \"diving/Stickman.h\"\n", 0},
        EdgeCase{"own folder and the engine", "diving/A.cpp", "#include \"diving/B.h\"\n#include \"engine/core/Log.h\"", 0},
        EdgeCase{"the diver into the round", "diving/A.cpp", "#include \"modes/GameplayController.h\"\n", 1},
        EdgeCase{"progress into the shell", "progress/A.h", "  #  include \"shell/PlayerCoinShow.h\"\n", 1},
        EdgeCase{"the game into the app", "shell/menu/A.cpp", "#include \"app/scenes/Scenes.h\"\n", 1},
        EdgeCase{"the engine into the game", "engine/core/A.cpp", "#include \"kit/QuillonDelay.h\"\n", 1},
        EdgeCase{"the game into the tests", "kit/A.cpp", "#include \"tests/support/GameFixture.h\"\n", 1},
        EdgeCase{"system and local headers", "kit/A.cpp", "#include <glm/glm.hpp>\n#include \"A.h\"\n", 0},
        EdgeCase{"the diver into the round in angle brackets", "diving/A.h", "#include <modes/GameplayController.h>\n", 1},
        EdgeCase{"the app's own sub-folders are not game layers", "app/looks/A.cpp", "#include \"app/scenes/Scenes.h\"\n", 0},
        EdgeCase{"the engine into the game in angle brackets", "engine/ui/A.cpp", "#include <shell/MenuUI.h>\n", 1},
        EdgeCase{"two upward of three", "progress/A.cpp",
                 "#include \"modes/IngameUI.h\"\n#include \"lang/MultiLanguage.h\"\n#include \"app/Game.h\"\n", 2}));

const std::vector<std::string> kModuleOrder = {"core", "tween", "ui", "render"};
const std::vector<std::string> kAppOrder = {"looks", "scenes", "sim"};

struct SubLayerCase {
  const char* name;
  const char* parent;  // "engine" (its modules) or "app" (its sub-folders)
  const char* file;
  const char* text;
  int edges;
};

class SubLayerCheckTest : public ::testing::TestWithParam<SubLayerCase> {};

TEST_P(SubLayerCheckTest, CountsTheIncludesThatRunUpwardInsideAFolder) {
  const SubLayerCase& c = GetParam();
  const std::vector<std::string>& order = std::string(c.parent) == "engine" ? kModuleOrder : kAppOrder;
  EXPECT_EQ(static_cast<int>(FindSubLayerBackEdges(c.file, c.text, order, c.parent).size()), c.edges) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SubLayerCheckTest,
    ::testing::Values(
        SubLayerCase{"render draws the UI's list", "engine", "engine/render/A.cpp", "#include \"engine/ui/UiDrawList.h\"\n", 0},
        SubLayerCase{"core into render", "engine", "engine/core/A.h", "#include \"engine/render/Render.h\"\n", 1},
        SubLayerCase{"core into render in angle brackets", "engine", "engine/core/A.cpp", "#include <engine/render/Render.h>\n", 1},
        SubLayerCase{"an internal header into one above", "engine", "engine/tween/internal/A.h", "#include \"engine/ui/Ui.h\"\n", 1},
        SubLayerCase{"a module's own internals", "engine", "engine/ui/A.cpp", "#include \"engine/ui/internal/UiLayout.h\"\n", 0},
        SubLayerCase{"what is drawn into the scenes", "app", "app/looks/A.cpp", "#include \"app/scenes/Scenes.h\"\n", 1},
        SubLayerCase{"the simulator builds on the scenes", "app", "app/sim/A.cpp", "#include \"app/scenes/SceneBuilders.h\"\n", 0},
        SubLayerCase{"the scenes into the simulator", "app", "app/scenes/A.h", "#include <app/sim/JumpSim.h>\n", 1},
        SubLayerCase{"app's top files are not ranked", "app", "app/Game.cpp", "#include \"app/sim/JumpSim.h\"\n", 0},
        SubLayerCase{"into app's top from a sub-folder", "app", "app/looks/A.cpp", "#include \"app/MapFactory.h\"\n", 0}));

struct FaceCase {
  const char* file;
  const char* text;
  int hidden;
};

class ModuleFaceTest : public ::testing::TestWithParam<FaceCase> {};

TEST_P(ModuleFaceTest, AboveTheEngineOnlyModuleHeadersAndNoOtherModulesInternals) {
  const FaceCase& c = GetParam();
  EXPECT_EQ(static_cast<int>(FindHiddenEngineIncludes(c.file, c.text).size()), c.hidden) << c.file << ": " << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModuleFaceTest,
    ::testing::Values(FaceCase{"diving/A.cpp", "#include \"engine/core/Core.h\"\n", 0},
                      FaceCase{"diving/A.cpp", "#include \"engine/core/Engine.h\"\n", 1},
                      FaceCase{"app/A.cpp", "#include \"engine/render/Render.h\"\n#include \"engine/ui/Label.h\"", 1},
                      FaceCase{"app/A.cpp", "#include \"engine/ui/internal/UiLayout.h\"\n", 1},
                      FaceCase{"app/A.cpp", "#include <engine/ui/Label.h>\n", 1},
                      FaceCase{"engine/ui/A.cpp", "#include \"engine/ui/internal/UiLayout.h\"\n", 0},
                      FaceCase{"engine/render/A.cpp", "#include \"engine/ui/UiDrawList.h\"\n", 0},
                      FaceCase{"engine/render/A.cpp", "#include \"engine/ui/internal/UiLayout.h\"\n", 1}));

struct LibraryCase {
  const char* file;
  const char* text;
  int found;
};

class WrappedLibraryTest : public ::testing::TestWithParam<LibraryCase> {};

TEST_P(WrappedLibraryTest, OnlyTheEngineIncludesTheLibrariesItWraps) {
  const LibraryCase& c = GetParam();
  EXPECT_EQ(static_cast<int>(FindWrappedLibraryIncludes(c.file, c.text).size()), c.found) << c.file << ": " << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrappedLibraryTest,
    ::testing::Values(LibraryCase{"app/looks/A.h", "#include <SDL2/SDL.h>\n", 1},
                      LibraryCase{"app/A.cpp", "#include \"SDL_events.h\"\n", 1},
                      LibraryCase{"diving/A.cpp", "#include <btBulletDynamicsCommon.h>\n#include <sqlite3.h>\n", 2},
                      LibraryCase{"progress/A.cpp", "#include <curl/curl.h>\n", 1},
                      LibraryCase{"sound/A.h", "#include <SDL.h>\n", 1},
                      LibraryCase{"engine/platform/A.h", "#include <SDL2/SDL.h>\n", 0},
                      LibraryCase{"app/A.cpp", "#include <glm/glm.hpp>\n#include \"engine/platform/Platform.h\"\n",
                                  0}));

TEST(LayersTest, TheLayerListNamesEveryGameFolderOnce) {
  const std::vector<std::string> layers = ReadLayers(ProjectRoot());
  const std::set<std::string> unique(layers.begin(), layers.end());
  EXPECT_EQ(unique.size(), layers.size());
  for (const char* folder : {"kit", "lang", "monetization", "progress", "sound", "diving", "modes", "shell", "app"})
    EXPECT_TRUE(unique.count(folder)) << folder;
  ASSERT_FALSE(layers.empty());
  EXPECT_EQ(layers.back(), "app");
}

TEST(LayersTest, EveryEngineModuleHasItsPublicHeader) {
  const fs::path root = ProjectRoot();
  for (const auto& [module, header] : kModuleHeaders)
    EXPECT_TRUE(fs::exists(root / "engine" / module / header)) << module;
}

// Upward includes, engine headers other than a module's public face above the engine, and the wrapped libraries.
TEST(LayersTest, NoFileIncludesAHeaderFromAFolderAboveItsOwn) {
  const fs::path root = ProjectRoot();
  const std::vector<BackEdge> edges = ScanTree(root);
  ASSERT_TRUE(fs::exists(root / "diving/Stickman.h")) << "run from the project root";
  for (const BackEdge& edge : edges)
    ADD_FAILURE() << edge
                  << ": against the layer order of game/layers.txt, past a module's public header, or a library only "
                     "the engine may include";
}


// The whole check, proved on the real tree: clean it passes (above); with one include planted it fails, and
// names the file and the include it should.
struct PlantedCase {
  const char* name;
  const char* file;      // the file the include is added to (an existing one)
  const char* include;   // the line added at its end
  const char* expectIn;  // the file the finding names
  const char* expect;    // how the finding's header begins
};

class PlantedIncludeTest : public ::testing::TestWithParam<PlantedCase> {
 protected:
  static const SourceTree& CleanTree() {
    static const SourceTree tree = LoadTree(ProjectRoot(), ReadRules(ProjectRoot()).layers);
    return tree;
  }
};

TEST_P(PlantedIncludeTest, FailsOnThePlantedInclude) {
  const PlantedCase& c = GetParam();
  const LayerRules rules = ReadRules(ProjectRoot());
  SourceTree tree = CleanTree();
  ASSERT_TRUE(tree.count(c.file)) << c.file << ": run from the project root";
  tree[c.file] += std::string("\n") + c.include + "\n";
  const std::vector<BackEdge> edges = CheckTree(tree, rules);
  const bool found = std::any_of(edges.begin(), edges.end(), [&c](const BackEdge& edge) {
    return edge.file == c.expectIn && edge.header.rfind(c.expect, 0) == 0;
  });
  EXPECT_TRUE(found) << c.name << ": no finding " << c.expectIn << " includes " << c.expect;
  for (const BackEdge& edge : edges)
    EXPECT_TRUE(edge.file == c.file || edge.header.find(c.file) != std::string::npos)
        << c.name << ": a finding the planted include did not cause: " << edge;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlantedIncludeTest,
    ::testing::Values(
        PlantedCase{"the round, quoted, from the diver", "diving/Stickman.h", "#include \"modes/GameplayController.h\"",
                    "diving/Stickman.h", "modes/GameplayController.h"},
        PlantedCase{"the round, in angle brackets, from the diver", "diving/Stickman.h",
                    "#include <modes/GameplayController.h>", "diving/Stickman.h", "modes/GameplayController.h"},
        PlantedCase{"an engine module including one above it", "engine/core/Engine.h",
                    "#include \"engine/render/Render.h\"", "engine/core/Engine.h", "engine/render/Render.h"},
        PlantedCase{"app/looks including app/scenes", "app/looks/GameRenderer.h", "#include \"app/scenes/Scenes.h\"",
                    "app/looks/GameRenderer.h", "app/scenes/Scenes.h"},
        PlantedCase{"a game folder's face pulling in SDL through an engine face", "engine/render/Color.h",
                    "#include <SDL2/SDL_pixels.h>", "diving/CameraFollow.h", "SDL2/SDL_pixels.h"},
        PlantedCase{"an engine face pulling in SDL", "engine/platform/Window.h", "#include <SDL2/SDL.h>",
                    "engine/platform/Platform.h", "SDL2/SDL.h"},
        PlantedCase{"a game header pulling in SDL through one of its own", "progress/Goal.h", "#include <SDL.h>",
                    "progress/GameData.h", "SDL.h"}));

}  // namespace
