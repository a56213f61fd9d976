// The game's sound files: every file that resources/sounds/README.md lists exists and decodes to a clip with sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace {

std::filesystem::path SoundsFolder() {
  const char* resources = std::getenv("SPLORNA_RESOURCES");
  return std::filesystem::path(resources ? resources : "resources") / "sounds";
}

// The file names in the README's tables: backticked names ending in .wav on table rows.
std::vector<std::string> ListedFiles() {
  std::ifstream readme(SoundsFolder() / "README.md");
  std::vector<std::string> files;
  std::set<std::string> seen;
  const std::regex name("`([A-Za-z0-9_]+\\.wav)`");
  for (std::string line; std::getline(readme, line);) {
    if (line.empty() || line[0] != '|') continue;
    for (std::sregex_iterator it(line.begin(), line.end(), name), end; it != end; ++it)
      if (seen.insert((*it)[1]).second) files.push_back((*it)[1]);
  }
  return files;
}

TEST(SoundFilesTest, TheReadmeListsEveryCueOfTheSoundManager) {
  const auto files = ListedFiles();
  const std::set<std::string> listed(files.begin(), files.end());
  // The cue fields of SoundManager in declaration order, plus the music and the sea ambience.
  for (const char* cue :
       {"c_titleread", "c_buttonplayer", "c_buttontung", "c_choosemap", "c_choosestick", "c_choosetuck",
        "c_watersplash", "c_best", "c_coinpickup", "c_ok", "c_good", "c_cool", "c_awsome", "c_amazing", "c_perfect",
        "c_unbelievable", "c_gothit", "c_backflop", "c_bellyflop", "c_stilltuck", "c_nottuck", "c_missedlanding",
        "c_righton", "c_jumpok", "c_jumpfailed", "c_hit", "c_anxu", "c_songnuoc", "c_tienggio", "c_fireworks", "c_takeoff",
        "bgmusic", "s_songbiendatdao"})
    EXPECT_TRUE(listed.count(std::string(cue) + ".wav")) << cue;
}

TEST(SoundFilesTest, EveryListedFileLoadsAsAClipWithSound) {
  const auto files = ListedFiles();
  ASSERT_FALSE(files.empty()) << "no table in " << (SoundsFolder() / "README.md");
  for (const auto& file : files) {
    const auto path = SoundsFolder() / file;
    engine::LogCapture log;
    const auto clip = engine::AudioClip::LoadFile(path.string());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << file;
    EXPECT_FALSE(clip.IsEmpty()) << file;
    EXPECT_EQ(clip.GetName() + ".wav", file);
    EXPECT_GT(clip.GetLength(), 0.01) << file;
    EXPECT_LT(clip.GetLength(), 20.0) << file;
    EXPECT_GT(clip.GetPeak(), 0.1f) << file << " is nearly silent";
  }
}

}  // namespace
