/*
 * Checks how sound clips are made from WAV bytes, from files and from raw samples. Most tests
 * build a small WAV in memory, sometimes damage single header bytes, load it and look at frame
 * count, channels, length and sample values. Input that cannot be used must still give a clip, an
 * empty one, with a single logged error that names it. Where errors are counted, the log capture
 * is created before the load so that it sees them.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "WavBytes.h"
#include "engine/core/Log.h"

namespace {
using engine::AudioClip;
using engine::LogCapture;
using engine::LogLevel;

// The count is in samples, not frames, so callers with several channels multiply by the channel
// count.
std::vector<std::int16_t> Constant(std::size_t count, std::int16_t value) { return std::vector<std::int16_t>(count, value); }

TEST(AudioClipTest, MonoAt44100StaysMono16BitWithSameFramesAndSoundsOnBothSides) {
  const auto wav = audiotest::MakeWav(44100, 1, Constant(4410, 16384));
  LogCapture log;
  const AudioClip clip = AudioClip::LoadWav("beep", wav);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  ASSERT_EQ(clip.GetFrameCount(), 4410);
  EXPECT_EQ(clip.GetName(), "beep");
  EXPECT_NEAR(clip.GetLength(), 0.1, 1e-9);
  EXPECT_EQ(clip.GetChannelCount(), 1);
  // 4410 samples of 2 bytes are 8820 bytes, where two float channels would take 35280.
  EXPECT_EQ(clip.GetByteSize(), 4410u * sizeof(std::int16_t));  // a quarter of float stereo
  // 16384 / 32768 = 0.5. A mono clip has to answer for channel 1 as well, with the same sample as
  // channel 0.
  for (std::int64_t frame : {0, 1000, 4409})
    for (int channel : {0, 1}) EXPECT_NEAR(clip.GetSample(frame, channel), 0.5f, 1e-4) << frame << " " << channel;
}

TEST(AudioClipTest, StereoKeepsChannelsApart) {
  std::vector<std::int16_t> samples;
  // WAV samples are interleaved, so each pass adds one frame. Different values and signs per side
  // would expose swapped or mixed channels.
  for (int i = 0; i < 1000; ++i) {
    samples.push_back(8192);    // left +0.25
    samples.push_back(-16384);  // right -0.5
  }
  const AudioClip clip = AudioClip::LoadWav("lr", audiotest::MakeWav(44100, 2, samples));
  ASSERT_EQ(clip.GetFrameCount(), 1000);
  EXPECT_EQ(clip.GetChannelCount(), 2);
  EXPECT_EQ(clip.GetByteSize(), 1000u * 2 * sizeof(std::int16_t));
  EXPECT_NEAR(clip.GetSample(500, 0), 0.25f, 1e-4);
  EXPECT_NEAR(clip.GetSample(500, 1), -0.5f, 1e-4);
}

// Other rates are resampled to 44100 Hz: the length in seconds is what the file said.
TEST(AudioClipTest, OtherRatesAreResampledKeepingTheLength) {
  struct Case { int rate; int channels; };
  for (const Case c : {Case{22050, 1}, Case{11025, 2}, Case{48000, 1}}) {
    // Integer division drops a fraction, as in 22050 / 4 = 5512, which the length tolerance of
    // 0.002 s easily covers.
    const std::size_t frames = static_cast<std::size_t>(c.rate) / 4;  // 0.25 s
    const auto wav = audiotest::MakeWav(c.rate, c.channels, Constant(frames * c.channels, 10000));
    const AudioClip clip = AudioClip::LoadWav("rate", wav);
    EXPECT_NEAR(clip.GetLength(), 0.25, 0.002) << c.rate;
    EXPECT_EQ(clip.GetChannelCount(), c.channels) << c.rate;
    // Read from the middle, away from the ends, where a resampler may ramp in or out of a constant
    // signal.
    EXPECT_NEAR(clip.GetSample(clip.GetFrameCount() / 2, 1), 10000.0f / 32768.0f, 0.01f) << c.rate;
  }
}

TEST(AudioClipTest, MalformedDataGivesAnEmptyClipAndOneErrorNamingIt) {
  auto truncated = audiotest::MakeWav(44100, 1, Constant(100, 1));
  // Thirty bytes end inside the format chunk, before any sample data.
  truncated.resize(30);
  auto badFormat = audiotest::MakeWav(44100, 1, Constant(100, 1));
  badFormat[20] = 0x77;  // unknown encoding tag
  auto noChannels = audiotest::MakeWav(44100, 1, Constant(100, 1));
  // Low byte of the channel count; the high byte is already 0 for mono, so the count becomes 0.
  noChannels[22] = 0;
  const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
      {"empty", {}},
      {"text", audiotest::Bytes("this is not a sound file at all")},
      {"riff-only", audiotest::Bytes("RIFF")},
      {"truncated", truncated},
      {"bad-format", badFormat},
      {"no-channels", noChannels},
  };
  for (const auto& [name, bytes] : cases) {
    // A fresh capture per case keeps the count at one error for this clip and not a running total.
    LogCapture log;
    const AudioClip clip = AudioClip::LoadWav(name, bytes);
    EXPECT_TRUE(clip.IsEmpty()) << name;
    EXPECT_EQ(clip.GetLength(), 0.0) << name;
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << name;
    EXPECT_TRUE(log.Contains(LogLevel::Error, name)) << name;
  }
}

// Fields that would make the conversion allocate gigabytes or run past a buffer are refused before converting.
TEST(AudioClipTest, UnfitFormatsAreRefusedBeforeConversion) {
  auto adpcm = audiotest::MakeWav(22050, 1, Constant(4000, 1));
  adpcm[20] = 2;  // Microsoft ADPCM: SDL would size its output from header fields
  const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
      {"adpcm", adpcm},
      {"rate-1", audiotest::MakeWav(1, 1, Constant(4000, 1))},
      {"rate-7", audiotest::MakeWav(7, 2, Constant(4000, 1))},
      {"rate-100", audiotest::MakeWav(100, 1, Constant(4000, 1))},
      {"rate-4G", audiotest::MakeWav(-1, 1, Constant(4000, 1))},
      {"rate-1M", audiotest::MakeWav(1000000, 1, Constant(4000, 1))},
  };
  for (const auto& [name, bytes] : cases) {
    LogCapture log;
    const AudioClip clip = AudioClip::LoadWav(name, bytes);
    EXPECT_TRUE(clip.IsEmpty()) << name;
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << name;
    EXPECT_TRUE(log.Contains(LogLevel::Error, name)) << name;
  }
}

// A size field that claims far more than the file holds (SDL would allocate it first) is read as a file cut
// short: the samples that are there.
TEST(AudioClipTest, ChunkSizesLargerThanTheFileAreCutToWhatIsThere) {
  auto wav = audiotest::MakeWav(44100, 1, Constant(441, 1000));
  // Offset 4 holds the size of the whole RIFF chunk and offset 40 that of the data chunk. Each
  // pass damages a new copy, so one field is wrong at a time.
  for (const std::size_t sizeField : {std::size_t{4}, std::size_t{40}}) {
    auto lying = wav;
    // Four bytes of 0xe4 claim 3,840,206,052 bytes, while the file holds 882 bytes of samples.
    for (int i = 0; i < 4; ++i) lying[sizeField + i] = 0xe4;
    const AudioClip clip = AudioClip::LoadWav("lying", lying);
    EXPECT_EQ(clip.GetFrameCount(), 441) << sizeField;
  }
}

// A data chunk without samples is an empty clip, not a copy from SDL's empty buffer.
TEST(AudioClipTest, NoSamplesGivesAnEmptyClip) {
  const AudioClip clip = AudioClip::LoadWav("silent", audiotest::MakeWav(22050, 1, {}));
  EXPECT_TRUE(clip.IsEmpty());
}

TEST(AudioClipTest, LoadFileNamesTheClipAfterTheFile) {
  const auto dir = std::filesystem::temp_directory_path() / "splorna_audio_clip_test";
  std::filesystem::create_directories(dir);
  const auto path = dir / "c_ok.wav";
  {
    const auto wav = audiotest::MakeWav(44100, 1, Constant(441, 1000));
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // LoadFile opens the path.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(wav.data()),
                                                static_cast<std::streamsize>(wav.size()));
  }
  const AudioClip clip = AudioClip::LoadFile(path.string());
  // The name is the file name without directory or extension.
  EXPECT_EQ(clip.GetName(), "c_ok");
  EXPECT_EQ(clip.GetFrameCount(), 441);
  std::filesystem::remove_all(dir);
}

TEST(AudioClipTest, MissingFileGivesAnEmptyClipAndOneErrorNamingThePath) {
  LogCapture log;
  const AudioClip clip = AudioClip::LoadFile("/nonexistent/sounds/c_missing.wav");
  EXPECT_TRUE(clip.IsEmpty());
  // The clip keeps its short name even when loading fails, while the log gives the full path.
  EXPECT_EQ(clip.GetName(), "c_missing");
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/sounds/c_missing.wav"));
}

TEST(AudioClipTest, CopiesShareSamples) {
  // Raw floats are taken as interleaved stereo, so 200 values make 100 frames.
  const AudioClip a("a", std::vector<float>(200, 0.1f));
  const AudioClip b = a;
  EXPECT_TRUE(a.SharesSamplesWith(b));
  EXPECT_EQ(b.GetFrameCount(), 100);
  // Repeated with a clip loaded from WAV, since sharing must hold however the clip was made; two
  // clips made separately must not share.
  const AudioClip c = AudioClip::LoadWav("c", audiotest::MakeWav(44100, 1, Constant(100, 1000)));
  const AudioClip d = c;
  EXPECT_TRUE(c.SharesSamplesWith(d));
  EXPECT_FALSE(c.SharesSamplesWith(a));
}

// A silent clip is empty like a failed load, but is asked for by name and needs no sound data.
TEST(AudioClipTest, ASilentClipHasItsNameAndNoSound) {
  const AudioClip clip = AudioClip::Silent("c_ok");
  EXPECT_EQ(clip.GetName(), "c_ok");
  EXPECT_TRUE(clip.IsEmpty());
  EXPECT_EQ(clip.GetByteSize(), 0u);
}

}  // namespace
