/*
 * Checks how resource names become files under a root folder, how those files are read as text,
 * bytes or JSON, and how the default root is chosen. Each test gets its own temporary folder,
 * fills it through Write, and then asks a Resources built on that root. Many tests hold a
 * LogCapture as well, because a silent absence, a warning and an error are different outcomes even
 * though the call returns nullopt for each. The default-root tests depend on the process
 * environment and on what lies beside the test program, so they set the variable themselves and
 * skip if a folder there would decide the answer.
 */
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "support/ScopedEnv.h"

namespace {
namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::Resources;
using namespace std::string_literals;

// A temporary folder holding a resource root ("res") and a neighbour outside it ("outside").
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, so it needs a writable string, and base_
    // can only be taken from it afterwards.
    std::string pattern = (fs::temp_directory_path() / "resources-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    base_ = pattern;
    root_ = base_ / "res";
    fs::create_directories(root_);
    fs::create_directories(base_ / "outside");
  }
  void TearDown() override {
    // The error_code overload reports a failed removal through ec instead of throwing out of the
    // teardown. Symlinks made by a test are removed as links, not followed.
    std::error_code ec;
    fs::remove_all(base_, ec);
  }
  // Paths count from base_, not root_: "res/..." lands inside the root and "outside/..." beside
  // it. The temporary stream closes at the end of its statement, so the bytes are written out
  // before a test reads them.
  void Write(const fs::path& relative, const std::string& bytes) const {
    const fs::path path = base_ / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

  fs::path base_;
  fs::path root_;
};

TEST_F(ResourcesTest, NameWithoutExtensionTriesExactThenJsonThenTxt) {
  Write("res/TuckData.txt", "txt");
  // One Resources serves the whole test while files are added from the lowest precedence to the
  // highest, so each lookup has to see the folder as it is now, and each new file must displace
  // the one found before.
  const Resources resources(root_);
  EXPECT_EQ(resources.LoadText("TuckData"), "txt");
  Write("res/TuckData.json", "json");
  EXPECT_EQ(resources.LoadText("TuckData"), "json");
  Write("res/TuckData", "exact");
  EXPECT_EQ(resources.LoadText("TuckData"), "exact");
  EXPECT_EQ(resources.LoadText("TuckData.txt"), "txt");
  EXPECT_EQ(resources.Find("TuckData"), root_ / "TuckData");
  EXPECT_EQ(resources.Root(), root_);
}

TEST_F(ResourcesTest, FindsNamesInSubfolders) {
  Write("res/stickmen/0.json", "{\"id\": 0}");
  Write("res/sounds/splash.wav", "RIFF");
  const Resources resources(root_);
  EXPECT_EQ(resources.Find("stickmen/0"), root_ / "stickmen/0.json");
  EXPECT_EQ(resources.LoadText("sounds/splash.wav"), "RIFF");
  EXPECT_EQ(resources.LoadText("./stickmen/0"), "{\"id\": 0}");
}

TEST_F(ResourcesTest, BytesComeBackExactly) {
  // The s suffix keeps the leading zero byte; as a plain C string this would be empty. The \r\n
  // pair and 0x1a would show up any text-mode translation.
  const std::string bytes = "\x00\x01\xff\xfe\r\n\x1a"s;
  Write("res/blob.bin", bytes);
  const auto loaded = Resources(root_).LoadBytes("blob.bin");
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(*loaded, std::vector<std::uint8_t>({0x00, 0x01, 0xff, 0xfe, '\r', '\n', 0x1a}));
}

TEST_F(ResourcesTest, MissingResourceIsAbsentWithoutLogLines) {
  Write("res/folder/file.txt", "x");
  LogCapture log;
  const Resources resources(root_);
  EXPECT_EQ(resources.LoadText("MapData"), std::nullopt);
  EXPECT_EQ(resources.LoadBytes("sounds/none.wav"), std::nullopt);
  EXPECT_EQ(resources.Find("folder"), std::nullopt);  // a folder is not a resource
  EXPECT_EQ(Resources(base_ / "no-such-root").LoadText("TuckData"), std::nullopt);
  EXPECT_TRUE(log.Lines().empty());
}

struct RefusedName {
  const char* label;
  // A std::string rather than a char pointer, so that a name can carry a zero byte. The label
  // becomes part of the test's name and must be unique and alphanumeric.
  std::string name;
};

class RefusedNameTest : public ResourcesTest, public ::testing::WithParamInterface<RefusedName> {};

TEST_P(RefusedNameTest, IsRefusedWithOneWarning) {
  Write("outside/secret.txt", "secret");
  Write("res/inside.txt", "inside");
  // The targets really exist, so nullopt here means refused and not merely missing.
  fs::create_symlink(base_ / "outside/secret.txt", root_ / "link.txt");
  fs::create_directory_symlink(base_ / "outside", root_ / "linkdir");
  const Resources resources(root_);
  LogCapture log;
  EXPECT_EQ(resources.LoadText(GetParam().name), std::nullopt);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "refused resource name"));
  // Each call warns once by itself: one for LoadText above, then, counted afresh, one each for
  // LoadBytes and Find.
  log.Clear();
  EXPECT_EQ(resources.LoadBytes(GetParam().name), std::nullopt);
  EXPECT_EQ(resources.Find(GetParam().name), std::nullopt);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

