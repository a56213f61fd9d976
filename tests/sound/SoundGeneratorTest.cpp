// tools/make_sounds.sh writes the files of resources/sounds/ again, byte for byte: the files in the repository
// are what the generator makes of our sources, and it makes the same on every run. It needs the tools listed in
// scripts/packages.txt (espeak-ng, sox, fluidsynth, fluid-soundfont-gm, vorbis-tools), which ./test installs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

std::filesystem::path SoundsFolder() {
  const char* resources = std::getenv("SPLORNA_RESOURCES");
  return std::filesystem::path(resources ? resources : "resources") / "sounds";
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::set<std::string> SoundFiles(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".wav" || entry.path().extension() == ".ogg")
      names.insert(entry.path().filename().string());
  return names;
}

TEST(SoundGeneratorTest, TheGeneratorWritesTheRepositorysFilesAgainByteForByte) {
  // A folder of this run's own: the generator takes a while, and another suite may run beside this one.
  const auto out =
      std::filesystem::temp_directory_path() / ("splorna_sound_generator_test_" + std::to_string(getpid()));
  std::filesystem::remove_all(out);
  // Tests run from the top of the source tree.
  const std::string command = "bash tools/make_sounds.sh '" + out.string() + "' > '" + out.string() + ".log' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << "tools/make_sounds.sh failed:\n" << ReadAll(out.string() + ".log");
  const auto made = SoundFiles(out);
  EXPECT_EQ(made, SoundFiles(SoundsFolder()));
  for (const std::string& name : made)
    EXPECT_TRUE(ReadAll(out / name) == ReadAll(SoundsFolder() / name)) << name << " differs from the generator's";
  std::filesystem::remove_all(out);
  std::filesystem::remove(out.string() + ".log");
}

}  // namespace
