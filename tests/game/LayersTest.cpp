// The game's folders in layers (game/layers.txt): a file may include headers of engine/, of its own folder and
// of the folders below its own, never of a folder above it; the engine includes nothing of the game. Every
// folder's include root is the project root, so the linker alone would miss an upward include of a header.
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

// The back edges of one file. Rank: the engine is below every game layer; a folder that is not a layer
// (tests, tools, bench) may not be included by the game or the engine at all.
std::vector<BackEdge> FindBackEdges(const std::vector<std::string>& layers, const std::string& path,
                                    const std::string& text) {
  auto rank = [&](const std::string& folder) -> int {
    if (folder == "engine") return -1;
    auto it = std::find(layers.begin(), layers.end(), folder);
    return it == layers.end() ? static_cast<int>(layers.size()) : static_cast<int>(it - layers.begin());
  };
  static const std::regex include(R"re(^\s*#\s*include\s*"([A-Za-z0-9_.-]+)/[^"]*")re");
  const int own = rank(TopFolder(path));
  std::vector<BackEdge> edges;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::smatch match;
    if (!std::regex_search(line, match, include)) continue;
    const std::string folder = match[1];
    if (folder == TopFolder(path)) continue;
    if (rank(folder) > own) edges.push_back({path, line.substr(line.find('"') + 1, line.rfind('"') - line.find('"') - 1)});
  }
  return edges;
}

// Each engine module's one public face: the header named after the module (engine/ui/Ui.h). Above the engine,
// a file includes these only; a header in a module's internal/ folder is the module's own business.
const std::map<std::string, std::string> kModuleHeaders = {
    {"audio", "Audio.h"}, {"core", "Core.h"},           {"physics", "Physics.h"}, {"platform", "Platform.h"},
    {"prefs", "Prefs.h"}, {"render", "Render.h"},       {"resources", "Resources.h"}, {"tween", "Tween.h"},
    {"ui", "Ui.h"},       {"view", "View.h"},           {"web", "Web.h"}};

// The engine headers a file may not include: above the engine anything but a module header, inside it another
// module's internal/ headers.
std::vector<BackEdge> FindHiddenEngineIncludes(const std::string& path, const std::string& text) {
  static const std::regex include(R"re(^\s*#\s*include\s*"engine/([a-z]+)/([^"]+)")re");
  const bool inEngine = TopFolder(path) == "engine";
  const std::string ownModule = inEngine ? path.substr(7, path.find('/', 7) - 7) : "";
  std::vector<BackEdge> hidden;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::smatch match;
    if (!std::regex_search(line, match, include)) continue;
    const std::string module = match[1], header = match[2];
    const std::string written = "engine/" + module + "/" + header;
    if (inEngine) {
      if (module != ownModule && header.rfind("internal/", 0) == 0) hidden.push_back({path, written});
      continue;
    }
    auto face = kModuleHeaders.find(module);
    if (face == kModuleHeaders.end() || face->second != header) hidden.push_back({path, written});
  }
  return hidden;
}

// Above the engine nothing includes the libraries the engine wraps (SDL, Bullet, SQLite, curl): the game reaches
// the window, the physics, the store and the network only through the engine, so all of it runs headless.
std::vector<BackEdge> FindWrappedLibraryIncludes(const std::string& path, const std::string& text) {
  static const std::regex include(
      R"re(^\s*#\s*include\s*[<"]((SDL2?/|SDL_|bullet/|btBullet|BulletDynamics/|BulletCollision/|LinearMath/|sqlite3|curl/)[^>"]*)[>"])re");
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

std::vector<std::string> ReadLayers(const fs::path& root) {
  std::ifstream in(root / "game/layers.txt");
  return ParseLayers(in);
}

std::vector<BackEdge> ScanTree(const fs::path& root, const std::vector<std::string>& layers) {
  std::vector<std::string> folders = layers;
  folders.push_back("engine");
  std::vector<BackEdge> edges;
  for (const std::string& folder : folders) {
    if (!fs::exists(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      const std::string relative = fs::relative(entry.path(), root).generic_string();
      for (BackEdge& edge : FindBackEdges(layers, relative, text.str())) edges.push_back(std::move(edge));
      for (BackEdge& edge : FindHiddenEngineIncludes(relative, text.str())) edges.push_back(std::move(edge));
      for (BackEdge& edge : FindWrappedLibraryIncludes(relative, text.str())) edges.push_back(std::move(edge));
    }
  }
  std::sort(edges.begin(), edges.end());
  return edges;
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
        EdgeCase{"two upward of three", "progress/A.cpp",
                 "#include \"modes/IngameUI.h\"\n#include \"lang/MultiLanguage.h\"\n#include \"app/Game.h\"\n", 2}));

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
  const std::vector<BackEdge> edges = ScanTree(root, ReadLayers(root));
  ASSERT_TRUE(fs::exists(root / "diving/Stickman.h")) << "run from the project root";
  for (const BackEdge& edge : edges)
    ADD_FAILURE() << edge
                  << ": against the layer order of game/layers.txt, past a module's public header, or a library only "
                     "the engine may include";
}

}  // namespace
