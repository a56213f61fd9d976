#pragma once
// A sound clip: immutable PCM samples, interleaved stereo float at the mixer's rate (44100 Hz), whatever the file
// held. Copies are cheap and share the samples, so a voice still sounding keeps its data alive.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  static constexpr int SampleRate = 44100;
  static constexpr int Channels = 2;

  AudioClip() = default;
  // samples: interleaved left/right pairs at SampleRate; an odd trailing value is dropped.
  AudioClip(std::string name, std::vector<float> samples);

  // Decodes a WAV file held in memory. A malformed file logs one error naming it and yields an empty clip.
  static AudioClip LoadWav(std::string name, std::span<const std::uint8_t> bytes);
  // Reads and decodes a WAV file; the clip is named after the file without folder and extension.
  static AudioClip LoadFile(const std::string& path);

  const std::string& GetName() const { return name_; }
  bool IsEmpty() const { return GetFrameCount() == 0; }
  std::int64_t GetFrameCount() const;
  // Length in seconds at pitch 1.
  double GetLength() const { return static_cast<double>(GetFrameCount()) / SampleRate; }
  // Interleaved stereo samples; empty for an empty clip.
  std::span<const float> GetSamples() const;

 private:
  std::string name_;
  std::shared_ptr<const std::vector<float>> samples_;
};

}  // namespace engine
