// The game's sound files against the table of resources/sounds/README.md: every file there is listed, and each
// listed file decodes with the format, channels, length and RMS level the table gives, and never peaks above
// -1 dBFS.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace {

// Reads SPLORNA_RESOURCES on each call. When it is unset, the relative path resolves only if the
// tests run from the top of the source tree.
std::filesystem::path SoundsFolder() {
  const char* resources = std::getenv("SPLORNA_RESOURCES");
  return std::filesystem::path(resources ? resources : "resources") / "sounds";
}

// One line of the table. rmsLow and rmsHigh are inclusive bounds in dB; for negative levels the
// low one is further from zero, as in -22.0 .. -18.0.
struct Row {
  std::string file;
  std::string format;  // "WAV" or "Ogg Vorbis"
  int channels = 0;
  double seconds = 0.0;
  double rmsLow = 0.0, rmsHigh = 0.0;
};

// The rows of the README's file table: | `name.ext` | format | channels | seconds | low .. high | ...
std::vector<Row> ListedFiles() {
  // A README that can't be opened gives an empty list and no error, so callers have to notice that
  // themselves.
  std::ifstream readme(SoundsFolder() / "README.md");
  std::vector<Row> rows;
  // The pattern is anchored at the line's start, so prose, the heading and the separator are
  // skipped, and so is a row written in another shape. A row for a.wav with WAV, 2, 1.50 and -20.5
  // .. -18 gives channels 2, seconds 1.5, rmsLow -20.5 and rmsHigh -18.
  const std::regex row(
      R"(^\| `([A-Za-z0-9_]+\.(?:wav|ogg))` \| (WAV|Ogg Vorbis) \| ([12]) \| ([0-9.]+) \| (-?[0-9.]+) \.\. (-?[0-9.]+) \|)");
  for (std::string line; std::getline(readme, line);) {
    std::smatch m;
    if (std::regex_search(line, m, row))
      rows.push_back({m[1], m[2], std::stoi(m[3]), std::stod(m[4]), std::stod(m[5]), std::stod(m[6])});
  }
  return rows;
}

// A file that can't be opened gives an empty vector, which the caller's size check turns into a
// failure.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Averages the squared samples of all channels together; 10 * log10 of that mean square equals 20
// * log10 of the RMS. A clip held at 0.5 has a mean square of 0.25 and gives about -6.02 dB. An
// empty clip would divide zero by zero, so the caller checks IsEmpty first.
double RmsDb(const engine::AudioClip& clip) {
  double sum = 0.0;
  for (std::int64_t f = 0; f < clip.GetFrameCount(); ++f)
    for (int c = 0; c < clip.GetChannelCount(); ++c) sum += std::pow(clip.GetSample(f, c), 2.0);
  return 10.0 * std::log10(sum / (static_cast<double>(clip.GetFrameCount()) * clip.GetChannelCount()));
}

TEST(SoundFilesTest, TheTableListsEveryCueOfTheSoundManagerAndEveryFileOfTheFolder) {
  std::set<std::string> listedNames, listedFiles;
  for (const Row& row : ListedFiles()) {
    listedFiles.insert(row.file);
    // Names are compared without their extension: a.wav and a.ogg in the table share the name a,
    // and the second insert fails the check.
    EXPECT_TRUE(listedNames.insert(std::filesystem::path(row.file).stem().string()).second)
        << row.file << ": a name has one file";
  }
  // The cue fields of SoundManager in declaration order, plus the music and the sea ambience.
  for (const char* cue : {"c_titleread",    "c_buttonplayer",  "c_buttontung", "c_choosemap",  "c_choosestick",
                          "c_choosetuck",   "c_watersplash",   "c_best",       "c_coinpickup", "c_ok",
                          "c_good",         "c_cool",          "c_awsome",     "c_amazing",    "c_perfect",
                          "c_unbelievable", "c_gothit",        "c_backflop",   "c_bellyflop",  "c_stilltuck",
                          "c_nottuck",      "c_missedlanding", "c_righton",    "c_jumpok",     "c_jumpfailed",
                          "c_hit",          "c_anxu",          "c_songnuoc",   "c_tienggio",   "c_fireworks",
                          "c_takeoff",      "c_waterslap",     "c_tuckwhoosh", "bgmusic",      "s_songbiendatdao"})
    EXPECT_TRUE(listedNames.count(cue)) << cue;
  // The other direction: a file left in the folder without a row fails here, as the README is the
  // one entry let through.
  for (const auto& entry : std::filesystem::directory_iterator(SoundsFolder())) {
    const std::string name = entry.path().filename().string();
    if (name != "README.md") EXPECT_TRUE(listedFiles.count(name)) << name << " is not in the table";
  }
}

