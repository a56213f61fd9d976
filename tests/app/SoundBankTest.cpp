// The sound bank reads each sound once: a second scene gets the clip the first one decoded (the same samples),
// Ogg Vorbis before WAV, and a missing sound is looked for once.
#include "app/SoundBank.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace {

class SoundBankTest : public ::testing::Test {
 protected:
  SoundBankTest()
      : root(std::filesystem::temp_directory_path() / ("splorna_sound_bank_test_" + std::to_string(getpid()))) {
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "sounds");
    // Tests run from the top of the source tree; the decoder's fixture stands for a shipped Ogg file.
    std::filesystem::copy_file("tests/engine/audio/fixtures/tone-stereo.ogg", root / "sounds" / "sea.ogg");
    std::filesystem::copy_file("tests/engine/audio/fixtures/tone-22050-mono.ogg", root / "sounds" / "both.ogg");
    std::ofstream(root / "sounds" / "both.wav") << "not the file to read";
  }
  ~SoundBankTest() override { std::filesystem::remove_all(root); }

  std::filesystem::path root;
};

TEST_F(SoundBankTest, ASecondAskGetsTheSamplesTheFirstDecoded) {
  const engine::Resources resources(root);
  app::SoundBank bank;
  const engine::AudioClip first = bank.Get(resources, "sea");
  std::filesystem::remove(root / "sounds" / "sea.ogg");  // nothing is read again
  const engine::AudioClip second = bank.Get(resources, "sea");
  ASSERT_FALSE(first.IsEmpty());
  EXPECT_TRUE(first.SharesSamplesWith(second));
  EXPECT_EQ(second.GetName(), "sea");
  EXPECT_EQ(bank.GetCount(), 1u);
}

TEST_F(SoundBankTest, OggVorbisIsTakenBeforeWav) {
  const engine::Resources resources(root);
  engine::LogCapture log;
  const engine::AudioClip clip = app::SoundBank::Read(resources, "both");
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_EQ(clip.GetChannelCount(), 1);
  EXPECT_NEAR(clip.GetLength(), 0.5, 0.002);
}

TEST_F(SoundBankTest, AMissingSoundIsEmptyAndLookedForOnce) {
  const engine::Resources resources(root);
  app::SoundBank bank;
  EXPECT_TRUE(bank.Get(resources, "c_nothing").IsEmpty());
  std::filesystem::copy_file(root / "sounds" / "sea.ogg", root / "sounds" / "c_nothing.ogg");
  EXPECT_TRUE(bank.Get(resources, "c_nothing").IsEmpty());  // the miss was kept
  EXPECT_EQ(bank.GetCount(), 1u);
}

}  // namespace