// "sub/../inside" would resolve to the existing inside.txt and is still refused, so the ".."
// itself is what counts. The zero-byte name would read as "inside" if cut at the zero. "link"
// matches only once .txt is added, so the check has to cover the file finally found, not just the
// name as given.
INSTANTIATE_TEST_SUITE_P(
    Names, RefusedNameTest,
    ::testing::Values(RefusedName{"Absolute", (fs::temp_directory_path() / "x").string()},
                      RefusedName{"AbsoluteEtc", "/etc/passwd"}, RefusedName{"Parent", "../outside/secret.txt"},
                      RefusedName{"DeepParent", "a/../../outside/secret"},
                      RefusedName{"ParentThatStaysInside", "sub/../inside"}, RefusedName{"Empty", ""},
                      RefusedName{"NulByte", "inside\0../x"s}, RefusedName{"SymlinkToFileOutside", "link"},
                      RefusedName{"SymlinkedFolderOutside", "linkdir/secret"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ResourcesTest, SymlinkThatStaysInsideIsFollowed) {
  Write("res/real/TuckData.json", "[1]");
  fs::create_directory_symlink(root_ / "real", root_ / "alias");
  LogCapture log;
  EXPECT_EQ(Resources(root_).LoadText("alias/TuckData"), "[1]");
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ResourcesTest, RootMayItselfBeASymlink) {
  Write("res/MapData.json", "[]");
  // Files resolve to paths under res, not root-link, so a containment check has to compare against
  // the resolved root or it would refuse everything here.
  fs::create_directory_symlink(root_, base_ / "root-link");
  EXPECT_EQ(Resources(base_ / "root-link").LoadText("MapData"), "[]");
}

TEST_F(ResourcesTest, LoadJsonParsesAndLogsOneErrorNamingABadResource) {
  Write("res/TuckData.json", R"([{"id": 0, "price": 0}, {"id": 1, "price": 250.5}])");
  Write("res/MapData.json", R"([{"id": 0,)");
  const Resources resources(root_);
  LogCapture log;
  const auto catalog = resources.LoadJson("TuckData");
  ASSERT_TRUE(catalog.has_value());
  ASSERT_TRUE(catalog->is_array());
  EXPECT_EQ((*catalog)[1]["price"].get<double>(), 250.5);
  EXPECT_TRUE(log.Lines().empty());

  struct Case {
    const char* name;
    const char* fragment;
  };
  // MapData is cut off in the middle of its array; StickmanData was never written. Unlike
  // LoadText, LoadJson reports a missing resource as an error.
  for (const Case& bad : {Case{"MapData", "malformed"}, Case{"StickmanData", "not found"}}) {
    log.Clear();
    EXPECT_EQ(resources.LoadJson(bad.name), std::nullopt) << bad.name;
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << bad.name;
    EXPECT_EQ(log.Lines().size(), 1u) << bad.name;
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("\"") + bad.name + "\"")) << bad.name;
    EXPECT_TRUE(log.Contains(LogLevel::Error, bad.fragment)) << bad.name;
  }
}

