// What a 720p video costs the game's frame while it plays: each frame advances the player's clock, takes the
// picture due (1280x720 RGBA, copied as a texture upload would copy it) and the sound decoded so far, while the
// worker thread decodes ahead. The video is FFmpeg's test pattern at 1280x720, 30 pictures a second with a tone,
// made here with the ffmpeg tool. The frame's share must stay far under the one-player frame's 11.1 ms at 90
// frames a second; the benchmark also counts the pictures shown, so a decoder that falls behind shows.
//   bench_VideoFrameBench [--benchmark_filter=...]   (run with taskset -c 0,1 for two cores)
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/render/PictureStreams.h"
#include "engine/render/StreamTextures.h"
#include "engine/render/SurfaceTarget.h"
#include "engine/video/Video.h"

namespace {

std::string MakePattern() {
  static const std::string file = [] {
    const auto path = std::filesystem::temp_directory_path() /
                      ("splorna-bench-720p-" + std::to_string(std::random_device{}()) + ".mp4");
    const std::string command = "ffmpeg -nostdin -v error -y -f lavfi -i testsrc=size=1280x720:rate=30 -f lavfi "
                                "-i sine=frequency=440:sample_rate=44100 -t 6 -c:v mpeg4 -q:v 4 -c:a aac -shortest '" +
                                path.string() + "'";
    return std::system(command.c_str()) == 0 ? path.string() : std::string();
  }();
  return file;
}

void BM_FrameWith720pVideo(benchmark::State& state) {
  const std::string file = MakePattern();
  if (file.empty()) {
    state.SkipWithError("the ffmpeg tool could not make the 720p test pattern");
    return;
  }
  constexpr double kFrame = 1.0 / 90.0;
  std::vector<std::uint8_t> texture(1280 * 720 * 4);
  std::vector<std::int16_t> sound;
  engine::VideoPlayer player;
  long frames = 0, shown = 0, due = 0;
  for (auto _ : state) {
    if (!player.IsPlaying()) {
      state.PauseTiming();
      shown += player.GetPicturesShown();
      due += static_cast<long>(player.GetTime() * 30.0);
      player.Open(file, {});
      state.ResumeTiming();
    }
    player.Update(kFrame);
    const auto& picture = player.GetPicture();
    if (!picture.empty()) std::memcpy(texture.data(), picture.data(), std::min(picture.size(), texture.size()));
    sound.clear();
    player.TakeSound(sound);
    benchmark::DoNotOptimize(texture.data());
    ++frames;
    // The rest of a real frame: the game's own work and the wait for the display, 11.1 ms in all.
    state.PauseTiming();
    std::this_thread::sleep_for(std::chrono::microseconds(static_cast<int>(kFrame * 1e6)));
    state.ResumeTiming();
  }
  shown += player.GetPicturesShown();
  due += static_cast<long>(player.GetTime() * 30.0);
  state.counters["pictures_shown_share"] = due > 0 ? static_cast<double>(shown) / static_cast<double>(due) : 0.0;
  state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_FrameWith720pVideo)->Iterations(540)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The rest of the picture's way to the screen: published under its name (a copy) and uploaded into the
// renderer's streaming texture when the sprite is drawn, here on the software renderer the headless runs use.
void BM_Publish720pPictureAndUpload(benchmark::State& state) {
  engine::SurfaceTarget target({1280, 720});
  engine::PictureStreams streams;
  engine::StreamTextures textures(target.GetRenderer());
  std::vector<std::uint8_t> picture(1280 * 720 * 4, 0x80);
  for (auto _ : state) {
    picture[0] = static_cast<std::uint8_t>(picture[0] + 1);  // a new picture every frame
    streams.Publish("video", 1280, 720, picture);
    benchmark::DoNotOptimize(textures.Get(streams, "video"));
  }
  state.counters["uploads"] = static_cast<double>(textures.GetUploads());
}
BENCHMARK(BM_Publish720pPictureAndUpload)->Iterations(540)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
