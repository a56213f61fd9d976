#pragma once
// A house ad's video on screen: plays a file with the engine's video player (decoded off the frame), publishes
// each new picture under kStreamName (the ad's Sprite of that name shows it) and sends the sound into the
// mixer as a lead stream on the given source, so the music, ducked under that source, gives way to it. Ends by
// itself at the video's end (HasEnded: its last picture stays until the video is destroyed) or breaks off on a
// file that cannot be played (HasFailed, one log line from the player: the picture goes at once).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {
class AudioMixer;
class PictureStreams;
class VideoPlayer;
}  // namespace engine

class HouseAdVideo {
 public:
  static constexpr const char* kStreamName = "house-ad-video";

  // Any of them may be missing: no pictures drawn (headless without streams), or no sound.
  HouseAdVideo(engine::PictureStreams* pictures, engine::AudioMixer* mixer, engine::SourceId sound);
  ~HouseAdVideo();
  HouseAdVideo(const HouseAdVideo&) = delete;
  HouseAdVideo& operator=(const HouseAdVideo&) = delete;

  // False when the file cannot be played (then HasFailed).
  bool Start(const std::string& path);
  // Advances the video by the frame's real seconds: the picture due now is published, the sound sent.
  void Update(double seconds);

  bool IsPlaying() const;
  bool HasEnded() const { return ended_; }
  bool HasFailed() const { return failed_; }
  double GetTime() const;
  double GetDuration() const;
  int GetPicturesShown() const;
  std::int64_t GetSoundFramesSent() const { return soundFrames_; }

 private:
  void OnDone();
  void Publish();

  engine::PictureStreams* pictures_;
  engine::AudioMixer* mixer_;
  engine::SourceId sound_;
  std::unique_ptr<engine::VideoPlayer> player_;
  std::vector<std::int16_t> samples_;
  int published_ = 0;
  std::int64_t soundFrames_ = 0;
  bool stopping_ = false;
  bool ended_ = false;
  bool failed_ = false;
};
