// The tools' scratch folders: every run its own, gone with what it holds when the run ends.
#include "app/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(TemporaryFolder, RunsSideBySideGetFoldersOfTheirOwnThatGoWithThem) {
  // All ten folders stay alive together, so each new one has to find a name that the others don't
  // hold.
  std::vector<std::unique_ptr<app::TemporaryFolder>> runs;
  std::set<fs::path> paths;
  for (int i = 0; i < 10; ++i) {
    runs.push_back(std::make_unique<app::TemporaryFolder>("splorna-stage-shot"));
    ASSERT_TRUE(runs.back()->IsMade());
    EXPECT_TRUE(fs::is_directory(runs.back()->Path()));
    EXPECT_TRUE(runs.back()->Path().filename().string().starts_with("splorna-stage-shot-"));
    paths.insert(runs.back()->Path());
  }
  // A set drops duplicates, so ten entries mean ten different paths.
  EXPECT_EQ(paths.size(), 10u);
  // Copied, because the path is still needed after its owner is destroyed.
  const fs::path first = runs[0]->Path();
  fs::create_directories(first / "data");
  // The unnamed stream closes at the end of this statement, so the file is written and closed
  // before its folder goes.
  std::ofstream(first / "data" / "prefs.db") << "x";
  runs[0].reset();
  EXPECT_FALSE(fs::exists(first));
  EXPECT_TRUE(fs::is_directory(runs[1]->Path())) << "the others are untouched";
}

}  // namespace
