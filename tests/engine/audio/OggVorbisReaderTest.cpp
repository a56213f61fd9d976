// Ogg Vorbis clips: decoded by libvorbisfile to the mixer's format, damaged or unfit files refused with one
// error naming them (fixtures and how they were made: fixtures/README.md).
#include "engine/audio/internal/OggVorbisReader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace {
using engine::AudioClip;
using engine::LogCapture;
using engine::LogLevel;

// Returns the whole fixture as bytes. A file that cannot be opened is recorded as a failure, but
// the function still returns an empty vector, so the caller goes on with no data.
std::vector<std::uint8_t> Fixture(const char* name) {
  // Tests run from the top of the source tree.
  const auto path = std::filesystem::path("tests/engine/audio/fixtures") / name;
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file) << path;
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The strongest frequency of one channel by counting upward zero crossings over the middle of the clip.
double Frequency(const AudioClip& clip, int channel) {
  // Leaving out the first and last quarter keeps the clip's edges from disturbing the count. Of
  // 11025 frames, 2756 to 8268 remain, about 0.125 s. A 440 Hz tone crosses upward about 55 times
  // there, and one crossing more or less shifts the result by 8 Hz, which is why the tests allow
  // 10.
  const std::int64_t from = clip.GetFrameCount() / 4, to = clip.GetFrameCount() * 3 / 4;
  int crossings = 0;
  // Starts one frame late because each comparison reads the frame before it.
  for (std::int64_t f = from + 1; f < to; ++f)
    if (clip.GetSample(f - 1, channel) < 0.f && clip.GetSample(f, channel) >= 0.f) ++crossings;
  return crossings / (static_cast<double>(to - from) / AudioClip::SampleRate);
}