// The variable is the application's to name (app passes the game's); the engine's own default names none of it.
TEST_F(ResourcesTest, DefaultRootPrefersTheEnvironmentThenTheExecutablesFolder) {
  const engine::AppNames names{.resourcesVariable = "CLIFFS_RESOURCES"};
  {
    ScopedEnv env("CLIFFS_RESOURCES", root_.c_str());
    EXPECT_EQ(Resources::DefaultRoot("/nowhere/cliffs", names), root_);
    // With default names, or an empty variable name, the variable is not consulted although it is
    // still set.
    EXPECT_NE(Resources::DefaultRoot("/nowhere/cliffs"), root_);
    EXPECT_NE(Resources::DefaultRoot("/nowhere/cliffs", engine::AppNames{.resourcesVariable = ""}), root_);
  }
  const fs::path besideTests = fs::read_symlink("/proc/self/exe").parent_path() / "resources";
  // The folder beside the running program is tried before argv0's, so one there would hide the
  // later steps.
  if (fs::exists(besideTests)) GTEST_SKIP() << "a resources folder sits beside the test program";
  ScopedEnv env("CLIFFS_RESOURCES", nullptr);
  // Nothing beside the running program: argv0's folder is tried next, then ./resources.
  fs::create_directories(base_ / "bin/resources");
  EXPECT_EQ(Resources::DefaultRoot((base_ / "bin/cliffs").c_str(), names), base_ / "bin/resources");
  EXPECT_EQ(Resources::DefaultRoot((base_ / "elsewhere/cliffs").c_str(), names), fs::path("./resources"));
  EXPECT_EQ(Resources::DefaultRoot(nullptr, names), fs::path("./resources"));
}

// An installed tree (games/cliffs beside share/games/cliffs) is found from the executable's folder wherever the
// tree was put; "resources" beside the executable still wins, and the variable over both.
TEST_F(ResourcesTest, DefaultRootFindsAnInstalledTreeByItsPathFromTheExecutable) {
  const fs::path besideTests = fs::read_symlink("/proc/self/exe").parent_path() / "resources";
  if (fs::exists(besideTests)) GTEST_SKIP() << "a resources folder sits beside the test program";
  const engine::AppNames names{.resourcesVariable = "CLIFFS_RESOURCES", .installedResources = "../share/games/cliffs"};
  ScopedEnv env("CLIFFS_RESOURCES", nullptr);
  for (const char* prefix : {"usr", "opt/relocated/deeper"}) {
    const fs::path tree = base_ / prefix;
    fs::create_directories(tree / "games");
    fs::create_directories(tree / "share/games/cliffs");
    // Paths compare element by element, so the result must come back without the "..":
    // games/../share/games/cliffs has to be returned as share/games/cliffs.
    EXPECT_EQ(Resources::DefaultRoot((tree / "games/cliffs").c_str(), names), tree / "share/games/cliffs") << prefix;
    EXPECT_EQ(Resources::DefaultRoot((tree / "games/cliffs").c_str(), engine::AppNames{}), fs::path("./resources"))
        << prefix;
  }
  // The usr tree now holds both candidates, which puts their order to the test.
  fs::create_directories(base_ / "usr/games/resources");
  EXPECT_EQ(Resources::DefaultRoot((base_ / "usr/games/cliffs").c_str(), names), base_ / "usr/games/resources");
  ScopedEnv set("CLIFFS_RESOURCES", root_.c_str());
  EXPECT_EQ(Resources::DefaultRoot((base_ / "usr/games/cliffs").c_str(), names), root_);
}

}  // namespace