TEST(SoundFilesTest, EveryFileHasTheFormatChannelsLengthAndLevelOfItsRow) {
  const auto rows = ListedFiles();
  // Without this floor a table that wasn't read would run the loop zero times and pass.
  ASSERT_GE(rows.size(), 36u) << "the table of " << (SoundsFolder() / "README.md") << " was not read";
  for (const Row& row : rows) {
    const auto path = SoundsFolder() / row.file;
    const auto bytes = ReadBytes(path);
    // The next line takes four bytes from the start, so a missing or shorter file has to stop the
    // test here.
    ASSERT_GE(bytes.size(), 4u) << row.file;
    const std::string magic(bytes.begin(), bytes.begin() + 4);
    EXPECT_EQ(magic, row.format == "WAV" ? "RIFF" : "OggS") << row.file;
    EXPECT_EQ(std::filesystem::path(row.file).extension() == ".wav", row.format == "WAV") << row.file;
    // Opened anew for each row and before the load, so that an error logged while decoding is
    // charged to the right file.
    engine::LogCapture log;
    const auto clip = engine::AudioClip::LoadFile(path.string());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << row.file;
    ASSERT_FALSE(clip.IsEmpty()) << row.file;
    EXPECT_EQ(clip.GetName(), std::filesystem::path(row.file).stem().string());
    EXPECT_EQ(clip.GetChannelCount(), row.channels) << row.file;
    EXPECT_NEAR(clip.GetLength(), row.seconds, 0.01) << row.file;
    const double rms = RmsDb(clip);
    EXPECT_GE(rms, row.rmsLow) << row.file;
    EXPECT_LE(rms, row.rmsHigh) << row.file;
    // -1 dBFS is 10^(-1/20), about 0.891 of full scale; a peak exactly there fails too.
    EXPECT_LT(clip.GetPeak(), std::pow(10.f, -1.f / 20.f)) << row.file << " peaks above -1 dBFS";
  }
}

// The loops are read whole when they play again: their last samples lead into their first without a jump
// bigger than the music or noise makes from one sample to the next.
TEST(SoundFilesTest, TheLoopsJoinWithoutAClick) {
  for (const char* file :
       {"bgmusic.ogg", "s_songbiendatdao.ogg", "c_songnuoc.ogg", "c_tienggio.ogg", "motorbike.wav"}) {
    const auto clip = engine::AudioClip::LoadFile((SoundsFolder() / file).string());
    ASSERT_FALSE(clip.IsEmpty()) << file;
    // The biggest step between neighbouring samples, over both sides of the whole clip, is the
    // yardstick for the seam. If it is 0.20, a last sample of 0.15 followed by a first of -0.02
    // passes with a jump of 0.17. Both sides are read by fixed index, so a file added to this list
    // needs two channels.
    float largestStep = 0.f;
    for (std::int64_t f = 1; f < clip.GetFrameCount(); ++f)
      for (int c = 0; c < 2; ++c)
        largestStep = std::max(largestStep, std::abs(clip.GetSample(f, c) - clip.GetSample(f - 1, c)));
    const std::int64_t last = clip.GetFrameCount() - 1;
    for (int c = 0; c < 2; ++c)
      EXPECT_LE(std::abs(clip.GetSample(0, c) - clip.GetSample(last, c)), largestStep) << file << " side " << c;
  }
}

}  // namespace
