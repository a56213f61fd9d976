#pragma once
// Plays a video file: its pictures decoded to RGBA and its sound to 16-bit interleaved stereo, by a worker
// thread that keeps a few frames ahead, so a game frame never waits for the decoder. The game advances the
// player's clock each frame (Update) and takes the picture due now and the sound decoded so far.
//
// A file that is not a video, is truncated, too large (bytes, picture size, length) or makes the decoder hang
// is refused or ended with one log line; whatever happens, the done callback runs exactly once, on the thread
// that calls Update (or at once when Open refuses, or in Stop), unless the player is destroyed first.
// Pictures larger than the output size are scaled down.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class VideoPlayer {
 public:
  struct Limits {
    std::size_t maxBytes = 64u << 20;  // the whole file
    int maxWidth = 4096, maxHeight = 4096;  // of the coded picture
    double maxSeconds = 120.0;
    int outWidth = 1280, outHeight = 720;  // pictures are scaled down to fit, never up
    double stallSeconds = 2.0;  // wall seconds one read or decode may take before the file counts as hung
    int sampleRate = 44100;
  };
  // What decoding a whole file gave (for tools, tests and the fuzz target).
  struct Report {
    bool opened = false;
    int width = 0, height = 0;
    int frames = 0;
    std::size_t audioSamples = 0;  // stereo sample frames
    std::string error;             // why it was refused or ended early; empty for a clean end
  };

  VideoPlayer();
  explicit VideoPlayer(Limits limits);
  ~VideoPlayer();
  VideoPlayer(const VideoPlayer&) = delete;
  VideoPlayer& operator=(const VideoPlayer&) = delete;

  // Starts playing the file; false (one log line, onDone run at once) when it cannot be played.
  bool Open(const std::string& path, std::function<void()> onDone);
  bool OpenBytes(std::string bytes, std::function<void()> onDone);
  // Ends playing (onDone runs, if it has not).
  void Stop();

  // Advances the clock by seconds; the picture due now becomes current; at the end onDone runs.
  void Update(double seconds);
  bool IsPlaying() const;
  double GetTime() const { return clock_; }
  double GetDuration() const;
  int GetWidth() const;
  int GetHeight() const;
  // The current picture, GetWidth() x GetHeight() RGBA bytes (empty before the first); how many were shown.
  const std::vector<std::uint8_t>& GetPicture() const { return picture_; }
  int GetPicturesShown() const { return shown_; }
  // Why the last file was refused or ended early; empty while playing and after a clean end.
  const std::string& GetError() const { return error_; }
  // Moves the sound decoded so far (interleaved stereo 16-bit at Limits::sampleRate) into out.
  void TakeSound(std::vector<std::int16_t>& out);

  // Decodes every picture and all the sound of the bytes on the calling thread, within the limits.
  static Report DecodeAll(std::string_view bytes, const Limits& limits);

 private:
  struct Decoder;
  void Finish(const std::string& error);

  Limits limits_;
  std::unique_ptr<Decoder> decoder_;
  std::function<void()> onDone_;
  std::vector<std::uint8_t> picture_;
  std::string error_;
  double clock_ = 0.0;
  int shown_ = 0;
  bool done_ = true;
};

}  // namespace engine
