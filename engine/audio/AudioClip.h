#pragma once
// A sound clip: immutable PCM samples at the mixer's rate (44100 Hz). Files (WAV or Ogg Vorbis) are kept as 16-bit samples with the
// channels they had (mono stays mono: the mixer sends it to both sides), a quarter of float stereo; clips made in
// code from float samples keep them as given (interleaved stereo). Copies are cheap and share the samples, so a
// voice still sounding keeps its data alive.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  static constexpr int SampleRate = 44100;
  static constexpr int Channels = 2;  // what the mixer puts out

  AudioClip() = default;
  // samples: interleaved left/right pairs at SampleRate; an odd trailing value is dropped.
  AudioClip(std::string name, std::vector<float> samples);
  // 16-bit samples at SampleRate, interleaved when channels is 2; channels other than 1 and 2 give no sound.
  AudioClip(std::string name, std::vector<std::int16_t> samples, int channels);
  // A clip that has a name and no sound: what a run that nobody hears loads instead of decoding the file.
  static AudioClip Silent(std::string name) { return AudioClip(std::move(name), std::vector<float>{}); }

  // Decodes a WAV file held in memory. A malformed file logs one error naming it and yields an empty clip.
  static AudioClip LoadWav(std::string name, std::span<const std::uint8_t> bytes);
  // Decodes an Ogg Vorbis file held in memory, under the same limits and with the same logging as LoadWav.
  static AudioClip LoadOgg(std::string name, std::span<const std::uint8_t> bytes);
  // Decodes either, told apart by the first bytes ("OggS" begins an Ogg stream; anything else is read as WAV).
  static AudioClip Load(std::string name, std::span<const std::uint8_t> bytes);
  // Reads and decodes a WAV or Ogg Vorbis file; the clip is named after the file without folder and extension.
  static AudioClip LoadFile(const std::string& path);

  const std::string& GetName() const { return name_; }
  bool IsEmpty() const { return GetFrameCount() == 0; }
  std::int64_t GetFrameCount() const { return frames_; }
  // Length in seconds at pitch 1.
  double GetLength() const { return static_cast<double>(GetFrameCount()) / SampleRate; }
  // Channels held: 1 (mono, heard on both sides) or 2.
  int GetChannelCount() const { return channels_; }
  // One sample in -1..1; channel 0 is left, 1 right (a mono clip gives the same for both).
  float GetSample(std::int64_t frame, int channel) const;
  // The largest magnitude of any sample.
  float GetPeak() const;
  // Bytes of sample memory held (shared between copies).
  std::size_t GetByteSize() const;
  // Whether two clips share one block of samples.
  bool SharesSamplesWith(const AudioClip& other) const;

  // The stored samples for the mixer: exactly one of the two is filled for a clip with sound.
  std::span<const float> GetFloatSamples() const;           // interleaved stereo
  std::span<const std::int16_t> GetPcmSamples() const;      // GetChannelCount() per frame

 private:
  std::string name_;
  std::shared_ptr<const std::vector<float>> floats_;
  std::shared_ptr<const std::vector<std::int16_t>> pcm_;
  int channels_ = Channels;
  std::int64_t frames_ = 0;
};

}  // namespace engine
