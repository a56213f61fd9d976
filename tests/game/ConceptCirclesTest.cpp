// No two concepts of the game include each other, directly or round a longer loop: a round and its screens, a
// menu and its lists, each pair has one side that knows the other (the other raises events). A concept is a
// header with its .cpp files; a .cpp without a header of its own name belongs to the longest header name it
// starts with (GameplayControllerDiver.cpp is part of GameplayController).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Files = std::map<std::string, std::string>;  // path from the project root -> text
using Graph = std::map<std::string, std::set<std::string>>;

// The concept a file belongs to, given every file that exists.
std::string ConceptOf(const std::string& path, const Files& files) {
  const fs::path p(path);
  const std::string folder = p.parent_path().string();
  const std::string stem = p.stem().string();
  if (files.count(folder + "/" + stem + ".h")) return folder + "/" + stem;
  std::string best;
  for (const auto& [other, text] : files) {
    const fs::path o(other);
    if (o.parent_path().string() != folder || o.extension() != ".h") continue;
    const std::string name = o.stem().string();
    if (stem.rfind(name, 0) == 0 && name.size() > best.size()) best = name;
  }
  return folder + "/" + (best.empty() ? stem : best);
}

// The includes between concepts, quoted or angle-bracketed, of headers that are among the files.
Graph IncludeGraph(const Files& files) {
  static const std::regex include(R"re(^\s*#\s*include\s*["<]([^">]+)[">])re");
  Graph graph;
  for (const auto& [path, text] : files) {
    const std::string from = ConceptOf(path, files);
    graph[from];
    std::istringstream lines(text);
    std::string line;
    std::smatch m;
    while (std::getline(lines, line))
      if (std::regex_search(line, m, include) && files.count(m[1].str())) {
        const std::string to = ConceptOf(m[1].str(), files);
        if (to != from) graph[from].insert(to);
      }
  }
  return graph;
}

// The circles: every group of two or more concepts that reach each other (Tarjan's strongly connected
// components), each group sorted.
std::vector<std::vector<std::string>> FindCircles(const Graph& graph) {
  std::map<std::string, int> index, low;
  std::vector<std::string> stack;
  std::set<std::string> onStack;
  std::vector<std::vector<std::string>> circles;
  int next = 0;
  std::function<void(const std::string&)> visit = [&](const std::string& v) {
    index[v] = low[v] = next++;
    stack.push_back(v);
    onStack.insert(v);
    auto it = graph.find(v);
    if (it != graph.end())
      for (const std::string& w : it->second) {
        if (!index.count(w)) {
          visit(w);
          low[v] = std::min(low[v], low[w]);
        } else if (onStack.count(w)) {
          low[v] = std::min(low[v], index[w]);
        }
      }
    if (low[v] != index[v]) return;
    std::vector<std::string> group;
    std::string w;
    do {
      w = stack.back();
      stack.pop_back();
      onStack.erase(w);
      group.push_back(w);
    } while (w != v);
    if (group.size() > 1) {
      std::sort(group.begin(), group.end());
      circles.push_back(group);
    }
  };
  for (const auto& [v, edges] : graph)
    if (!index.count(v)) visit(v);
  return circles;
}

TEST(ConceptCircles, FindsEachPlantedCircleAndNoneWithoutIt) {
  const struct Case {
    Files files;
    size_t circles;
    const char* what;
  } cases[] = {
      {{{"m/A.h", ""}, {"m/A.cpp", "#include \"m/B.h\""}, {"m/B.h", ""}, {"m/B.cpp", "#include \"m/A.h\""}},
       1, "two concepts including each other from their .cpp files"},
      {{{"m/A.h", "#include <m/B.h>"}, {"m/B.h", ""}, {"m/B.cpp", "#include <m/A.h>"}},
       1, "angle-bracket includes count too"},
      {{{"m/A.h", ""}, {"m/A.cpp", "#include \"m/B.h\""}, {"m/B.h", ""}, {"m/B.cpp", "#include \"m/C.h\""},
        {"m/C.h", ""}, {"m/C.cpp", "#include \"m/A.h\""}},
       1, "a loop of three"},
      {{{"m/A.h", ""}, {"m/A.cpp", "#include \"m/B.h\""}, {"m/B.h", ""}, {"m/B.cpp", ""}},
       0, "one side knows the other"},
      {{{"m/Round.h", ""}, {"m/Round.cpp", "#include \"m/Round.h\""},
        {"m/RoundDiver.cpp", "#include \"m/Round.h\"\n#include \"m/Screen.h\""}, {"m/Screen.h", ""},
        {"m/Wiring.cpp", "#include \"m/Round.h\"\n#include \"m/Screen.h\""}},
       0, "a class split over several .cpp files is one concept; a wiring above both closes no loop"},
      {{{"m/Round.h", ""}, {"m/RoundDiver.cpp", "#include \"m/Screen.h\""}, {"m/Screen.h", ""},
        {"m/Screen.cpp", "#include \"m/Round.h\""}},
       1, "the split file's include counts for its class"},
      {{{"m/A.h", "#include \"m/Missing.h\""}, {"m/A.cpp", "#include \"engine/core/Core.h\""}},
       0, "headers outside the files looked at are left out"},
  };
  for (const Case& c : cases) EXPECT_EQ(FindCircles(IncludeGraph(c.files)).size(), c.circles) << c.what;
}

fs::path ProjectRoot() {
  // Tests run in the project root; the resources variable points into it as well.
  if (fs::exists("game/layers.txt")) return fs::current_path();
  if (const char* resources = std::getenv("SPLORNA_RESOURCES")) return fs::path(resources).parent_path();
  return fs::current_path();
}

// Every game folder's sources, so that a loop through another folder is seen as well.
Files GameSources(const fs::path& root) {
  Files files;
  std::ifstream layers(root / "game/layers.txt");
  std::string folder;
  while (std::getline(layers, folder)) {
    folder.erase(0, folder.find_first_not_of(" \t"));
    folder.erase(folder.find_last_not_of(" \t\r") + 1);
    if (folder.empty() || folder[0] == '#' || !fs::is_directory(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      files[fs::relative(entry.path(), root).generic_string()] = text.str();
    }
  }
  return files;
}

TEST(ConceptCircles, TheRoundsTheirScreensTheMenuAndItsListsFormNone) {
  const Files files = GameSources(ProjectRoot());
  ASSERT_TRUE(files.count("modes/GameplayController.h")) << "run from the project root";
  for (const auto& circle : FindCircles(IncludeGraph(files))) {
    const bool ours = std::any_of(circle.begin(), circle.end(), [](const std::string& c) {
      return c.rfind("modes/", 0) == 0 || c.rfind("shell/", 0) == 0;
    });
    std::string names;
    for (const std::string& c : circle) names += " " + c;
    EXPECT_FALSE(ours) << "these include each other:" << names;
  }
}

}  // namespace
