// The video player on test patterns the test encodes itself with the ffmpeg tool (a few seconds of FFmpeg's
// moving test picture and a tone): it plays at the clock it is given, never ahead, with its sound, and every
// file it cannot play ends with one log line and its done callback run exactly once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/video/Video.h"

namespace {

namespace fs = std::filesystem;

class VideoPlayerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new fs::path(fs::temp_directory_path() / ("splorna-video-test-" + std::to_string(std::random_device{}())));
    fs::create_directories(*dir_);
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    fs::remove_all(*dir_, ec);
    delete dir_;
  }
  // seconds of the test pattern at that size and rate, with a 440 Hz tone; made once per suite.
  static std::string Pattern(int width, int height, double seconds, int rate = 30) {
    const fs::path file = *dir_ / ("pattern-" + std::to_string(width) + "x" + std::to_string(height) + "-" +
                                   std::to_string(seconds) + ".mp4");
    if (!fs::exists(file)) {
      const std::string command = "ffmpeg -nostdin -v error -y -f lavfi -i testsrc=size=" + std::to_string(width) + "x" +
                                  std::to_string(height) + ":rate=" + std::to_string(rate) +
                                  " -f lavfi -i sine=frequency=440:sample_rate=44100 -t " + std::to_string(seconds) +
                                  " -c:v mpeg4 -q:v 5 -c:a aac -shortest '" + file.string() + "'";
      if (std::system(command.c_str()) != 0) return {};
    }
    return file.string();
  }
  static std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Plays to the end at 60 frames a second of clock, at most limit seconds.
  static void PlayOut(engine::VideoPlayer& player, double limit = 10.0) {
    for (int f = 0; f < limit * 60 && player.IsPlaying(); ++f) {
      player.Update(1.0 / 60.0);
      // The worker is a real thread: give it its turn, as a real frame's other work would.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  static fs::path* dir_;
};

fs::path* VideoPlayerTest::dir_ = nullptr;

TEST_F(VideoPlayerTest, ATestPatternPlaysAtTheGivenClockWithItsSoundAndEndsOnce) {
  const std::string file = Pattern(320, 240, 2.0);
  ASSERT_FALSE(file.empty()) << "the ffmpeg tool could not make the test pattern";
  engine::VideoPlayer player;
  int done = 0;
  ASSERT_TRUE(player.Open(file, [&] { ++done; }));
  EXPECT_EQ(player.GetWidth(), 320);
  EXPECT_EQ(player.GetHeight(), 240);
  EXPECT_NEAR(player.GetDuration(), 2.0, 0.1);
  // Half a second in: about 15 pictures, never the ones still to come.
  std::vector<std::uint8_t> early;
  for (int f = 0; f < 30; ++f) {
    player.Update(1.0 / 60.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_LE(player.GetPicturesShown(), 16);
  EXPECT_GE(player.GetPicturesShown(), 5);
  early = player.GetPicture();
  ASSERT_EQ(early.size(), 320u * 240u * 4u);
  PlayOut(player);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_GE(player.GetPicturesShown(), 55);
  EXPECT_LE(player.GetPicturesShown(), 61);
  EXPECT_NE(player.GetPicture(), early);  // the pattern moves
  std::vector<std::int16_t> sound;
  player.TakeSound(sound);
  EXPECT_NEAR(static_cast<double>(sound.size()) / 2.0, 2.0 * 44100.0, 44100.0 * 0.15);
  player.Stop();
  EXPECT_EQ(done, 1);
}

TEST_F(VideoPlayerTest, ALargePictureIsScaledDownToTheOutputKeepingItsShape) {
  const std::string file = Pattern(640, 480, 1.0);
  ASSERT_FALSE(file.empty());
  engine::VideoPlayer::Limits limits;
  limits.outWidth = 320;
  limits.outHeight = 320;
  engine::VideoPlayer player(limits);
  ASSERT_TRUE(player.Open(file, {}));
  EXPECT_EQ(player.GetWidth(), 320);
  EXPECT_EQ(player.GetHeight(), 240);
  const auto report = engine::VideoPlayer::DecodeAll(Bytes(file), limits);
  EXPECT_TRUE(report.error.empty()) << report.error;
  EXPECT_EQ(report.frames, 30);
}

TEST_F(VideoPlayerTest, AFileThatCannotBePlayedIsRefusedWithOneLineAndTheCallbackRunsOnce) {
  const std::string good = Pattern(320, 240, 2.0);
  ASSERT_FALSE(good.empty());
  const std::string bytes = Bytes(good);
  std::mt19937 random(7);
  std::string noise(20000, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  struct Case {
    const char* name;
    std::string bytes;
    engine::VideoPlayer::Limits limits;
  };
  engine::VideoPlayer::Limits small;
  small.maxWidth = 256;
  engine::VideoPlayer::Limits shortOnly;
  shortOnly.maxSeconds = 1.0;
  engine::VideoPlayer::Limits fewBytes;
  fewBytes.maxBytes = bytes.size() - 1;
  const Case cases[] = {
      {"not a video", noise, {}},
      {"empty", std::string(), {}},
      {"a picture too large", bytes, small},
      {"too long", bytes, shortOnly},
      {"too many bytes", bytes, fewBytes},
      {"truncated to its first tenth", bytes.substr(0, bytes.size() / 10), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture log;
    engine::VideoPlayer player(c.limits);
    int done = 0;
    if (player.OpenBytes(c.bytes, [&] { ++done; })) PlayOut(player);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_FALSE(player.IsPlaying());
  }
}

TEST_F(VideoPlayerTest, StoppingOrDroppingAPlayerMidwayEndsItsWorkerAndRunsTheCallbackOnce) {
  const std::string file = Pattern(320, 240, 2.0);
  ASSERT_FALSE(file.empty());
  int done = 0;
  {
    engine::VideoPlayer player;
    ASSERT_TRUE(player.Open(file, [&] { ++done; }));
    player.Update(0.1);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the worker is waiting with its queue full
    player.Stop();
    EXPECT_EQ(done, 1);
    ASSERT_TRUE(player.Open(file, [&] { ++done; }));
  }  // dropped while playing: its worker ends, the callback is not run from a destructor
  EXPECT_EQ(done, 1);
}

}  // namespace