TEST(OggVorbisReaderTest, StereoAtTheMixersRateKeepsItsLengthAndBothSides) {
  LogCapture log;
  const AudioClip clip = AudioClip::Load("tone", Fixture("tone-stereo.ogg"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(clip.GetName(), "tone");
  EXPECT_EQ(clip.GetChannelCount(), 2);
  EXPECT_EQ(clip.GetFrameCount(), 11025);  // 0.25 s exactly: the stream's last page says where it ends
  EXPECT_NEAR(clip.GetPeak(), 0.5f, 0.03f);
  // A different tone on each side shows up channels that were swapped or mixed together.
  EXPECT_NEAR(Frequency(clip, 0), 440.0, 10.0);
  EXPECT_NEAR(Frequency(clip, 1), 660.0, 10.0);
}

TEST(OggVorbisReaderTest, OtherRatesAreResampledKeepingTheLengthAndPitch) {
  const AudioClip clip = AudioClip::Load("low", Fixture("tone-22050-mono.ogg"));
  EXPECT_EQ(clip.GetChannelCount(), 1);
  // Played at the mixer's rate without resampling, these 22050 Hz samples would last 0.25 s and
  // sound at 600 Hz, so length and pitch together prove the conversion.
  EXPECT_NEAR(clip.GetLength(), 0.5, 0.002);
  EXPECT_NEAR(Frequency(clip, 0), 300.0, 10.0);
  EXPECT_NEAR(Frequency(clip, 1), 300.0, 10.0);  // mono is heard on both sides
}

TEST(OggVorbisReaderTest, LoadFileReadsOggAndNamesTheClipAfterTheFile) {
  // The process id in the folder name keeps test runs going on at the same time out of each
  // other's files.
  const auto dir = std::filesystem::temp_directory_path() / ("splorna_ogg_reader_test_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const auto path = dir / "bgmusic.ogg";
  const auto bytes = Fixture("tone-stereo.ogg");
  // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
  // before LoadFile opens the file.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  const AudioClip clip = AudioClip::LoadFile(path.string());
  EXPECT_EQ(clip.GetName(), "bgmusic");
  EXPECT_EQ(clip.GetFrameCount(), 11025);
  std::filesystem::remove_all(dir);
}

TEST(OggVorbisReaderTest, DamagedFilesGiveAnEmptyClipOrWhatCameBeforeTheDamageNeverACrash) {
  const auto good = Fixture("tone-stereo.ogg");
  auto headerOnly = good;
  // In an Ogg Vorbis stream the first page takes 58 bytes, 28 of page header and 30 of
  // identification, so 60 bytes cut off the comment and setup headers that decoding needs.
  headerOnly.resize(60);
  auto noAudio = good;
  noAudio.resize(good.size() / 2);
  auto scrambledHeader = good;
  // The change starts at byte 28, just after the first page's header. The OggS mark stays intact,
  // so the data still looks like Ogg and has to be refused further in.
  for (std::size_t i = 28; i < 80; ++i) scrambledHeader[i] ^= 0x5a;
  const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> refused = {
      {"magic-only", {'O', 'g', 'g', 'S'}},
      {"header-only", headerOnly},
      {"scrambled-header", scrambledHeader},
  };
  for (const auto& [name, bytes] : refused) {
    LogCapture log;
    const AudioClip clip = AudioClip::Load(name, bytes);
    EXPECT_TRUE(clip.IsEmpty()) << name;
    // Exactly one error per file, and it must carry the name given to Load.
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << name;
    EXPECT_TRUE(log.Contains(LogLevel::Error, name)) << name;
  }
  // A file cut short mid-stream plays what it holds, as a player would, and the rest is missing.
  LogCapture log;
  const AudioClip cut = AudioClip::Load("cut", noAudio);
  EXPECT_LT(cut.GetFrameCount(), 11025);
}

TEST(OggVorbisReaderTest, DecodingStopsAtTheLengthLimitWhateverTheHeaderSays) {
  engine::internal::SoundLimits limits;
  // The limit is below the fixture's length, so decoding must end with an error and not with a
  // shortened clip.
  limits.maxSeconds = 0.1;  // the fixture is 0.25 s
  const auto decoded = engine::internal::DecodeOggVorbis(Fixture("tone-stereo.ogg"), limits);
  EXPECT_NE(decoded.error.find("longer than"), std::string::npos) << decoded.error;
  engine::internal::SoundLimits fewSamples;
  // The fixture holds 11025 frames of two channels, 22050 samples, far above 1000. Any error text
  // will do here.
  fewSamples.maxSamples = 1000;
  EXPECT_FALSE(engine::internal::DecodeOggVorbis(Fixture("tone-stereo.ogg"), fewSamples).error.empty());
}

TEST(OggVorbisReaderTest, RatesAndChannelsOutsideTheLimitsAreRefused) {
  engine::internal::SoundLimits highRateOnly;
  // One limit is changed per case, so the error can be matched to it: the fixture's 44100 Hz is
  // below 48000, and its two channels exceed one.
  highRateOnly.minRate = 48000;
  EXPECT_NE(engine::internal::DecodeOggVorbis(Fixture("tone-stereo.ogg"), highRateOnly).error.find("sample rate"),
            std::string::npos);
  engine::internal::SoundLimits monoOnly;
  monoOnly.maxChannels = 1;
  EXPECT_NE(engine::internal::DecodeOggVorbis(Fixture("tone-stereo.ogg"), monoOnly).error.find("channels"),
            std::string::npos);
}

TEST(OggVorbisReaderTest, OnlyOggStreamsAreTakenForOgg) {
  EXPECT_TRUE(engine::internal::LooksLikeOgg(Fixture("tone-stereo.ogg")));
  const std::vector<std::uint8_t> riff = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  EXPECT_FALSE(engine::internal::LooksLikeOgg(riff));
  // Three bytes are too short to hold the four-byte mark, so a matching beginning is not enough.
  EXPECT_FALSE(engine::internal::LooksLikeOgg(std::vector<std::uint8_t>{'O', 'g', 'g'}));
}

}  // namespace
